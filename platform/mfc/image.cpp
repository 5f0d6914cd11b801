// CImage over the GDI+ flat API.
#include <atlimage.h>

#include <gdiplus.h>

#include <cstring>

namespace {

namespace gp = Gdiplus::DllExports;

// GDI+ is started at the first load and never shut down: a shutdown from a
// plug-in's unload (DllMain) may deadlock, and the process ends it anyway.
bool GdiplusStarted()
{
    // The function-local static runs the startup once and is thread-safe; a failure is remembered,
    // so every later Load fails too. The token is dropped because there is no shutdown.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

// Disposes the GDI+ bitmap when the load ends.
class GpBitmapHolder {
public:
    // This runs on every return path of Load, including the failures after the GDI+ bitmap was
    // created.
    ~GpBitmapHolder()
    {
        if (bitmap != nullptr)
            gp::GdipDisposeImage(bitmap);
    }
    Gdiplus::GpBitmap *bitmap = nullptr;
};

} // namespace

CImage::~CImage()
{
    Destroy();
}

void CImage::Destroy()
{
    // Every field is reset, so an image that failed to load reads as empty.
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_top = nullptr;
    m_width = m_height = m_bpp = m_pitch = 0;
    m_hasAlpha = false;
}

HRESULT CImage::Load(IStream *stream)
{
    // The old image is destroyed before any check, so a failed load leaves the image empty.
    Destroy();
    if (stream == nullptr)
        return E_POINTER;
    if (!GdiplusStarted())
        return E_FAIL;
    GpBitmapHolder source;
    if (gp::GdipCreateBitmapFromStream(stream, &source.bitmap) != Gdiplus::Ok)
        return E_FAIL;
    UINT width = 0;
    UINT height = 0;
    Gdiplus::PixelFormat format = 0;
    if (gp::GdipGetImageWidth(source.bitmap, &width) != Gdiplus::Ok ||
        gp::GdipGetImageHeight(source.bitmap, &height) != Gdiplus::Ok ||
        gp::GdipGetImagePixelFormat(source.bitmap, &format) != Gdiplus::Ok)
        return E_FAIL;
    // A DIB row of 32-bit pixels must stay addressable by int.
    if (width == 0 || height == 0 || width > 0x4000 || height > 0x4000)
        return E_FAIL;

    // Sources with alpha become 32-bit ARGB and all others 24-bit RGB; GdipBitmapLockBits converts
    // to the wanted format.
    const bool alpha = (format & PixelFormatAlpha) != 0;
    const int bpp = alpha ? 32 : 24;
    const Gdiplus::PixelFormat wanted = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    Gdiplus::Rect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    if (gp::GdipBitmapLockBits(source.bitmap, &whole, Gdiplus::ImageLockModeRead, wanted, &data) != Gdiplus::Ok)
        return E_FAIL;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = static_cast<LONG>(height); // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    // A DIB section exposes its pixels at bits for direct copying; with DIB_RGB_COLORS the DC
    // argument is not needed.
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The locked GDI+ bits must be released on this path too.
    if (bitmap == nullptr || bits == nullptr) {
        gp::GdipBitmapUnlockBits(source.bitmap, &data);
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        return E_OUTOFMEMORY;
    }
    // Rows are padded to 4 bytes. Example: width 3 at 24 bpp gives (72+31)/32*4 = 12 bytes, of
    // which 9 are pixels. At the 0x4000 limit the stride is at most 65536 and the whole DIB 1 GiB,
    // which fits in int.
    const int stride = ((static_cast<int>(width) * bpp + 31) / 32) * 4;
    const int rowBytes = static_cast<int>(width) * (bpp / 8);
    // A positive biHeight puts the image's bottom row first in memory, so top points at the last
    // row in memory, which is the image's top line.
    BYTE *top = static_cast<BYTE *>(bits) + static_cast<size_t>(height - 1) * stride;
    const BYTE *from = static_cast<const BYTE *>(data.Scan0);
    for (UINT y = 0; y < height; ++y) {
        // Source row y goes to DIB row height-1-y, which flips the top-down GDI+ rows; the strides
        // differ, so rows are copied one by one.
        std::memcpy(top - static_cast<ptrdiff_t>(y) * stride, from + static_cast<ptrdiff_t>(y) * data.Stride,
                    static_cast<size_t>(rowBytes));
    }
    gp::GdipBitmapUnlockBits(source.bitmap, &data);

    m_bitmap = bitmap;
    m_top = top;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_bpp = bpp;
    // A negative pitch means that one image row down is one stride back in memory.
    m_pitch = -stride;
    m_hasAlpha = alpha;
    return S_OK;
}

void *CImage::GetPixelAddress(int x, int y) const
{
    if (m_top == nullptr)
        return nullptr;
    // x and y must lie inside the image; they are not checked. Example: width 3 at 24 bpp (stride
    // 12), pixel (1,2) is at m_top - 24 + 3.
    return m_top + static_cast<ptrdiff_t>(y) * m_pitch + static_cast<ptrdiff_t>(x) * (m_bpp / 8);
}

BOOL CImage::Draw(HDC dc, const RECT &destination, const RECT &source) const
{
    if (m_bitmap == nullptr || dc == nullptr)
        return FALSE;
    HDC memory = ::CreateCompatibleDC(dc);
    if (memory == nullptr)
        return FALSE;
    // The bitmap must be selected into a memory DC to be blitted; the old object is restored
    // before the DC is deleted.
    HGDIOBJ previous = ::SelectObject(memory, m_bitmap);
    const int dw = destination.right - destination.left;
    const int dh = destination.bottom - destination.top;
    const int sw = source.right - source.left;
    const int sh = source.bottom - source.top;
    BOOL done;
    if (m_hasAlpha) {
        // AC_SRC_ALPHA with constant alpha 0xFF blends by per-pixel alpha at full overall opacity.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
        done =
            ::AlphaBlend(dc, destination.left, destination.top, dw, dh, memory, source.left, source.top, sw, sh, blend);
    } else {
        // Without alpha, the source rectangle is stretched to the destination and copied.
        done = ::StretchBlt(dc, destination.left, destination.top, dw, dh, memory, source.left, source.top, sw, sh,
                            SRCCOPY);
    }
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return done;
}

BOOL CImage::Draw(HDC dc, const RECT &destination) const
{
    // The whole image is stretched into destination.
    return Draw(dc, destination, RECT{0, 0, m_width, m_height});
}

BOOL CImage::Draw(HDC dc, int x, int y) const
{
    // The image is drawn at its natural size with its top-left corner at (x, y).
    return Draw(dc, RECT{x, y, x + m_width, y + m_height}, RECT{0, 0, m_width, m_height});
}
