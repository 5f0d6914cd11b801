// The common controls: tab control and spin button.
#include "mfc_private.h"

#include "afxcmn.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

void qovi_mfc::EnsureCommonControls()
{
    // Registers the tab and up-down classes on the first Create of either control. The
    // function-local static makes later calls cost nothing, and a failed registration is not
    // retried.
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

namespace {

// The int is converted to WPARAM, so a negative index such as -1 becomes the all-ones WPARAM.
WPARAM Index(int index)
{
    return static_cast<WPARAM>(index);
}

} // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    qovi_mfc::EnsureCommonControls();
    // The common-control classes must be registered before CreateWindowEx can find WC_TABCONTROLW.
    return CWnd::Create(WC_TABCONTROLW, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int item, LPCWSTR text)
{
    return InsertItem(TCIF_TEXT, item, text, 0, 0);
}

LONG CTabCtrl::InsertItem(int item, TCITEMW *tabItem)
{
    // Returns the new tab's index, or -1 when the control refuses the insert.
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, Index(item), reinterpret_cast<LPARAM>(tabItem)));
}

// The TCITEMW is built on the stack and lives only for this call. A null text becomes an empty tab
// label.
LONG CTabCtrl::InsertItem(UINT mask, int item, LPCWSTR text, int image, LPARAM param)
{
    TCITEMW tabItem{};
    tabItem.mask = mask;
    tabItem.pszText = const_cast<LPWSTR>(text != nullptr ? text : L"");
    tabItem.iImage = image;
    tabItem.lParam = param;
    return InsertItem(item, &tabItem);
}

BOOL CTabCtrl::DeleteItem(int item)
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, Index(item), 0));
}
BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS, 0, 0));
}
BOOL CTabCtrl::GetItem(int item, TCITEMW *tabItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, Index(item), reinterpret_cast<LPARAM>(tabItem)));
}
int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT, 0, 0));
}
int CTabCtrl::GetCurSel() const
{
    return static_cast<int>(SendMessage(TCM_GETCURSEL, 0, 0));
}
int CTabCtrl::SetCurSel(int item)
{
    return static_cast<int>(SendMessage(TCM_SETCURSEL, Index(item), 0));
}
BOOL CTabCtrl::GetItemRect(int item, LPRECT rect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, Index(item), reinterpret_cast<LPARAM>(rect)));
}
CSize CTabCtrl::SetItemSize(CSize size)
{
    const LRESULT old = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    // The old size comes back packed, with the width in the low word and the height in the high
    // word: 0x00140050 unpacks to 80 by 20.
    return CSize(LOWORD(old), HIWORD(old));
}
void CTabCtrl::SetPadding(CSize padding)
{
    SendMessage(TCM_SETPADDING, 0, MAKELPARAM(padding.cx, padding.cy));
}
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect)
{
    // With larger TRUE, turns a display rect into the window rect that holds it. With FALSE, does
    // the reverse.
    SendMessage(TCM_ADJUSTRECT, Index(larger), reinterpret_cast<LPARAM>(rect));
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    qovi_mfc::EnsureCommonControls();
    return CWnd::Create(UPDOWN_CLASSW, nullptr, style, rect, parent, id);
}
void CSpinButtonCtrl::SetRange(short lower, short upper)
{
    // UDM_SETRANGE packs the maximum into the low word and the minimum into the high word, hence
    // the swapped order. SetRange(0, 100) sends 0x00000064.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
}
void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    // The 32-bit form passes both bounds whole: lower in WPARAM, upper in LPARAM.
    SendMessage(UDM_SETRANGE32, Index(lower), static_cast<LPARAM>(upper));
}
DWORD CSpinButtonCtrl::GetRange() const
{
    // The packed range comes back as SetRange sent it, with the upper bound in the low word and
    // the lower bound in the high word.
    return static_cast<DWORD>(SendMessage(UDM_GETRANGE, 0, 0));
}
void CSpinButtonCtrl::GetRange32(int &lower, int &upper) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int pos)
{
    // UDM_SETPOS carries a 16-bit position, and the previous position comes back in the low word,
    // hence the cut to short. Positions outside -32768..32767 need SetPos32.
    return static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0)));
}
int CSpinButtonCtrl::GetPos() const
{
    // The raw result is returned: the low word holds the position, and a nonzero high word signals
    // an error.
    return static_cast<int>(SendMessage(UDM_GETPOS, 0, 0));
}
int CSpinButtonCtrl::SetPos32(int pos)
{
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos));
}
int CSpinButtonCtrl::GetPos32(BOOL *error) const
{
    // When error is not null, it receives nonzero if the position could not be read.
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}
CWnd *CSpinButtonCtrl::SetBuddy(CWnd *buddy)
{
    // Passing null removes the buddy. The previous buddy is returned through FromHandle, so it may
    // be a temporary CWnd.
    return FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr), 0)));
}
CWnd *CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY, 0, 0)));
}
int CSpinButtonCtrl::SetBase(int base)
{
    // The control accepts only bases 10 and 16. It returns the previous base, or 0 when it
    // refuses.
    return static_cast<int>(SendMessage(UDM_SETBASE, Index(base), 0));
}
