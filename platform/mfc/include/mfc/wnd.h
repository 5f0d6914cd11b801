#pragma once
// CWnd: a window handle with MFC's handle map and message handling. A CWnd
// that attached a window is its permanent wrapper: FromHandle and
// FromHandlePermanent answer it, and its destructor destroys a window it
// still holds (Detach first to keep the window). FromHandle on any other
// window gives a temporary wrapper, the same one for each handle until
// DeleteTempMap; temporaries never destroy their window.
//
// A window made by CreateEx, or taken over by SubclassWindow or
// SubclassDlgItem, runs through the CWnd: its messages go to WindowProc,
// which offers them to the message map and otherwise to DefWindowProc (the
// window's own procedure from before the subclassing). When the window is
// destroyed the CWnd lets go of it and PostNcDestroy runs.
#include "../atltypes.h"
#include "dc.h"
#include "gdi.h"
#include "msgmap.h"

class CDataExchange;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    static CWnd *FromHandle(HWND window);
    static CWnd *FromHandlePermanent(HWND window);
    static void DeleteTempMap();

    // FALSE when this CWnd already holds a window, the handle is null or not
    // a window, or another CWnd holds it.
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL DestroyWindow();

    // Creation and subclassing. CreateEx makes a window of any class and
    // routes its messages through this CWnd from its first message on.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT &rect, CWnd *parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT &rect, CWnd *parent, UINT id);
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd *parent);
    HWND UnsubclassWindow();

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A control's notification to its parent (WM_COMMAND, WM_DRAWITEM,
    // WM_MEASUREITEM), offered to the control's own CWnd first; TRUE keeps it
    // from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
    // Offered every message of a modal loop before it is dispatched, from the
    // message's window up through its parents; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG *msg);
    // The message being handled, given to DefWindowProc.
    LRESULT Default();
    // After the window is gone (WM_NCDESTROY); the CWnd no longer holds it.
    virtual void PostNcDestroy() {}

    // Data exchange between the controls and the members.
    virtual void DoDataExchange(CDataExchange *dx);
    // FALSE when a field failed (the failing routine told the user).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    CWnd *GetParent() const;
    CWnd *GetOwner() const;
    CWnd *GetTopLevelParent() const;
    CWnd *GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    BOOL IsChild(const CWnd *window) const;

    void SetWindowText(LPCWSTR text);
    int GetWindowText(LPWSTR buffer, int maxCount) const;
    void GetWindowText(CString &text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, CString &text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL *translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // GetFont answers null when the window uses the system font.
    CFont *GetFont() const;
    void SetFont(CFont *font, BOOL redraw = TRUE);

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd *insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT update = nullptr, CRgn *region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // Focus and capture. The static calls answer temporaries for windows
    // without a permanent wrapper.
    CWnd *SetFocus();
    static CWnd *GetFocus();
    CWnd *SetCapture();
    static CWnd *GetCapture();
    static CWnd *WindowFromPoint(POINT point);
    static CWnd *GetActiveWindow();

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    // ::MessageBoxW owned by this window; a null caption gives the
    // application's name (AfxGetAppName).
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

    // A temporary CDC over GetDC; hand it back with ReleaseDC.
    CDC *GetDC();
    CDC *GetWindowDC();
    int ReleaseDC(CDC *dc);

protected:
    // Default handlers of the ON_WM_* entries: the window's default handling.
    afx_msg int OnCreate(LPCREATESTRUCTW createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC *dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd *oldWnd);
    afx_msg void OnKillFocus(CWnd *newWnd);
    afx_msg BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar *bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar *bar);
    afx_msg HBRUSH OnCtlColor(CDC *dc, CWnd *wnd, UINT kind);

    // The window procedure this CWnd took over; null for a window that was
    // not subclassed.
    WNDPROC m_pfnSuper = nullptr;

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct CWndCreateHook;
};

// The window procedure of every window a CWnd runs.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Offers the message to PreTranslateMessage of its window and of each parent
// (or owner) up to and including `stop`; TRUE when one consumed it.
BOOL AfxWalkPreTranslateTree(HWND stop, MSG *msg);

// Registers (once) a window class with DefWindowProcW as its procedure and
// answers its name, which stays valid for the life of the process.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// The owner a modal window should have: the top-level window of `parent`,
// or else of the thread's active window; null when there is none.
HWND AfxGetSafeOwner(CWnd *parent);

// The application's name: the plug-in's (or program's) file name without
// its extension.
LPCWSTR AfxGetAppName();

// A message box owned by the thread's active window, captioned with the
// application's name.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));

// Thrown by a failing data exchange; UpdateData catches it.
class CUserException {};
[[noreturn]] void AfxThrowUserException();
