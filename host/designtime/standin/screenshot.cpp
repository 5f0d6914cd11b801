// Pixels into PNG files through GDI+: a window as the screen shows it, or a bitmap.
#include "ui_driver.h"

#include <gdiplus.h>

namespace qovi {
namespace designtime {
namespace ui {
namespace {

// GDI+'s PNG encoder.
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

class GdiplusSession {
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        if (m_ok) Gdiplus::GdiplusShutdown(m_token);
    }
    bool ok() const { return m_ok; }

private:
    ULONG_PTR m_token = 0;
    bool m_ok = false;
};

struct Bounds {
    RECT rect;
};

// Grows the bounds by each visible top-level window of the thread, painted first.
BOOL CALLBACK AddWindow(HWND window, LPARAM data)
{
    if (!::IsWindowVisible(window)) return TRUE;
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    ::GetWindowRect(window, &r);
    RECT& bounds = reinterpret_cast<Bounds*>(data)->rect;
    ::UnionRect(&bounds, &bounds, &r);
    return TRUE;
}

} // namespace

bool SaveWindowPng(HWND window, const std::wstring& path, std::string& error)
{
    Bounds bounds{};
    if (window == nullptr || !::GetWindowRect(window, &bounds.rect)) {
        error = "no window to take";
        return false;
    }
    // With the boxes and drop-downs it has open, wherever they are.
    ::EnumThreadWindows(::GetWindowThreadProcessId(window, nullptr), AddWindow, reinterpret_cast<LPARAM>(&bounds));
    RECT rect = bounds.rect;
    RECT screenRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&rect, &rect, &screenRect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    const BOOL copied = ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    bool saved = false;
    if (!copied)
        error = "the screen could not be read";
    else
        saved = SaveBitmapPng(bitmap, path, error);
    ::DeleteObject(bitmap);
    return saved;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::wstring& path, std::string& error)
{
    GdiplusSession gdiplus;
    if (!gdiplus.ok()) {
        error = "GDI+ did not start";
        return false;
    }
    Gdiplus::Bitmap image(bitmap, nullptr);
    const bool saved = image.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    if (!saved) error = "GDI+ could not write the PNG";
    return saved;
}

} // namespace ui
} // namespace designtime
} // namespace qovi
