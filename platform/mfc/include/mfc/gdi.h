#pragma once
// GDI object wrappers. A wrapper owns the handle it created or attached and
// deletes it when destroyed; Detach hands the handle back. FromHandle gives
// the owning wrapper of a handle, or else a temporary, non-owning wrapper of
// the handle's kind (the same one for each handle until DeleteTempMap).
//
// A Create or Attach on a wrapper that already holds a handle fails (FALSE)
// and keeps the handle it has.
#include "../afx.h"

class CDC;

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // Deletes the held object; FALSE when there is none or GDI refuses.
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;

    static CGdiObject *FromHandle(HGDIOBJ object);
    static void DeleteTempMap();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // Creates the pen at once; GetSafeHandle() is null when that failed.
    CPen(int style, int width, COLORREF color);

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN *logPen);
    int GetLogPen(LOGPEN *logPen) const;

    static CPen *FromHandle(HPEN pen);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Solid and hatched brushes created at once; null handle on failure.
    explicit CBrush(COLORREF color);
    CBrush(int hatchIndex, COLORREF color);

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchIndex, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH *logBrush);
    int GetLogBrush(LOGBRUSH *logBrush) const;

    static CBrush *FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTW *logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCWSTR faceName);
    int GetLogFont(LOGFONTW *logFont) const;

    static CFont *FromHandle(HFONT font);
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // From AfxGetResourceHandle().
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCWSTR name);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits);
    BOOL CreateCompatibleBitmap(CDC *dc, int width, int height);
    int GetBitmap(BITMAP *bitmap) const;

    static CBitmap *FromHandle(HBITMAP bitmap);
};

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    // The held region becomes a combine of the two; it must exist already.
    int CombineRgn(const CRgn *a, const CRgn *b, int mode);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    int GetRgnBox(LPRECT rect) const;

    static CRgn *FromHandle(HRGN region);
};
