// The window procedure of CWnd-run windows: creation through a CBT hook,
// subclassing, message-map dispatch, default handling and the
// PreTranslateMessage walk.
#include "mfc_private.h"

namespace {

// The message being handled on this thread, for CWnd::Default.
thread_local MSG t_currentMessage{};

// The CWnd that the next window created on this thread belongs to.
thread_local CWnd *t_pendingCreate = nullptr;
// Handle of the CBT hook for the create in progress on this thread. Filter passes it to
// CallNextHookEx.
thread_local HHOOK t_createHook = nullptr;

// Returns the previous procedure, which callers keep in m_pfnSuper so they can chain to it.
WNDPROC SetProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

} // namespace

// Attaches the pending CWnd to the first window created while the hook is in.
struct CWndCreateHook {
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam)
    {
        // HCBT_CREATEWND arrives before the new window gets WM_NCCREATE, so attaching and
        // subclassing here lets the CWnd see the window's first messages. The pending pointer is
        // cleared first, so windows created afterwards, such as children made during WM_CREATE,
        // are not caught.
        if (code == HCBT_CREATEWND && t_pendingCreate != nullptr) {
            CWnd *wnd = t_pendingCreate;
            t_pendingCreate = nullptr;
            const HWND window = reinterpret_cast<HWND>(wParam);
            // If Attach fails, the window runs with its class procedure and the CWnd stays empty.
            // CreateEx then returns FALSE, because m_hWnd does not match the new window.
            if (wnd->Attach(window))
                wnd->m_pfnSuper = SetProcedure(window, AfxWndProc);
        }
        return ::CallNextHookEx(t_createHook, code, wParam, lParam);
    }

    // Saving the outer hook handle lets creates nest: a CWnd created from another create's
    // handlers installs its own hook and restores the outer one when done.
    explicit CWndCreateHook(CWnd *wnd)
    {
        t_pendingCreate = wnd;
        m_previous = t_createHook;
        t_createHook = ::SetWindowsHookExW(WH_CBT, Filter, nullptr, ::GetCurrentThreadId());
    }
    ~CWndCreateHook()
    {
        // Clearing the pending CWnd also covers a create that ended before any HCBT_CREATEWND, so
        // no pointer to it outlives the create.
        t_pendingCreate = nullptr;
        if (t_createHook != nullptr)
            ::UnhookWindowsHookEx(t_createHook);
        t_createHook = m_previous;
    }
    CWndCreateHook(const CWndCreateHook &) = delete;
    CWndCreateHook &operator=(const CWndCreateHook &) = delete;

    HHOOK m_previous;
};

namespace qovi_mfc {

// The hook is in place exactly while create runs, and the destructor removes it even if create
// throws.
HWND CreateThrough(CWnd *wnd, const std::function<HWND()> &create)
{
    CWndCreateHook hook(wnd);
    return create();
}

} // namespace qovi_mfc

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window that has no permanent CWnd go to DefWindowProcW.
    CWnd *wnd = CWnd::FromHandlePermanent(window);
    if (wnd == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The current message is saved and restored around the call so that Default works with nested
    // sends: after a handler sends another message to any CWnd, its own message is back in place.
    const MSG saved = t_currentMessage;
    t_currentMessage = MSG{window, message, wParam, lParam, 0, {}};
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    t_currentMessage = saved;
    // The map is checked again because the handler may have detached this CWnd. The procedure is
    // handed back only while AfxWndProc is still installed, so a subclass added later is not cut
    // off. PostNcDestroy comes last, after Detach.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == wnd) {
        // The window is gone: give back its procedure and let the CWnd go.
        if (wnd->m_pfnSuper != nullptr &&
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == AfxWndProc)
            SetProcedure(window, wnd->m_pfnSuper);
        wnd->m_pfnSuper = nullptr;
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    return result;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd != nullptr)
        return FALSE;
    const HWND window = qovi_mfc::CreateThrough(this, [&] {
        return ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu,
                                 AfxGetInstanceHandle(), param);
    });
    // Detach then clears the stale handle and its map entry, so the CWnd can be used for another
    // create.
    if (window == nullptr) {
        // A window refused in WM_NCCREATE/WM_CREATE is already destroyed.
        if (m_hWnd != nullptr && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    // Succeeds only if the hook attached this CWnd to the very window that was created.
    return m_hWnd == window;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT &rect, CWnd *parent,
                    UINT id, LPVOID param)
{
    // The control id travels in the HMENU parameter, as CreateWindowEx expects for child windows.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT &rect, CWnd *parent, UINT id)
{
    // WS_CHILD is always added, so a parent window is needed.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    // Attach comes first, so the map entry exists before AfxWndProc gets any message for the
    // window.
    m_pfnSuper = SetProcedure(window, AfxWndProc);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd *parent)
{
    if (parent == nullptr)
        return FALSE;
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    // Reverses SubclassWindow: the procedure goes back first, then the map entry is dropped, and
    // the handle is returned.
    if (m_hWnd != nullptr && m_pfnSuper != nullptr)
        SetProcedure(m_hWnd, m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // FALSE from OnWndMsg means no handler took the message, so it goes to the saved procedure or
    // DefWindowProcW.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

namespace {

// The control a notification comes from, when a CWnd runs it.
CWnd *NotifyingChild(const CWnd *parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND carries the control's handle in lParam, WM_DRAWITEM carries it in the struct's
    // hwndItem, and WM_MEASUREITEM carries only an id in wParam, looked up among this window's
    // children (0 there means a menu). A menu or accelerator WM_COMMAND has lParam 0 and so yields
    // no child. A control equal to the parent, or one without a permanent CWnd, gives null.
    HWND child = nullptr;
    if (message == WM_COMMAND)
        child = reinterpret_cast<HWND>(lParam);
    else if (message == WM_DRAWITEM && lParam != 0)
        child = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem;
    else if (message == WM_MEASUREITEM && wParam != 0)
        child = ::GetDlgItem(parent->m_hWnd, static_cast<int>(wParam));
    return child != nullptr && child != parent->m_hWnd ? CWnd::FromHandlePermanent(child) : nullptr;
}

} // namespace

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT *)
{
    return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    // The control gets the first chance at its own notification, and when it handles it, the
    // parent's handlers never run.
    if (message == WM_COMMAND || message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        CWnd *child = NotifyingChild(this, message, wParam, lParam);
        if (child != nullptr && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    if (message == WM_COMMAND) {
        // Reports handled, with result 0, only when OnCommand took the command. Otherwise the
        // message goes on to default processing.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    return DispatchMessageMap(message, 0, 0, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // The command id is the low word and the notification code the high word: wParam 0x000003E9
    // gives id 1001 and code 0.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    const NMHDR *header = reinterpret_cast<const NMHDR *>(lParam);
    if (header == nullptr)
        return FALSE;
    return DispatchMessageMap(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Re-sends, with its original parameters, the message AfxWndProc is handling on this thread.
    // Outside any AfxWndProc call the saved message is all zeros, which is WM_NULL.
    return DefWindowProc(t_currentMessage.message, t_currentMessage.wParam, t_currentMessage.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG * /*msg*/)
{
    return FALSE;
}

BOOL AfxWalkPreTranslateTree(HWND stop, MSG *msg)
{
    // Offers the message to each window from the target up through its parents, ending after stop.
    // The first PreTranslateMessage that returns TRUE ends the walk. With stop null, or stop not
    // on the chain, the walk goes on until GetParent returns null.
    for (HWND window = msg->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd *wnd = CWnd::FromHandlePermanent(window);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (window == stop)
            break;
    }
    return FALSE;
}

// Default handlers: what the window would have done without the entry.
int CWnd::OnCreate(LPCREATESTRUCTW)
{
    // Default re-sends the original parameters, so the arguments passed to these handlers are
    // ignored. A handler that wants to change them must call DefWindowProc itself.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC *)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnSetFocus(CWnd *)
{
    Default();
}
void CWnd::OnKillFocus(CWnd *)
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd *, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar *)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar *)
{
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC *, CWnd *, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // The names live in a set that is never freed, and std::set nodes do not move on insert, so
    // every returned pointer stays valid for the process.
    static std::set<std::wstring> *names = new std::set<std::wstring>;
    wchar_t name[96];
    // The name encodes the instance, style, cursor, brush and icon, so equal arguments share one
    // class and different ones get their own. 96 characters leave room for the prefix and five
    // 64-bit values in hex.
    swprintf(name, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void *>(AfxGetInstanceHandle()), classStyle,
             static_cast<void *>(cursor), static_cast<void *>(background), static_cast<void *>(icon));
    const auto known = names->find(name);
    if (known != names->end())
        return known->c_str();
    WNDCLASSW windowClass{};
    windowClass.style = classStyle;
    // The class itself uses DefWindowProcW. CWnd behaviour comes from the CBT hook, which
    // subclasses each window to AfxWndProc at creation.
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    // ERROR_CLASS_ALREADY_EXISTS counts as success, so the name is remembered and returned as if
    // it had just been registered.
    if (::RegisterClassW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return names->insert(name).first->c_str();
}
