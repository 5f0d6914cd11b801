// CDC lines, shapes, pixels, fills and block transfers.
#include "mfc_private.h"

CPoint CDC::MoveTo(int x, int y)
{
    // The point is preset to the origin, so a failed MoveToEx answers (0, 0).
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT *points, int count)
{
    // A null array gives FALSE without calling GDI.
    return points != nullptr && ::Polyline(m_hDC, points, count);
}

BOOL CDC::Polygon(const POINT *points, int count)
{
    return points != nullptr && ::Polygon(m_hDC, points, count);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    // The rectangle overloads refuse null and otherwise unpack to the coordinate forms.
    return rect != nullptr && Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return rect != nullptr && Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}

BOOL CDC::RoundRect(LPCRECT rect, POINT corner)
{
    // corner supplies the width and height of the ellipse that rounds the corners.
    return rect != nullptr && RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::Arc(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return rect != nullptr && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return ::Pie(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL CDC::Pie(LPCRECT rect, POINT start, POINT end)
{
    return rect != nullptr && Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

void CDC::FillRect(LPCRECT rect, CBrush *brush)
{
    // A null rectangle or brush draws nothing.
    if (rect != nullptr && brush != nullptr)
        ::FillRect(m_hDC, rect, *brush);
}

void CDC::FrameRect(LPCRECT rect, CBrush *brush)
{
    if (rect != nullptr && brush != nullptr)
        ::FrameRect(m_hDC, rect, *brush);
}

// ExtTextOutW with ETO_OPAQUE and no characters paints rect in the background color, so that color
// is set first, and the DC keeps it afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (rect == nullptr)
        return;
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    // Width and height are added to the corner, so (10, 20, 5, 3) fills RECT{10, 20, 15, 23}; GDI
    // excludes the right and bottom edges.
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    // rect is not const because DrawEdge shrinks it when flags include BF_ADJUST.
    return rect != nullptr && ::DrawEdge(m_hDC, rect, edge, flags);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (rect != nullptr)
        ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, DWORD rop)
{
    // A null source passes a null DC, which only raster operations that read no source, such as
    // PATCOPY, can use.
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource,
                        sourceWidth, sourceHeight, rop);
}
