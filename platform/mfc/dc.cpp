// CDC: ownership, the DC handle map, selection and attributes.
#include "mfc_private.h"

namespace {

using DcMap = qovi_mfc::HandleMap<CDC, HDC, &CDC::m_hDC>;

// One map is shared by every CDC here, leading from a handle to its permanent and temporary
// wrappers.
DcMap &Map()
{
    return qovi_mfc::LeakedInstance<DcMap>();
}

HGDIOBJ HandleOf(const CGdiObject *object)
{
    // A null object gives a null handle, which is passed on to GDI as it is.
    return object != nullptr ? object->GetSafeHandle() : nullptr;
}

} // namespace

CDC::~CDC()
{
    // The handle is deleted if one is still attached; the window DC classes detach in their own
    // destructors, which run first, so their handles are released instead of deleted.
    DeleteDC();
}

// A window DC can come back for a second wrapper (CS_OWNDC windows give the
// same DC to every GetDC); the newest wrapper then takes the map entry.
BOOL CDC::Attach(HDC dc)
{
    // A null handle is refused, and so is a wrapper that already holds one; Detach or DeleteDC
    // must come first.
    if (m_hDC != nullptr || dc == nullptr)
        return FALSE;
    m_hDC = dc;
    Map().SetPermanent(dc, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    // Passing this tells the map which wrapper's entry to drop.
    if (dc != nullptr)
        Map().RemovePermanent(dc, this);
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detaching first clears the member and the map entry before the handle is deleted; with no
    // handle the result is FALSE.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC *dc)
{
    if (m_hDC != nullptr)
        return FALSE;
    // A null source makes the new DC compatible with the screen; if creation fails, Attach gets
    // null and returns FALSE.
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
}

CDC *CDC::FromHandle(HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    // The lookup order is the attached wrapper, then an existing temporary, then a new temporary
    // handed to the map; temporaries last only until DeleteTempMap, so callers must not keep the
    // pointer.
    if (CDC *owner = Map().Permanent(dc))
        return owner;
    if (CDC *temporary = Map().Temporary(dc))
        return temporary;
    return Map().AddTemporary(dc, std::make_unique<CDC>());
}

void CDC::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

CPen *CDC::SelectObject(CPen *pen)
{
    if (pen == nullptr)
        return nullptr;
    // The result wraps the object that was selected before, found or made by that type's
    // FromHandle.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pen))));
}

CBrush *CDC::SelectObject(CBrush *brush)
{
    if (brush == nullptr)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(brush))));
}

CFont *CDC::SelectObject(CFont *font)
{
    if (font == nullptr)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(font))));
}

CBitmap *CDC::SelectObject(CBitmap *bitmap)
{
    if (bitmap == nullptr)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(bitmap))));
}

CGdiObject *CDC::SelectObject(CGdiObject *object)
{
    if (object == nullptr)
        return nullptr;
    HGDIOBJ previous = ::SelectObject(m_hDC, HandleOf(object));
    // Selecting a region answers its type, not an object.
    if (previous == HGDI_ERROR || ::GetObjectType(HandleOf(object)) == OBJ_REGION)
        return nullptr;
    return CGdiObject::FromHandle(previous);
}

int CDC::SelectObject(CRgn *region)
{
    if (region == nullptr)
        return ERROR;
    HGDIOBJ result = ::SelectObject(m_hDC, HandleOf(region));
    // For a region, GDI answers the region's complexity type instead of a handle, and that is cast
    // back to an int; HGDI_ERROR becomes ERROR.
    return result == HGDI_ERROR ? ERROR : static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

CGdiObject *CDC::SelectStockObject(int index)
{
    // A bad index gives no stock object, and nothing is selected.
    HGDIOBJ stock = ::GetStockObject(index);
    if (stock == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int savedDC)
{
    return ::RestoreDC(m_hDC, savedDC);
}
int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}
COLORREF CDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}
COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}
int CDC::SetROP2(int mode)
{
    return ::SetROP2(m_hDC, mode);
}
int CDC::GetROP2() const
{
    return ::GetROP2(m_hDC);
}
int CDC::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    if (rect == nullptr)
        return ERROR;
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::SelectClipRgn(CRgn *region)
{
    // A null region passes a null handle, which removes the clip region.
    return ::SelectClipRgn(m_hDC, region != nullptr ? static_cast<HRGN>(*region) : nullptr);
}
