// The visibility connection: the owner is shown while the value is not zero
// (hidden, with the invert flag). Only the visibility digit changes.
#include <cmath>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"

int CAniVisible::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::VisibleHeader))
        return 0;
    qovi_stream::FieldReader r(*source);
    r.int32(m_bInvert);
    return r.ok() ? 1 : 0;
}

void CAniVisible::InitObj(CDrawObj *owner)
{
    if (!owner) {
        ani_report::report(ani_report::VisibleNoOwner, __LINE__);
        return;
    }
    m_pDrawObj = owner;
    if (m_runcode.length() > 0)
        owner->SvrSetObjVisible(1);
    owner->m_bAnimated = 1;
}

int CAniVisible::Run(int action)
{
    if (action != 0 || !m_pDrawObj)
        return 0;
    double value = 0;
    if (!EvaluateNumber(value)) {
        ani_report::report(ani_report::VisibleEvaluate, __LINE__);
        return 0;
    }
    const bool wanted = (std::trunc(value) != 0.0) != (m_bInvert != 0);
    const bool visible = m_pDrawObj->SvrGetObjVisible() != 0;
    if (visible == wanted)
        return 0;
    m_pDrawObj->SvrSetObjVisible(wanted ? 1 : 0);
    return 1;
}
