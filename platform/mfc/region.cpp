// CRgn.
#include "mfc_private.h"

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // Each Create method fails without touching a region that is already attached, and a null rect
    // is refused before GDI is called.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    if (m_hObject != nullptr || rect == nullptr)
        return FALSE;
    return Attach(::CreateRectRgnIndirect(rect));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
}

int CRgn::CombineRgn(const CRgn *a, const CRgn *b, int mode)
{
    // The target must already hold a region, because CombineRgn writes its result into an existing
    // one. b may be null for RGN_COPY, which reads only the first source.
    if (m_hObject == nullptr || a == nullptr)
        return ERROR;
    return ::CombineRgn(*this, *a, b != nullptr ? static_cast<HRGN>(*b) : nullptr, mode);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    // An empty CRgn contains no point, and GDI is not called.
    return m_hObject != nullptr && ::PtInRegion(*this, x, y);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    // An empty CRgn reports ERROR, as GDI does for a bad handle.
    return m_hObject == nullptr ? ERROR : ::GetRgnBox(*this, rect);
}

CRgn *CRgn::FromHandle(HRGN region)
{
    return dynamic_cast<CRgn *>(CGdiObject::FromHandle(region));
}
