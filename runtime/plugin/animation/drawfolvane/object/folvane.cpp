// Folvane: class glue, lifetime and the plain overrides.
#include "object/folvane.h"

#include "overlay/graph.h"
#include "store/curve_store.h"

namespace XYPictureDomain {

rtti::object_c *Folvane::clazz_cFolvane::new_instance() const
{
    return new Folvane(); // owned by the host
}

const rtti::clazz_c &Folvane::get_static_class()
{
    // One class object for the process; its address is what cast compares against.
    static const clazz_cFolvane clazz;
    return clazz;
}

Folvane::Folvane()
{
    // Each curve gets a default name numbered from 1.
    for (int i = 0; i < kCurveCount; ++i)
        m_curves[i].m_strName = Kv::utils::String::format("曲线%d", i + 1);
}

Folvane::~Folvane()
{
    // Both containers hold owned pointers, which are deleted here.
    DeleteCurveData();
    DeleteGraphs();
}

void Folvane::DeleteCurveData()
{
    for (auto &entry : m_mapCurveData)
        delete entry.second;
    m_mapCurveData.clear();
}

void Folvane::DeleteGraphs()
{
    for (Graph *graph : m_listGraph)
        delete graph;
    m_listGraph.clear();
}

const rtti::clazz_c &Folvane::get_class() const
{
    return get_static_class();
}

// The chain skips CDrawObj: a component is not handed out as a plain drawing object.
void *Folvane::cast(const rtti::clazz_c &clazz) const
{
    if (&clazz == &get_static_class())
        return const_cast<Folvane *>(this);
    return draw_object_c::cast(clazz);
}

int Folvane::get_ani_flag()
{
    // The bits of 0x303 are set on each call; bits set elsewhere in m_nAniFlags are kept.
    m_nAniFlags |= 0x303;
    return m_nAniFlags;
}

std::vector<CEventDispatch *> *Folvane::get_event_dispatch_array()
{
    // Returning null means the object offers no event dispatchers.
    return nullptr;
}

const char *Folvane::get_draw_object_name()
{
    return "";
}

int Folvane::get_access_right()
{
    return 0;
}

int Folvane::get_draw_object_visible()
{
    // The current visibility from m_nVisible, which starts at 1.
    return m_nVisible;
}

void Folvane::set_draw_object_host(Script::IHost *host)
{
    // The host pointer is stored as given; it is not deleted by this object.
    m_pHost = host;
}

} // namespace XYPictureDomain
