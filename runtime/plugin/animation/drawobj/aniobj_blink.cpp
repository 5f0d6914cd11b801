// The blink connection. While its value is not zero it blinks the owner at
// every blink tick (host codes 1 to 3): in mode 0 by flipping the owner's
// blink state, in the other modes by swapping the border, fill and text
// colours with the blink colours. At the first zero value it puts the owner
// back as it was attached (or as the colour connections changed it since).
#include <cmath>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"

namespace {

// One half of a colour swap: the configured state goes to the blink colour
// (switched on), anything else back to the configured state.
void swapColour(int32_t &enabled, uint32_t &colour, int32_t savedEnabled, uint32_t savedColour, uint32_t blinkColour)
{
    if (enabled == savedEnabled && colour == savedColour) {
        enabled = 1;
        colour = blinkColour;
    } else {
        enabled = savedEnabled;
        colour = savedColour;
    }
}

} // namespace

int CAniBlink::GetObjType()
{
    return 1;
}

int CAniBlink::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::BlinkHeader))
        return 0;
    qovi_stream::FieldReader r(*source);
    r.int32(m_nStoredWord);
    r.int32(m_nColorMode);
    r.colour(m_crTextBlink);
    r.colour(m_crPenBlink);
    r.colour(m_crBrushBlink);
    return r.ok() ? 1 : 0;
}

void CAniBlink::InitObj(CDrawObj *owner)
{
    if (!owner)
        return;
    m_pDrawObj = owner;
    m_crSavedPen = owner->m_logPen.lopnColor;
    m_crSavedBrush = owner->m_logBrush.lbColor;
    m_bSavedBorder = owner->m_bBorder;
    m_bSavedFill = owner->m_bFill;
    m_crSavedText = OwnerCarriesText() ? owner->m_crText : 0;
    owner->m_bAnimated = 1;
}

void CAniBlink::SavedFillChanged(uint32_t brushColor)
{
    m_crSavedBrush = brushColor;
    m_bSavedFill = 1;
}

void CAniBlink::SavedBorderChanged(uint32_t penColor)
{
    m_crSavedPen = penColor;
    m_bSavedBorder = 1;
}

void CAniBlink::SavedTextChanged(uint32_t textColor)
{
    m_crSavedText = textColor;
}

int CAniBlink::Run(int action)
{
    if (action < 1 || action > 3 || !m_pDrawObj)
        return 0;
    double value = 0;
    if (!EvaluateNumber(value)) {
        ani_report::report(ani_report::BlinkEvaluate, __LINE__);
        return 0;
    }
    const bool on = std::trunc(value) != 0.0;
    return m_nColorMode == 0 ? RunBlinkState(on) : RunColors(on);
}

int CAniBlink::RunBlinkState(bool on)
{
    CDrawObj &owner = *m_pDrawObj;
    if (on) {
        m_bBlinking = 1;
        owner.SvrSetBlinkState(owner.SvrGetBlinkState() == 0);
        return 1;
    }
    if (m_bBlinking && owner.SvrGetBlinkState() == 0) {
        owner.SvrSetBlinkState(true);
        m_bBlinking = 0;
        return 1;
    }
    return 0;
}

int CAniBlink::RunColors(bool on)
{
    CDrawObj &owner = *m_pDrawObj;
    if (!on) {
        if (!m_bBlinking)
            return 0;
        RestoreSaved();
        m_bBlinking = 0;
        return 1;
    }
    m_bBlinking = 1;
    swapColour(owner.m_bBorder, owner.m_logPen.lopnColor, m_bSavedBorder, m_crSavedPen, m_crPenBlink);
    swapColour(owner.m_bFill, owner.m_logBrush.lbColor, m_bSavedFill, m_crSavedBrush, m_crBrushBlink);
    if (OwnerCarriesText())
        owner.m_crText = owner.m_crText != m_crSavedText ? m_crSavedText : m_crTextBlink;
    return 1;
}

void CAniBlink::RestoreSaved()
{
    CDrawObj &owner = *m_pDrawObj;
    owner.m_logPen.lopnColor = m_crSavedPen;
    owner.m_logBrush.lbColor = m_crSavedBrush;
    owner.m_bBorder = m_bSavedBorder;
    owner.m_bFill = m_bSavedFill;
    if (OwnerCarriesText())
        owner.m_crText = m_crSavedText;
}
