#pragma once
// CImage: a picture held as a DIB section, loaded through GDI+ and drawn with
// GDI. Load decodes the whole picture into the DIB before it answers, so the
// stream it read from is no longer needed afterwards. A picture with an
// alpha channel becomes a 32-bit DIB with straight (not premultiplied)
// colour, as GDI+ gives it; Draw blends it with AlphaBlend, which expects
// premultiplied colour, so a caller premultiplies before drawing. Other
// pictures become 24-bit DIBs and are copied (StretchBlt).
#include <windows.h>

#include <objidl.h>

class CImage {
public:
    CImage() = default;
    ~CImage();
    CImage(const CImage &) = delete;
    CImage &operator=(const CImage &) = delete;

    // S_OK, or a failure HRESULT with the image left empty.
    HRESULT Load(IStream *stream);
    void Destroy();

    bool IsNull() const { return m_bitmap == nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBPP() const { return m_bpp; }
    bool HasAlphaChannel() const { return m_hasAlpha; }
    // Bytes from one row to the next one below; negative for the bottom-up
    // DIB that Load makes.
    int GetPitch() const { return m_pitch; }
    // The first byte of row 0 (the top row).
    void *GetBits() const { return m_top; }
    void *GetPixelAddress(int x, int y) const;
    operator HBITMAP() const { return m_bitmap; }

    // Source rectangle stretched onto the destination rectangle.
    BOOL Draw(HDC dc, const RECT &destination, const RECT &source) const;
    BOOL Draw(HDC dc, const RECT &destination) const;
    BOOL Draw(HDC dc, int x, int y) const;

private:
    HBITMAP m_bitmap = nullptr;
    BYTE *m_top = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    int m_pitch = 0;
    bool m_hasAlpha = false;
};
