// The colour connections: fill (brush), border (pen) and text colour, each
// chosen from value ranges. The thresholds are upper bounds used in stream
// order; a value at or above the last one takes the last range.
//
// With a blink connection on the same owner, a colour change also becomes
// the colour the blink returns to, and only that one: the blink's other
// saved colours stay as they were, so a change during the blink phase does
// not make a blink colour permanent.
#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"

namespace {

// The owner's first connection that reports itself a blink.
CAniBlink *blinkOf(const CDrawObj &owner)
{
    for (int i = 0; i < owner.m_arrayAnimate.GetSize(); ++i) {
        auto *connection = static_cast<CAniObj *>(owner.m_arrayAnimate.GetAt(i));
        if (connection && connection->GetObjType() == 1)
            return dynamic_cast<CAniBlink *>(connection);
    }
    return nullptr;
}

} // namespace

int CAniRangeColor::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ReportCodes().header))
        return 0;
    qovi_stream::FieldReader r(*source);
    r.list(m_arrayThreshold, [](qovi_stream::FieldReader &in, double &t) { return in.float32(t); });
    r.list(m_arrayColor, [](qovi_stream::FieldReader &in, uint32_t &c) { return in.colour(c); });
    return r.ok() ? 1 : 0;
}

int CAniRangeColor::ChooseRange(double value) const
{
    const int n = static_cast<int>(m_arrayThreshold.size());
    if (n == 0)
        return -1;
    if (value >= m_arrayThreshold[n - 1])
        return n - 1;
    for (int i = 0; i < n; ++i)
        if (value <= m_arrayThreshold[i])
            return i;
    return -1;
}

bool CAniRangeColor::ChooseColor(double value, uint32_t &color) const
{
    const int range = ChooseRange(value);
    if (range < 0 || range >= static_cast<int>(m_arrayColor.size()))
        return false;
    color = m_arrayColor[range];
    return true;
}

int CAniRangeColor::Run(int action)
{
    if (action != 0 || !m_pDrawObj)
        return 0;
    double value = 0;
    if (!EvaluateFloat(value)) {
        ani_report::report(ReportCodes().evaluate, __LINE__);
        return 0;
    }
    uint32_t color = 0;
    if (!Applies() || !ChooseColor(value, color) || color == m_crLast)
        return 0;
    Apply(color);
    m_crLast = color;
    return 1;
}

// The last colour starts as the owner's, also with a blink beside it, so that
// a first range colour equal to 0 (black) is applied like any other.
void CAniRangeColor::InitObj(CDrawObj *owner)
{
    if (!owner) {
        ani_report::report(ReportCodes().noOwner, __LINE__);
        return;
    }
    m_pDrawObj = owner;
    m_pBlink = blinkOf(*owner);
    if (Applies())
        m_crLast = Current();
}

const CAniRangeColor::Codes &CAniBrush::ReportCodes() const
{
    static const Codes codes{ani_report::BrushHeader, ani_report::BrushNoOwner, ani_report::BrushEvaluate};
    return codes;
}

uint32_t CAniBrush::Current() const
{
    return m_pDrawObj->m_logBrush.lbColor;
}

void CAniBrush::Apply(uint32_t color)
{
    m_pDrawObj->m_bFill = 1;
    m_pDrawObj->m_logBrush.lbColor = color;
    if (m_pBlink)
        m_pBlink->SavedFillChanged(color);
}

const CAniRangeColor::Codes &CAniPen::ReportCodes() const
{
    static const Codes codes{ani_report::PenHeader, ani_report::PenNoOwner, ani_report::PenEvaluate};
    return codes;
}

uint32_t CAniPen::Current() const
{
    return m_pDrawObj->m_logPen.lopnColor;
}

void CAniPen::Apply(uint32_t color)
{
    m_pDrawObj->m_bBorder = 1;
    m_pDrawObj->m_logPen.lopnColor = color;
    if (m_pBlink)
        m_pBlink->SavedBorderChanged(color);
}

const CAniRangeColor::Codes &CAniTextColor::ReportCodes() const
{
    static const Codes codes{ani_report::TextColorHeader, ani_report::TextColorNoOwner, ani_report::TextColorEvaluate};
    return codes;
}

bool CAniTextColor::Applies() const
{
    return OwnerCarriesText();
}

uint32_t CAniTextColor::Current() const
{
    return m_pDrawObj->m_crText;
}

void CAniTextColor::Apply(uint32_t color)
{
    m_pDrawObj->m_crText = color;
    if (m_pBlink)
        m_pBlink->SavedTextChanged(color);
}
