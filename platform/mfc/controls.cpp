// The standard controls: thin wrappers over their messages.
#include "mfc_private.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// The LRESULT is cut to int. GetItemData calls SendMessage directly to keep the full DWORD_PTR.
int Send(const CWnd *wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(wnd->SendMessage(message, wParam, lParam));
}

// Null text is sent as an empty string, so AddString(nullptr) adds an empty item.
LPARAM TextParam(LPCWSTR text)
{
    return reinterpret_cast<LPARAM>(text != nullptr ? text : L"");
}

// -1 converts to all bits set, the form the controls read back as -1, as in SetCurSel(-1) or a
// search starting at -1.
WPARAM Index(int index)
{
    return static_cast<WPARAM>(index);
}

// Asks for the length first and sizes the buffer to it, then copies. A negative length, the error
// answer for a bad index, empties the text. For an item "abc" the length is 3 and 3 characters are
// copied.
void ItemText(const CWnd *wnd, UINT lengthMessage, UINT textMessage, int index, CString &text)
{
    const int length = Send(wnd, lengthMessage, Index(index));
    if (length < 0) {
        text.Empty();
        return;
    }
    wchar_t *buffer = text.GetBuffer(length);
    const int copied = Send(wnd, textMessage, Index(index), reinterpret_cast<LPARAM>(buffer));
    // A negative copy count is treated as 0 so the string is never given a negative length.
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
}

} // namespace

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    return CWnd::Create(L"BUTTON", caption, style, rect, parent, id);
}
int CButton::GetCheck() const
{
    return Send(this, BM_GETCHECK);
}
void CButton::SetCheck(int check)
{
    Send(this, BM_SETCHECK, Index(check));
}
UINT CButton::GetState() const
{
    return static_cast<UINT>(Send(this, BM_GETSTATE));
}
void CButton::SetState(BOOL highlight)
{
    Send(this, BM_SETSTATE, Index(highlight));
}
UINT CButton::GetButtonStyle() const
{
    // The low byte of the window style holds the button type.
    return GetStyle() & 0xff;
}
void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    Send(this, BM_SETSTYLE, style, redraw);
}

BOOL CEdit::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    return CWnd::Create(L"EDIT", nullptr, style, rect, parent, id);
}
void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // The start goes in wParam and the end in lParam. The caret is scrolled into view unless
    // noScroll is set.
    Send(this, EM_SETSEL, Index(start), end);
    if (!noScroll)
        Send(this, EM_SCROLLCARET);
}
void CEdit::GetSel(int &start, int &end) const
{
    DWORD s = 0, e = 0;
    // EM_GETSEL writes both positions through these pointers; the packed return value is not used.
    Send(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}
void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo)
{
    // The undo flag goes in wParam and the text in lParam.
    Send(this, EM_REPLACESEL, Index(canUndo), TextParam(text));
}
void CEdit::SetLimitText(UINT max)
{
    Send(this, EM_LIMITTEXT, max);
}
UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(Send(this, EM_GETLIMITTEXT));
}
BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    return Send(this, EM_SETREADONLY, Index(readOnly));
}
int CEdit::GetLineCount() const
{
    return Send(this, EM_GETLINECOUNT);
}

BOOL CComboBox::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    return CWnd::Create(L"COMBOBOX", nullptr, style, rect, parent, id);
}
int CComboBox::AddString(LPCWSTR text)
{
    return Send(this, CB_ADDSTRING, 0, TextParam(text));
}
int CComboBox::InsertString(int index, LPCWSTR text)
{
    return Send(this, CB_INSERTSTRING, Index(index), TextParam(text));
}
int CComboBox::DeleteString(UINT index)
{
    return Send(this, CB_DELETESTRING, index);
}
void CComboBox::ResetContent()
{
    Send(this, CB_RESETCONTENT);
}
int CComboBox::GetCount() const
{
    return Send(this, CB_GETCOUNT);
}
int CComboBox::GetCurSel() const
{
    return Send(this, CB_GETCURSEL);
}
int CComboBox::SetCurSel(int index)
{
    return Send(this, CB_SETCURSEL, Index(index));
}
void CComboBox::GetLBText(int index, CString &text) const
{
    ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
int CComboBox::GetLBTextLen(int index) const
{
    return Send(this, CB_GETLBTEXTLEN, Index(index));
}
int CComboBox::FindString(int startAfter, LPCWSTR text) const
{
    return Send(this, CB_FINDSTRING, Index(startAfter), TextParam(text));
}
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return Send(this, CB_FINDSTRINGEXACT, Index(startAfter), TextParam(text));
}
int CComboBox::SelectString(int startAfter, LPCWSTR text)
{
    return Send(this, CB_SELECTSTRING, Index(startAfter), TextParam(text));
}
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return Send(this, CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data));
}
DWORD_PTR CComboBox::GetItemData(int index) const
{
    // Sent directly rather than through Send so item data wider than int survives.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Index(index), 0));
}
BOOL CComboBox::LimitText(int chars)
{
    return Send(this, CB_LIMITTEXT, Index(chars));
}
void CComboBox::ShowDropDown(BOOL show)
{
    Send(this, CB_SHOWDROPDOWN, Index(show));
}
BOOL CComboBox::GetDroppedState() const
{
    return Send(this, CB_GETDROPPEDSTATE);
}

BOOL CListBox::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    return CWnd::Create(L"LISTBOX", nullptr, style, rect, parent, id);
}
int CListBox::GetItemHeight(int index) const
{
    return Send(this, LB_GETITEMHEIGHT, Index(index));
}
int CListBox::SetItemHeight(int index, UINT height)
{
    // MAKELPARAM keeps only the low 16 bits of `height`.
    return Send(this, LB_SETITEMHEIGHT, Index(index), MAKELPARAM(height, 0));
}
int CListBox::GetItemRect(int index, LPRECT rect) const
{
    return Send(this, LB_GETITEMRECT, Index(index), reinterpret_cast<LPARAM>(rect));
}
int CListBox::GetTopIndex() const
{
    return Send(this, LB_GETTOPINDEX);
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Owner-draw messages go to the virtual DrawItem and MeasureItem, which do nothing here and are
// for subclasses to override. The result is set to TRUE. All other messages go on to CWnd.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    *result = TRUE;
    return TRUE;
}

int CListBox::AddString(LPCWSTR text)
{
    return Send(this, LB_ADDSTRING, 0, TextParam(text));
}
int CListBox::InsertString(int index, LPCWSTR text)
{
    return Send(this, LB_INSERTSTRING, Index(index), TextParam(text));
}
int CListBox::DeleteString(UINT index)
{
    return Send(this, LB_DELETESTRING, index);
}
void CListBox::ResetContent()
{
    Send(this, LB_RESETCONTENT);
}
int CListBox::GetCount() const
{
    return Send(this, LB_GETCOUNT);
}
int CListBox::GetCurSel() const
{
    return Send(this, LB_GETCURSEL);
}
int CListBox::SetCurSel(int index)
{
    return Send(this, LB_SETCURSEL, Index(index));
}
void CListBox::GetText(int index, CString &text) const
{
    ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
int CListBox::GetTextLen(int index) const
{
    return Send(this, LB_GETTEXTLEN, Index(index));
}
int CListBox::FindString(int startAfter, LPCWSTR text) const
{
    return Send(this, LB_FINDSTRING, Index(startAfter), TextParam(text));
}
int CListBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return Send(this, LB_FINDSTRINGEXACT, Index(startAfter), TextParam(text));
}
int CListBox::SelectString(int startAfter, LPCWSTR text)
{
    return Send(this, LB_SELECTSTRING, Index(startAfter), TextParam(text));
}
int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return Send(this, LB_SETITEMDATA, Index(index), static_cast<LPARAM>(data));
}
DWORD_PTR CListBox::GetItemData(int index) const
{
    // Sent directly for the same width reason as the combo box.
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, Index(index), 0));
}
int CListBox::GetSel(int index) const
{
    return Send(this, LB_GETSEL, Index(index));
}
int CListBox::SetSel(int index, BOOL select)
{
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of the other calls.
    // An index of -1 applies to every item.
    return Send(this, LB_SETSEL, Index(select), index);
}
int CListBox::GetSelCount() const
{
    return Send(this, LB_GETSELCOUNT);
}

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    return CWnd::Create(L"STATIC", text, style, rect, parent, id);
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    // The image type goes in wParam. The answer is the previous bitmap handle, or null.
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
}
HICON CStatic::SetIcon(HICON icon)
{
    // STM_SETICON takes the icon in wParam, unlike STM_SETIMAGE, and answers the previous icon.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}
HICON CStatic::GetIcon() const
{
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON, 0, 0));
}
