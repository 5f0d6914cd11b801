#pragma once
// A memory DC over a 32-bit top-down DIB section, white (or the given
// background) at the start, for pixel checks.
#include <afxwin.h>

#include <gtest/gtest.h>

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.Attach(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
        m_bits = static_cast<const DWORD *>(bits);
        m_previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, background);
    }
    ~MemoryCanvas() { dc.SelectObject(m_previous); }
    MemoryCanvas(const MemoryCanvas &) = delete;
    MemoryCanvas &operator=(const MemoryCanvas &) = delete;

    // Straight from the bits, so that the check does not go through CDC.
    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        const DWORD bgr = m_bits[y * m_width + x];
        return RGB((bgr >> 16) & 0xff, (bgr >> 8) & 0xff, bgr & 0xff);
    }
    int CountOf(COLORREF color, const RECT &area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(x, y) == color;
        return count;
    }
    // The box of every pixel in the area that is not the background; empty when none.
    CRect InkBox(CRect area, COLORREF background) const
    {
        area.IntersectRect(&area, CRect(Whole()));
        CRect box;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) == background)
                    continue;
                const CRect pixel(x, y, x + 1, y + 1);
                if (box.IsRectEmpty())
                    box = pixel;
                else
                    box.UnionRect(&box, &pixel);
            }
        return box;
    }
    RECT Whole() const { return RECT{0, 0, m_width, m_height}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    CBitmap bitmap;
    CDC dc;

private:
    int m_width;
    int m_height;
    const DWORD *m_bits = nullptr;
    CBitmap *m_previous = nullptr;
};
