#pragma once
// Device contexts. CDC owns the DC it created or attached (DeleteDC when
// destroyed, as MFC does); CPaintDC, CClientDC and CWindowDC take a window's
// DC for their lifetime and give it back when they end. SelectObject answers
// the wrapper of the object that was selected before (FromHandle), so the
// caller can select it back.
#include "../atltypes.h"
#include "gdi.h"

class CWnd;

class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // FALSE when this CDC already holds a DC or the handle is null.
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    // A memory DC compatible with the given DC (null: the screen).
    BOOL CreateCompatibleDC(CDC *dc);

    static CDC *FromHandle(HDC dc);
    static void DeleteTempMap();

    // Selection. A null object selects nothing and answers null.
    CPen *SelectObject(CPen *pen);
    CBrush *SelectObject(CBrush *brush);
    CFont *SelectObject(CFont *font);
    CBitmap *SelectObject(CBitmap *bitmap);
    CGdiObject *SelectObject(CGdiObject *object);
    // The region becomes the clipping region; answers the region type.
    int SelectObject(CRgn *region);
    CGdiObject *SelectStockObject(int index);

    int SaveDC();
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Attributes; each setter answers the previous value.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetStretchBltMode(int mode);

    // Clipping.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int SelectClipRgn(CRgn *region);

    // Lines and shapes, drawn with the selected pen and brush.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT *points, int count);
    BOOL Polygon(const POINT *points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT corner);
    BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);
    BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Pie(LPCRECT rect, POINT start, POINT end);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Fills. FillSolidRect leaves the background colour set to the fill
    // colour, as MFC's does.
    void FillRect(LPCRECT rect, CBrush *brush);
    void FrameRect(LPCRECT rect, CBrush *brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    void DrawFocusRect(LPCRECT rect);

    // Text, in the selected font.
    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    BOOL TextOut(int x, int y, const CString &text);
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString &text, LPRECT rect, UINT format);
    CSize GetTextExtent(LPCWSTR text, int count) const;
    CSize GetTextExtent(const CString &text) const;
    BOOL GetTextMetrics(LPTEXTMETRICW metrics) const;

    // Block transfers; the source may be null for raster operations that
    // use no source.
    BOOL BitBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);
};

// BeginPaint / EndPaint around the object's life.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd *window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// GetDC / ReleaseDC; a null window gives the screen's DC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd *window);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// GetWindowDC / ReleaseDC: the whole window, frame included.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd *window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
