// The output connection: the text of a text-bearing owner (GetObjType 2)
// from the value, at every refresh (codes 0 and 88888): an on/off caption, a
// number with fixed decimals (cut, not rounded) or significant digits, or the
// expression's text.
#include <QString>
#include <algorithm>
#include <cmath>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"
#include "kv_linguist.h"
#include "qt_text.h"

namespace {

// Run acts only on these codes; any other code returns 0 without evaluating.
constexpr int kRefresh = 0;
constexpr int kRedraw = 88888;

// A stored multi-language caption in the current language.
CString translated(const CString &stored)
{
    // Passes the stored serialized multi-language caption through the linguist lookup as Qt text,
    // then back.
    return CString(toAsciiText(__linguist_get_lan_string_from_serialize(fromAsciiText(stored.c_str()))).toStdString());
}

} // namespace

CAniOutput::~CAniOutput() = default;

int CAniOutput::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::OutputHeader))
        return 0;
    qovi_stream::FieldReader r(*source);
    r.string(m_strOff);
    r.string(m_strOn);
    r.int32(m_nKind);
    r.int32(m_nDecimals);
    r.int32(m_nDigits);
    r.int32(m_nStoredWord);
    // One check after all six reads catches a short or broken stream at any item.
    return r.ok() ? 1 : 0;
}

void CAniOutput::InitObj(CDrawObj *owner)
{
    // Without an owner m_pDrawObj stays null, so Run returns 0 for every action.
    if (!owner) {
        ani_report::report(ani_report::OutputNoOwner, __LINE__);
        return;
    }
    m_pDrawObj = owner;
    owner->m_bAnimated = 1;
}

int CAniOutput::GetCountOfString(Kv::utils::String text)
{
    const std::string &bytes = text.str();
    int count = 0;
    // A byte at 0x80 or above counts with the next byte as one character: two ASCII bytes followed
    // by one such pair give 3.
    for (size_t i = 0; i < bytes.size(); i += static_cast<unsigned char>(bytes[i]) >= 0x80 ? 2 : 1)
        ++count;
    return count;
}

int CAniOutput::Run(int action)
{
    if ((action != kRefresh && action != kRedraw) || !m_pDrawObj)
        return 0;
    // Owners whose GetObjType is not 2 get 1 back without any evaluation.
    if (m_pDrawObj->GetObjType() != 2)
        return 1;
    Kv::utils::String old;
    m_pDrawObj->GetObjText(old);
    if (m_nDecimals != -1)
        m_nDigits = 1;
    switch (m_nKind) {
    case 0: return RunSwitch(old);
    case 1: return RunNumber(action, old);
    default: return RunText(action, old);
    }
}

int CAniOutput::RunSwitch(const Kv::utils::String &old)
{
    double value = 0;
    if (!EvaluateNumber(value)) {
        ani_report::report(ani_report::OutputSwitchEvaluate, __LINE__);
        return 0;
    }
    const bool on = std::trunc(value) != 0.0;
    CString caption = translated(on ? m_strOn : m_strOff);
    if (caption.IsEmpty())
        caption = on ? "On" : "Off";
    // An unchanged caption returns 0 even for code 88888.
    if (old == caption.c_str())
        return 0;
    m_pDrawObj->SetObjText(caption.c_str());
    return 1;
}

// The same value shows the text formatted for it last time, without
// formatting it again; the first value is always formatted.
int CAniOutput::RunNumber(int action, const Kv::utils::String &old)
{
    double value = 0;
    if (!EvaluateFloat(value)) {
        ani_report::report(ani_report::OutputNumberEvaluate, __LINE__);
        return 0;
    }
    // m_bFormatted makes the first value format even if it equals the starting value of
    // m_dLastValue.
    if (!m_bFormatted || value != m_dLastValue) {
        m_dLastValue = value;
        m_bFormatted = true;
        m_strLastText = FormatNumber(value);
    }
    // The text is written every time, so ChangedResult compares the owner's text after the write.
    m_pDrawObj->SetObjText(m_strLastText.c_str());
    return ChangedResult(action, old);
}

CString CAniOutput::FormatNumber(double value)
{
    CString text;
    if (m_nDecimals == -1) {
        // Counts below 0 or above 16 fall back to plain %g.
        m_nDigits = std::max(m_nDigits, 0);
        if (m_nDigits > 16)
            m_nDigits = 0;
        if (m_nDigits == 0) {
            text.Format("%g", value);
        } else {
            CString format;
            format.Format("%%.%dg", m_nDigits);
            text.Format(format.c_str(), value);
        }
        return text;
    }
    m_nDecimals = ShownDecimals(m_nDecimals);
    // The text is cut after the point, not rounded: 2.999 with 2 decimals gives "2.999000" and
    // then "2.99"; with 0 decimals it gives "2".
    text.Format("%lf", value);
    const size_t point = text.str().find('.');
    // A negative count other than -1 became -1 just above, so the full six-decimal text is
    // returned and later calls take the %g branch.
    if (m_nDecimals < 0 || point == std::string::npos || point == 0)
        return text;
    const std::string padded = text.str() + "00000000000000";
    return CString(padded.substr(0, m_nDecimals == 0 ? point : point + m_nDecimals + 1));
}

int CAniOutput::RunText(int action, const Kv::utils::String &old)
{
    Script::ValueType value;
    if (!Evaluate(m_runcode, value)) {
        ani_report::report(ani_report::OutputTextEvaluate, __LINE__);
        return 0;
    }
    const std::string text = value.getString();
    // An unchanged text returns 0 even for code 88888.
    if (old.str() == text)
        return 0;
    m_pDrawObj->SetObjText(text);
    return ChangedResult(action, old);
}

// Code 88888 always asks for a redraw; a refresh only when the text changed.
int CAniOutput::ChangedResult(int action, const Kv::utils::String &old)
{
    if (action == kRedraw)
        return 1;
    Kv::utils::String now;
    // Reads the text back, so an owner that alters or drops the written text is judged by what it
    // holds.
    m_pDrawObj->GetObjText(now);
    return now != old ? 1 : 0;
}
