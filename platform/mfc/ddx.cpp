// Data exchange: UpdateData, CDataExchange and the DDX_ routines.
#include "mfc_private.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <stdexcept>
#include <string>

void AfxThrowUserException()
{
    throw CUserException();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // This object carries the direction and the last prepared control through every DDX and DDV
    // call that DoDataExchange makes.
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException &) {
        return FALSE;
    }
    return TRUE;
}

CDataExchange::CDataExchange(CWnd *dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // The id is recorded so Fail can focus this control and DDV_MaxChars can limit it; the edit
    // flag stays reset unless PrepareEditCtrl sets it.
    m_idLastControl = static_cast<UINT>(id);
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving with a known control, but the exception is thrown in every
    // case.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl))) {
            ::SetFocus(control);
            if (m_bEditLastControl)
                ::SendMessageW(control, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

namespace qovi_mfc {

void FailWithMessage(CDataExchange *dx, const CString &message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

} // namespace qovi_mfc

namespace {

CString TextOf(HWND control)
{
    CString text;
    // A null control gives an empty string.
    if (control != nullptr)
        CWnd::FromHandle(control)->GetWindowText(text);
    return text;
}

void SetText(HWND control, const CString &text)
{
    // Only a change is written, so that an unchanged field keeps its caret.
    if (control != nullptr && TextOf(control) != text)
        ::SetWindowTextW(control, text);
}

bool IsBlankTail(const wchar_t *end)
{
    // Only trailing white space is accepted after the number.
    while (*end != L'\0' && std::iswspace(*end))
        ++end;
    return *end == L'\0';
}

// Whole text, optional blanks around it; false for anything else.
bool ParseSigned(const CString &text, long long &value)
{
    const wchar_t *begin = text.GetString();
    wchar_t *end = nullptr;
    errno = 0;
    // wcstoll skips leading white space itself; end == begin means no digits were read, and ERANGE
    // marks a value beyond long long.
    value = std::wcstoll(begin, &end, 10);
    return end != begin && errno == 0 && IsBlankTail(end);
}

bool ParseUnsigned(const CString &text, unsigned long long &value)
{
    const wchar_t *begin = text.GetString();
    while (std::iswspace(*begin))
        ++begin;
    // wcstoull would accept a minus sign and negate the result, so L"-1" would pass as the largest
    // value; the sign is refused first.
    if (*begin == L'-')
        return false;
    wchar_t *end = nullptr;
    errno = 0;
    value = std::wcstoull(begin, &end, 10);
    return end != begin && errno == 0 && IsBlankTail(end);
}

bool ParseReal(const CString &text, double &value)
{
    const wchar_t *begin = text.GetString();
    wchar_t *end = nullptr;
    errno = 0;
    value = std::wcstod(begin, &end);
    // Any ERANGE from wcstod is refused; text such as L"inf" or L"nan" parses here and is rejected
    // later by RoundsToFinite.
    return end != begin && errno != ERANGE && IsBlankTail(end);
}

template <class T>
void TextSigned(CDataExchange *dx, int id, T &value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%lld", static_cast<long long>(value));
        SetText(control, text);
        return;
    }
    long long parsed = 0;
    // The parsed value is checked against T's own limits, so for a short L"40000" fails even
    // though it fits a long long; FailWithMessage throws, so value is written only on success.
    if (!ParseSigned(TextOf(control), parsed) || parsed < std::numeric_limits<T>::min() ||
        parsed > std::numeric_limits<T>::max())
        qovi_mfc::FailWithMessage(dx, L"Enter an integer.");
    value = static_cast<T>(parsed);
}

template <class T>
void TextUnsigned(CDataExchange *dx, int id, T &value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%llu", static_cast<unsigned long long>(value));
        SetText(control, text);
        return;
    }
    unsigned long long parsed = 0;
    // The same holds for unsigned types, so a BYTE given L"300" fails.
    if (!ParseUnsigned(TextOf(control), parsed) || parsed > std::numeric_limits<T>::max())
        qovi_mfc::FailWithMessage(dx, L"Enter a positive integer.");
    value = static_cast<T>(parsed);
}

// The largest magnitude that still rounds to a finite T: the largest T plus
// half its last step, itself exclusive (the tie rounds to even, which is the
// infinity). So the float's largest value as people write it, 3.4028235e38,
// slightly above the exact one, is taken.
template <class T>
bool RoundsToFinite(double value)
{
    // When T has at least double's precision, every finite double converts without rounding, so
    // the plain maximum is the limit.
    if constexpr (std::numeric_limits<T>::digits >= std::numeric_limits<double>::digits) {
        return std::fabs(value) <= std::numeric_limits<T>::max();
    } else {
        // For float, digits 24 and max_exponent 128 give a half step of 2 to the 103rd, so the
        // exclusive limit is 2 to the 128th minus 2 to the 103rd.
        const double halfStep =
            std::ldexp(1.0, std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1);
        return std::fabs(value) < static_cast<double>(std::numeric_limits<T>::max()) + halfStep;
    }
}

template <class T>
void TextReal(CDataExchange *dx, int id, T &value, int digits)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        // digits is FLT_DIG or DBL_DIG from the callers, so %.*g prints at most that many
        // significant digits.
        text.Format(L"%.*g", digits, static_cast<double>(value));
        SetText(control, text);
        return;
    }
    double parsed = 0;
    if (!ParseReal(TextOf(control), parsed) || !RoundsToFinite<T>(parsed))
        qovi_mfc::FailWithMessage(dx, L"Enter a number.");
    value = static_cast<T>(parsed);
}

bool IsDropList(HWND combo)
{
    // The low two style bits hold the combo type; of the three types, only the drop-down list has
    // no edit field.
    return (::GetWindowLongW(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

void SaveComboText(HWND combo, CString &value)
{
    const int selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // A drop list, or an editable combo with an empty edit field, takes the selected item's text;
    // with no selection the result is empty.
    if (IsDropList(combo) || ::GetWindowTextLengthW(combo) == 0) {
        if (selected == CB_ERR) {
            value.Empty();
            return;
        }
        CWnd *wnd = CWnd::FromHandle(combo);
        static_cast<CComboBox *>(wnd)->GetLBText(selected, value);
        return;
    }
    // Otherwise the typed text is kept, even if no list item matches it.
    value = TextOf(combo);
}

void LoadComboText(HWND combo, const CString &value, UINT findMessage)
{
    // A wParam of -1 searches the whole list from its start; CB_FINDSTRING matches a prefix and
    // CB_FINDSTRINGEXACT the whole item, both ignoring case.
    int index = static_cast<int>(
        ::SendMessageW(combo, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())));
    if (index != CB_ERR) {
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        return;
    }
    // Not in the list: an editable combo shows the text, a list clears its choice.
    if (IsDropList(combo))
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    else
        ::SetWindowTextW(combo, value);
}

bool IsRadioButton(HWND control)
{
    // Both the dialog code and the button style must say radio button.
    if (!(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
        return false;
    const LONG type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace

void DDX_Text(CDataExchange *dx, int id, CString &value)
{
    // The edit mark lets Fail select this control's text and lets DDV_MaxChars limit it.
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        SetText(control, value);
}

void DDX_Text(CDataExchange *dx, int id, int &value)
{
    TextSigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, long &value)
{
    TextSigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, short &value)
{
    TextSigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, UINT &value)
{
    TextUnsigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, DWORD &value)
{
    TextUnsigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, BYTE &value)
{
    TextUnsigned(dx, id, value);
}
void DDX_Text(CDataExchange *dx, int id, float &value)
{
    TextReal(dx, id, value, FLT_DIG);
}
void DDX_Text(CDataExchange *dx, int id, double &value)
{
    TextReal(dx, id, value, DBL_DIG);
}

void DDX_Control(CDataExchange *dx, int id, CWnd &control)
{
    // A control that is already bound is left alone, so repeated UpdateData calls do not subclass
    // it twice.
    if (control.m_hWnd != nullptr)
        return;
    const HWND window = dx->PrepareCtrl(id);
    // A missing control is a fault of the template, not of the user's input.
    if (window == nullptr || !control.SubclassWindow(window))
        throw std::logic_error("DDX_Control: no control " + std::to_string(id) + " to bind");
}

void DDX_Check(CDataExchange *dx, int id, int &value)
{
    const HWND control = dx->PrepareCtrl(id);
    // Saving stores BM_GETCHECK's state, which is 0, 1 or, for a three-state box, 2.
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange *dx, int id, int &value)
{
    // id names the first button of the group; the walk runs through the following siblings until
    // the next control with WS_GROUP.
    HWND control = dx->PrepareCtrl(id);
    if (control == nullptr)
        return;
    // Saving starts at -1, which stays when no button is checked.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    do {
        // Only radio buttons advance index, so with two buttons, a label and then a button, the
        // last button is index 2.
        if (IsRadioButton(control)) {
            if (dx->m_bSaveAndValidate) {
                if (::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr && !(::GetWindowLongW(control, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange *dx, int id, int &index)
{
    const HWND control = dx->PrepareCtrl(id);
    // No selection reads as CB_ERR, which is -1; loading -1 clears the selection.
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange *dx, int id, CString &value)
{
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        SaveComboText(control, value);
    else
        LoadComboText(control, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange *dx, int id, CString &value)
{
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        SaveComboText(control, value);
    else
        LoadComboText(control, value, CB_FINDSTRINGEXACT);
}
