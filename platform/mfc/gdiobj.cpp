// CGdiObject: ownership of a GDI handle and the GDI handle map.
#include "mfc_private.h"

namespace {

using GdiMap = qovi_mfc::HandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;

GdiMap &Map()
{
    return qovi_mfc::LeakedInstance<GdiMap>();
}

// A temporary of the class that matches the object's kind.
std::unique_ptr<CGdiObject> NewWrapperFor(DWORD kind)
{
    // Kinds without a class of their own, such as OBJ_DC, get a plain CGdiObject.
    switch (kind) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    default: return std::make_unique<CGdiObject>();
    }
}

// Tells whether a cached temporary still fits the kind of object now behind its handle; an
// unlisted kind accepts any wrapper.
bool WrapperMatches(const CGdiObject &wrapper, DWORD kind)
{
    switch (kind) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dynamic_cast<const CPen *>(&wrapper) != nullptr;
    case OBJ_BRUSH: return dynamic_cast<const CBrush *>(&wrapper) != nullptr;
    case OBJ_FONT: return dynamic_cast<const CFont *>(&wrapper) != nullptr;
    case OBJ_BITMAP: return dynamic_cast<const CBitmap *>(&wrapper) != nullptr;
    case OBJ_REGION: return dynamic_cast<const CRgn *>(&wrapper) != nullptr;
    default: return true;
    }
}

} // namespace

CGdiObject::~CGdiObject()
{
    // Destruction also deletes the GDI object; call Detach first to keep the handle alive.
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // A handle already owned by a permanent wrapper is refused, so each handle has at most one
    // owner that deletes it.
    if (m_hObject != nullptr || object == nullptr || Map().IsPermanent(object))
        return FALSE;
    m_hObject = object;
    Map().SetPermanent(object, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    if (object != nullptr)
        Map().RemovePermanent(object, this);
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first and removes the map entry before the handle is freed, so a reused handle
    // value cannot find this wrapper.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // A stock object becomes owned; DeleteObject on it does no harm, because GDI does not delete
    // stock objects.
    return Attach(::GetStockObject(index));
}

int CGdiObject::GetObject(int count, LPVOID buffer) const
{
    return m_hObject == nullptr ? 0 : ::GetObjectW(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject == nullptr ? 0 : ::GetObjectType(m_hObject);
}

CGdiObject *CGdiObject::FromHandle(HGDIOBJ object)
{
    if (object == nullptr)
        return nullptr;
    // A permanent owner wins over any temporary.
    if (CGdiObject *owner = Map().Permanent(object))
        return owner;
    // A handle value can come back for an object of another kind once the
    // first was deleted; its temporary is then made anew.
    const DWORD kind = ::GetObjectType(object);
    if (CGdiObject *temporary = Map().Temporary(object); temporary != nullptr && WrapperMatches(*temporary, kind))
        return temporary;
    // Otherwise a new wrapper of the matching class is stored and returned; temporaries stay valid
    // until DeleteTempMap.
    return Map().AddTemporary(object, NewWrapperFor(kind));
}

void CGdiObject::DeleteTempMap()
{
    // Pointers that FromHandle returned for unowned handles become invalid after this call.
    Map().DeleteTemporaries();
}
