// Pixels into PNG files through GDI+: a window with the windows its thread has
// open, or a bitmap.
#include "ui_driver.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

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
        if (m_ok)
            Gdiplus::GdiplusShutdown(m_token);
    }
    bool ok() const { return m_ok; }

private:
    ULONG_PTR m_token = 0;
    bool m_ok = false;
};

// The visible top-level windows of a thread, bottom of the z-order first.
std::vector<HWND> ThreadWindowsBottomUp(DWORD thread)
{
    std::vector<HWND> windows;
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT))
        if (::IsWindowVisible(w) && ::GetWindowThreadProcessId(w, nullptr) == thread)
            windows.push_back(w);
    std::reverse(windows.begin(), windows.end());
    return windows;
}

// Paints the window and every child now, frame included, so that nothing of
// it is left to a later paint.
void PaintWholeTree(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

} // namespace

bool SaveWindowPng(HWND window, const std::wstring &path, std::string &error)
{
    RECT bounds{};
    if (window == nullptr || !::GetWindowRect(window, &bounds)) {
        error = "no window to take";
        return false;
    }
    // With the boxes and drop-downs it has open, wherever they are.
    const std::vector<HWND> windows = ThreadWindowsBottomUp(::GetWindowThreadProcessId(window, nullptr));
    for (HWND w : windows) {
        PaintWholeTree(w);
        RECT r{};
        ::GetWindowRect(w, &r);
        ::UnionRect(&bounds, &bounds, &r);
    }
    RECT rect = bounds;
    RECT screenRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&rect, &rect, &screenRect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    const RECT all{0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // Each window's own pixels, read from its window DC and not from the
    // screen: the display shows a window's painting only some time after it
    // was done, so a screen read can catch it half drawn.
    BOOL copied = TRUE;
    for (HWND w : windows) {
        RECT r{};
        ::GetWindowRect(w, &r);
        const HDC source = ::GetWindowDC(w);
        copied = ::BitBlt(memory, r.left - rect.left, r.top - rect.top, r.right - r.left, r.bottom - r.top, source, 0,
                          0, SRCCOPY) &&
                 copied;
        ::ReleaseDC(w, source);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    bool saved = false;
    if (!copied)
        error = "a window could not be read";
    else
        saved = SaveBitmapPng(bitmap, path, error);
    ::DeleteObject(bitmap);
    return saved;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::wstring &path, std::string &error)
{
    GdiplusSession gdiplus;
    if (!gdiplus.ok()) {
        error = "GDI+ did not start";
        return false;
    }
    Gdiplus::Bitmap image(bitmap, nullptr);
    const bool saved = image.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    if (!saved)
        error = "GDI+ could not write the PNG";
    return saved;
}

} // namespace ui
} // namespace designtime
} // namespace qovi
