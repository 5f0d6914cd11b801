// The text checks of the data-source dialogs, and the enable and show
// helpers the pages and dialogs share.
#include "sources/folvane_sources.h"

#include "dialog_helpers.h"
#include "resource.h"

#include <oleauto.h>

// An id with no control in the dialog is skipped, so an id list may name controls that a layout
// lacks.
void EnableControls(CWnd &dialog, const int *ids, size_t count, BOOL enable)
{
    for (size_t i = 0; i < count; ++i)
        if (CWnd *control = dialog.GetDlgItem(ids[i]))
            control->EnableWindow(enable);
}

void ShowControls(CWnd &dialog, const int *ids, size_t count, BOOL show)
{
    for (size_t i = 0; i < count; ++i)
        if (CWnd *control = dialog.GetDlgItem(ids[i]))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

namespace {

// True when every character of text is in allowed; an empty text passes.
bool OnlyOf(const CString &text, const wchar_t *allowed)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (wcschr(allowed, text[i]) == nullptr)
            return false;
    return true;
}

// Passes when there is no environment, or when the environment's expression check with these kind
// and extra codes returns 0.
bool Expression(IQoviSet *host, CWnd *owner, const CString &text, int kind, int extra)
{
    return host == nullptr || host->CheckExpression(text, owner, kind, extra, 0, 0, 0, 0) == 0;
}

// Always returns false, so a check can return its result directly; the report is made only when
// there is an environment.
bool Fault(IQoviSet *host, CWnd *owner, const CString &name, UINT messageId)
{
    if (host != nullptr)
        host->ReportError(name, LoadResString(messageId), owner);
    return false;
}

} // namespace

namespace sourcecheck {

// A text of only digits and dots counts as a literal. _wtoi reads its leading digits and the text
// is rewritten as that integer, so "12.7" becomes "12" and "." becomes "0", which fails as below
// 1. Any other text is checked as an expression.
bool NumberText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    if (text.IsEmpty())
        return true;
    if (!OnlyOf(text, L"0123456789."))
        return Expression(host, owner, text, 1, 0);
    const int value = _wtoi(text);
    text.Format(L"%d", value);
    if (value < 1)
        return Fault(host, owner, text, IDS_NUMBER_OUT_OF_RANGE);
    return true;
}

bool StringText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    return text.IsEmpty() || Expression(host, owner, text, 3, 0);
}

// A name that is found as a variable passes only with type 3.
bool PathText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    if (text.IsEmpty() || host == nullptr)
        return true;
    int id = -1, type = 0;
    // A name the environment does not know is a literal path.
    if (!host->FindVariable(text, &id, &type) || type == 3)
        return true;
    return Fault(host, owner, text, IDS_PATH_TYPE_MISMATCH);
}

// A text of only digits, dashes, colons and spaces is parsed as a date in the user's locale and
// rewritten in the yyyy-mm-dd hh:mm:ss form. If parsing fails, it is reported even though it looks
// like a date. Any other text goes to the expression check.
bool DateText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    if (text.IsEmpty())
        return true;
    if (!OnlyOf(text, L"0123456789-: "))
        return Expression(host, owner, text, 3, 0);
    DATE date = 0;
    SYSTEMTIME time{};
    if (FAILED(::VarDateFromStr(const_cast<OLECHAR *>(text.GetString()), LOCALE_USER_DEFAULT, 0, &date)) ||
        !::VariantTimeToSystemTime(date, &time))
        return Fault(host, owner, text, IDS_TIME_INVALID);
    text.Format(L"%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                time.wSecond);
    return true;
}

// GroupText and MemberText differ only in the kind and extra codes they hand to the expression
// check.
bool GroupText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    return text.IsEmpty() || Expression(host, owner, text, -1, 0);
}

bool MemberText(IQoviSet *host, CWnd *owner, CString &text)
{
    text.Trim();
    return text.IsEmpty() || Expression(host, owner, text, 2, 1);
}

} // namespace sourcecheck
