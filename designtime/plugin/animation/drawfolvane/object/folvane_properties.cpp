// The six values the free curve shows in the environment's property panel.
#include "folvane_private.h"

#include "property_panel.h"

namespace {

// These values are the ids passed to the panel; registration below follows the enum's order, not
// the numbers.
enum FolvanePropertyId : int {
    kPropFill = 3,
    kPropFrame = 2,
    kPropFrameWidth = 0,
    kPropXMarkFont = 14,
    kPropYMarkFont = 15,
    kPropVisibleExpr = 32,
};

} // namespace

BOOL DrawFolvane::registerProperty(IPropertyRegister *panel, DrawObjDllRecord * /*record*/, void *key)
{
    // A missing panel is not an error: TRUE is returned with nothing registered.
    if (panel == nullptr)
        return TRUE;
    // Fill and frame each pair a colour with an on/off flag; the frame width is an integer, the
    // mark fonts are font values and the visibility expression is text.
    panel->RegisterProperty(key, kPropFill, kQoviPropColorAndFlag);
    panel->RegisterProperty(key, kPropFrame, kQoviPropColorAndFlag);
    panel->RegisterProperty(key, kPropFrameWidth, kQoviPropInteger);
    panel->RegisterProperty(key, kPropXMarkFont, kQoviPropFont);
    panel->RegisterProperty(key, kPropYMarkFont, kQoviPropFont);
    panel->RegisterProperty(key, kPropVisibleExpr, kQoviPropText);
    return TRUE;
}

BOOL DrawFolvane::setProperty(IPropertyValues *values, DrawObjDllRecord * /*record*/, void *key)
{
    if (values == nullptr)
        return TRUE;
    // Each value starts as the member's current value; the colour is stored only when the panel
    // call reports success, while the flag is written back either way.
    COLORREF colour = m_crFill;
    BOOL flag = m_bFill;
    if (values->SetColorAndFlag(key, kPropFill, &colour, &flag))
        m_crFill = colour;
    m_bFill = flag;
    colour = m_logLinePen.lopnColor;
    flag = m_bLine;
    if (values->SetColorAndFlag(key, kPropFrame, &colour, &flag))
        m_logLinePen.lopnColor = colour;
    m_bLine = flag;
    int width = m_logLinePen.lopnWidth.x;
    if (values->SetInteger(key, kPropFrameWidth, &width))
        m_logLinePen.lopnWidth.x = width;
    // These calls receive the members themselves, and a font that does not exist is skipped.
    values->SetText(key, kPropVisibleExpr, &m_strVisibleExpr);
    if (m_pFontXMark != nullptr)
        values->SetFont(key, kPropXMarkFont, m_pFontXMark);
    if (m_pFontYMark != nullptr)
        values->SetFont(key, kPropYMarkFont, m_pFontYMark);
    return TRUE;
}

BOOL DrawFolvane::getProperty(IPropertyValues *values, DrawObjDllRecord * /*record*/, void *a, void *b)
{
    if (values == nullptr)
        return TRUE;
    // This is the reverse direction: each current member value is handed to the panel, and the
    // fonts only when they exist.
    values->GetColorAndFlag(b, a, kPropFill, m_crFill, m_bFill);
    values->GetColorAndFlag(b, a, kPropFrame, m_logLinePen.lopnColor, m_bLine);
    values->GetInteger(b, a, kPropFrameWidth, m_logLinePen.lopnWidth.x);
    values->GetText(b, a, kPropVisibleExpr, m_strVisibleExpr);
    if (m_pFontXMark != nullptr)
        values->GetFont(b, a, kPropXMarkFont, m_pFontXMark);
    if (m_pFontYMark != nullptr)
        values->GetFont(b, a, kPropYMarkFont, m_pFontYMark);
    return TRUE;
}
