// CWnd: the window handle map, attachment and the window operations.
#include "mfc_private.h"

namespace {

using WndMap = qovi_mfc::HandleMap<CWnd, HWND, &CWnd::m_hWnd>;

// Every lookup, attach and detach in this file goes through this single map, which holds the
// permanent and temporary CWnd wrappers for each handle.
WndMap &Map()
{
    return qovi_mfc::LeakedInstance<WndMap>();
}

} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // Only the CWnd registered as the window's permanent owner destroys it; a temporary or
    // detached wrapper leaves the window alone. Detach then drops any permanent entry for this
    // object, so the map keeps no pointer to it.
    if (m_hWnd != nullptr && Map().Permanent(m_hWnd) == this)
        DestroyWindow();
    Detach();
}

CWnd *CWnd::FromHandle(HWND window)
{
    // Lookup order is the permanent owner first, then a temporary made earlier, and only then a
    // fresh temporary CWnd owned by the map. A temporary lasts until DeleteTempMap, so callers
    // must not keep the pointer past that.
    if (window == nullptr)
        return nullptr;
    if (CWnd *owner = Map().Permanent(window))
        return owner;
    if (CWnd *temporary = Map().Temporary(window))
        return temporary;
    return Map().AddTemporary(window, std::make_unique<CWnd>());
}

CWnd *CWnd::FromHandlePermanent(HWND window)
{
    // Unlike FromHandle, never makes a temporary, so null means no CWnd has attached the handle.
    return window == nullptr ? nullptr : Map().Permanent(window);
}

void CWnd::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

BOOL CWnd::Attach(HWND window)
{
    // Refuses when this CWnd already holds a window, when the handle is not a live window, or when
    // another CWnd owns it permanently. This keeps each window to at most one permanent CWnd.
    if (m_hWnd != nullptr || window == nullptr || !::IsWindow(window) || Map().IsPermanent(window))
        return FALSE;
    m_hWnd = window;
    Map().SetPermanent(window, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    // The window itself stays alive, and the returned handle is no longer tied to any CWnd.
    HWND window = m_hWnd;
    if (window != nullptr)
        Map().RemovePermanent(window, this);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    const BOOL destroyed = ::DestroyWindow(m_hWnd);
    // On failure the CWnd stays attached. When WM_NCDESTROY handling has already detached it, this
    // Detach finds m_hWnd null and only clears it again.
    if (destroyed)
        Detach();
    return destroyed;
}

CWnd *CWnd::GetParent() const
{
    // Like the other methods here that return a CWnd for a handle, this may give a temporary CWnd,
    // or null when there is no such window.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd *CWnd::GetOwner() const
{
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

CWnd *CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd *CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd *window) const
{
    return window != nullptr && ::IsChild(m_hWnd, window->m_hWnd);
}

void CWnd::SetDlgItemText(int id, LPCWSTR text)
{
    ::SetDlgItemTextW(m_hWnd, id, text != nullptr ? text : L"");
}

int CWnd::GetDlgItemText(int id, CString &text) const
{
    text.Empty();
    // A missing control leaves the text empty and returns 0. Any temporary wrapper made for the
    // item stays in the map until DeleteTempMap.
    if (const HWND item = ::GetDlgItem(m_hWnd, id))
        FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

UINT CWnd::GetDlgItemInt(int id, BOOL *translated, BOOL isSigned) const
{
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::SetWindowText(LPCWSTR text)
{
    ::SetWindowTextW(m_hWnd, text != nullptr ? text : L"");
}

int CWnd::GetWindowText(LPWSTR buffer, int maxCount) const
{
    return ::GetWindowTextW(m_hWnd, buffer, maxCount);
}

void CWnd::GetWindowText(CString &text) const
{
    // GetBuffer(length) leaves room for length characters plus the terminator, hence the length +
    // 1 passed below. ReleaseBuffer(copied) then sets the real length, since the text can change
    // between the two calls. An empty title skips the copy and leaves the string empty.
    const int length = GetWindowTextLength();
    wchar_t *buffer = text.GetBuffer(length);
    const int copied = length > 0 ? ::GetWindowTextW(m_hWnd, buffer, length + 1) : 0;
    text.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

CFont *CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

// A null font sends a null handle, which returns the window to the system font. The redraw flag
// travels in the low word of lParam.
void CWnd::SetFont(CFont *font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->GetSafeHandle() : nullptr),
                   MAKELPARAM(redraw, 0));
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {

BOOL ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    // Serves the style and the extended style alike. It clears remove, then sets add, so a bit
    // named in both ends up set: old 0x10 with remove 0x10 and add 0x10 gives 0x10, so nothing
    // changes and the result is FALSE without a write. SetWindowPos runs only for nonzero
    // swpFlags, with size, move, z-order and activation changes masked out.
    const DWORD old = static_cast<DWORD>(::GetWindowLongW(window, index));
    const DWORD changed = (old & ~remove) | add;
    if (changed == old)
        return FALSE;
    ::SetWindowLongW(window, index, static_cast<LONG>(changed));
    if (swpFlags != 0)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

// A RECT is two POINTs in a row, so mapping two points converts both corners.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    // Converts the corners to a width and height. A null rect moves nothing.
    if (rect != nullptr)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd *insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A null insertAfter sends a null handle, which is HWND_TOP.
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT update, CRgn *region, UINT flags)
{
    // With a null update rect and a null region, the whole client area is redrawn.
    return ::RedrawWindow(m_hWnd, update, region != nullptr ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr,
                          flags);
}

CWnd *CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd *CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd *CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd *CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd *CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CWnd *CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

namespace {

// Bundles the message so that the one LPARAM of EnumChildWindows can carry it.
struct DescendantMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

BOOL CALLBACK SendToChild(HWND window, LPARAM data)
{
    const auto *m = reinterpret_cast<const DescendantMessage *>(data);
    ::SendMessageW(window, m->message, m->wParam, m->lParam);
    // Returning TRUE keeps the enumeration going over every descendant.
    return TRUE;
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    DescendantMessage m{message, wParam, lParam};
    // With deep set, all descendants are reached, since EnumChildWindows also visits children of
    // children. Otherwise only the direct children get the message, walked in z-order.
    if (deep) {
        ::EnumChildWindows(m_hWnd, SendToChild, reinterpret_cast<LPARAM>(&m));
        return;
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, message, wParam, lParam);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type)
{
    // Unlike AfxMessageBox, the owner here is this window and no icon is added for the caller.
    return ::MessageBoxW(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}

void CWnd::DoDataExchange(CDataExchange * /*dx*/) {}

CDC *CWnd::GetDC()
{
    // The DC must be given back with ReleaseDC on this same window. The CDC returned comes from
    // CDC::FromHandle.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC *CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC *dc)
{
    // A null dc returns 0, the value the API also uses for failure.
    if (dc == nullptr)
        return 0;
    return ::ReleaseDC(m_hWnd, dc->GetSafeHdc());
}
