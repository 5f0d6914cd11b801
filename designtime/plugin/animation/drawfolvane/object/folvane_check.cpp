// The configuration check of the free curve: each curve in use, by its source
// kind, then its output variables, then the visibility expression.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "sources/folvane_group_members.h"
#include "resource.h"

#include <oleauto.h>

#include <cwchar>

namespace {

// Unused type slots of CheckVariable.
constexpr int kNoType = 0;

// This is false whenever there is no environment, so every name then counts as unknown. The id
// found is thrown away; only the type reaches the caller.
bool KnownVariable(IQoviSet *qoviSet, const CString &name, int *type)
{
    int id = 0;
    return qoviSet != nullptr && qoviSet->FindVariable(name, &id, type) != FALSE;
}

} // namespace

// The text is taken by value, so only the copy is trimmed and the member keeps its spaces. Empty
// text passes.
bool DrawFolvane::CheckGroupVariable(CString text)
{
    text.Trim();
    return text.IsEmpty() || CheckVariable(this, text, nullptr, -1, kNoType, kNoType, kNoType, kNoType);
}

bool DrawFolvane::CheckNumericVariable(CString text)
{
    text.Trim();
    return text.IsEmpty() || CheckVariable(this, text, nullptr, 1, 2, kNoType, kNoType, kNoType);
}

bool DrawFolvane::CheckStringVariable(CString text)
{
    text.Trim();
    return text.IsEmpty() || CheckVariable(this, text, nullptr, 3, kNoType, kNoType, kNoType, kNoType);
}

// Empty text and any name the environment does not know both pass. A known name must have type 3,
// and only then is it marked used.
bool DrawFolvane::CheckPathVariable(CString &text)
{
    text.Trim();
    if (text.IsEmpty())
        return true;
    int type = 0;
    // A name the environment does not know is a literal path.
    if (!KnownVariable(m_pQoviSet, text, &type))
        return true;
    if (type != 3)
        return false;
    m_pQoviSet->MarkVariableUsed(text, 2);
    return true;
}

// A known name must have type 1. Any other text must come back unchanged from a round trip through
// wcstol and "%d". "12" and "-3" pass. "012", "+5", " 7x" and "abc" fail, because they come back
// as "12", "5", "7" and "0". A value past the int range also fails, because the clamped result
// differs from the text.
bool DrawFolvane::CheckIntegerOrVariable(CString &text)
{
    text.Trim();
    if (text.IsEmpty())
        return true;
    int type = 0;
    if (KnownVariable(m_pQoviSet, text, &type)) {
        if (type != 1)
            return false;
        m_pQoviSet->MarkVariableUsed(text, 2);
        return true;
    }
    CString decimal;
    decimal.Format(L"%d", static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)));
    return decimal == text;
}

// A text that parses as a date in the user's locale is rewritten in place as "YYYY-MM-DD
// hh:mm:ss", the form of the default end time. Any other text is checked as the name of a type-3
// variable.
bool DrawFolvane::CheckTimeText(CString &text)
{
    text.Trim();
    if (text.IsEmpty())
        return true;
    DATE date = 0;
    SYSTEMTIME time{};
    if (::VarDateFromStr(const_cast<OLECHAR *>(text.GetString()), LOCALE_USER_DEFAULT, 0, &date) == S_OK &&
        ::VariantTimeToSystemTime(date, &time)) {
        text.Format(L"%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                    time.wSecond);
        return true;
    }
    return CheckVariable(this, text, nullptr, 3, kNoType, kNoType, kNoType, kNoType);
}

// The empty text counts as present in any array, including an empty one. The comparison ignores
// case.
bool DrawFolvane::IsTextInArray(const CStringArray &texts, const CString &text)
{
    if (text.IsEmpty())
        return true;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (texts[i].CompareNoCase(text) == 0)
            return true;
    return false;
}

// An error is reported only on failure. The result is passed through so the call can sit inside an
// && chain.
bool DrawFolvane::Reported(bool passed, UINT nameId, UINT messageId)
{
    if (!passed && m_pQoviSet != nullptr)
        m_pQoviSet->ReportError(LoadResString(nameId), LoadResString(messageId), this);
    return passed;
}

// The error is reported under the member's name, with the group quoted between the two resource
// texts.
bool DrawFolvane::CheckMember(FindGroupMemberHelper &members, const CString &group, const CString &member)
{
    if (members.IsMember(m_pQoviSet, group, member))
        return true;
    if (m_pQoviSet != nullptr) {
        CString message = LoadResString(IDS_CHECK_NOT_MEMBER_PREFIX);
        message += L'"';
        message += group;
        message += L'"';
        message += LoadResString(IDS_CHECK_NOT_MEMBER_SUFFIX);
        m_pQoviSet->ReportError(member, message, this);
    }
    return false;
}

// Each chain is joined with &&, so the first failure stops it. Texts after that one are then
// neither trimmed nor marked used. For kind 1, a table source of 1 selects the table record and
// any other value selects the file record. An unknown source kind passes.
bool DrawFolvane::CheckCurveSource(_CURVE_PROP &curve, FindGroupMemberHelper &members)
{
    switch (curve.m_nSourceType) {
    case 0: {
        _GROUP_OBJECT &g = curve.m_group;
        return CheckGroupVariable(g.m_strGroup) && CheckNumericVariable(g.m_strXValue) &&
               CheckMember(members, g.m_strGroup, g.m_strXValue) && CheckNumericVariable(g.m_strYValue) &&
               CheckMember(members, g.m_strGroup, g.m_strYValue) &&
               Reported(CheckIntegerOrVariable(g.m_strStep), IDS_CHECK_STEP_NAME, IDS_CHECK_STEP_MESSAGE) &&
               CheckTimeText(g.m_strStartTime) && CheckTimeText(g.m_strEndTime);
    }
    case 1:
        if (curve.m_csvTable.m_nCsvSource == 1) {
            _CSV_TABLE &t = curve.m_csvTable;
            return CheckStringVariable(t.m_strVariable) &&
                   Reported(CheckIntegerOrVariable(t.m_strStartLine), IDS_CHECK_LINE_NUMBER_NAME,
                            IDS_CHECK_LINE_NUMBER_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(t.m_strXColumn), IDS_CHECK_X_COLUMN_NAME,
                            IDS_CHECK_X_COLUMN_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(t.m_strStep), IDS_CHECK_STEP_NAME, IDS_CHECK_STEP_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(t.m_strYColumn), IDS_CHECK_Y_COLUMN_NAME,
                            IDS_CHECK_Y_COLUMN_MESSAGE);
        } else {
            _CSV_FILE &f = curve.m_csvFile;
            return Reported(CheckPathVariable(f.m_strFilePath), IDS_CHECK_FILE_PATH_NAME,
                            IDS_CHECK_FILE_PATH_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(f.m_strStartLine), IDS_CHECK_START_LINE_NAME,
                            IDS_CHECK_START_LINE_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(f.m_strXColumn), IDS_CHECK_X_COLUMN_NAME,
                            IDS_CHECK_X_COLUMN_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(f.m_strStep), IDS_CHECK_STEP_NAME, IDS_CHECK_STEP_MESSAGE) &&
                   Reported(CheckIntegerOrVariable(f.m_strYColumn), IDS_CHECK_Y_COLUMN_NAME,
                            IDS_CHECK_Y_COLUMN_MESSAGE);
        }
    case 2: {
        _CSV_STRING &s = curve.m_csvString;
        return Reported(CheckIntegerOrVariable(s.m_strStep), IDS_CHECK_STEP_NAME, IDS_CHECK_STEP_MESSAGE) &&
               CheckStringVariable(s.m_strXValue) && CheckStringVariable(s.m_strYValue) &&
               CheckStringVariable(s.m_strXYValue);
    }
    default: return true;
    }
}

// Both names are checked before either id is touched, so a failure leaves both ids as they were.
// After the check, each name is trimmed in place and its id is -1 when the name is empty or there
// is no environment.
bool DrawFolvane::CheckOutputs(_CURVE_PROP &curve)
{
    if (!CheckNumericVariable(curve.m_strOutputX) || !CheckNumericVariable(curve.m_strOutputY))
        return false;
    // The Y lookup starts from the id the X lookup left.
    int id = 0;
    int type = 0;
    curve.m_strOutputX.Trim();
    curve.m_nOutputXId = -1;
    if (!curve.m_strOutputX.IsEmpty() && m_pQoviSet != nullptr) {
        m_pQoviSet->FindVariable(curve.m_strOutputX, &id, &type);
        curve.m_nOutputXId = id;
    }
    curve.m_strOutputY.Trim();
    curve.m_nOutputYId = -1;
    if (!curve.m_strOutputY.IsEmpty() && m_pQoviSet != nullptr) {
        m_pQoviSet->FindVariable(curve.m_strOutputY, &id, &type);
        curve.m_nOutputYId = id;
    }
    return true;
}

// Used curves are checked in index order, and the first failure returns 0 at once. Without an
// environment the result is 1 only if some curve is in use. With an environment the result is the
// compile result alone, so an object with no curve in use still gets 1 when the visibility
// expression compiles.
int DrawFolvane::Generate()
{
    FindGroupMemberHelper members;
    int answer = 0;
    for (_CURVE_PROP &curve : m_curves) {
        if (curve.m_bUse == 0)
            continue;
        if (!CheckCurveSource(curve, members) || !CheckOutputs(curve))
            return 0;
        answer = 1;
    }
    if (m_pQoviSet == nullptr)
        return answer;
    return m_pQoviSet->CompileExpression(m_strVisibleExpr, &m_arrVisibleProg, 2) ? 1 : 0;
}
