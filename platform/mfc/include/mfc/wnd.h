#pragma once
// CWnd: a window handle with MFC's handle map. A CWnd that attached a window
// is its permanent wrapper: FromHandle and FromHandlePermanent answer it, and
// its destructor destroys a window it still holds (Detach first to keep the
// window). FromHandle on any other window gives a temporary wrapper, the
// same one for each handle until DeleteTempMap; temporaries never destroy
// their window.
//
// The permanent map is where a window procedure finds its CWnd; message
// maps and subclassing build on it. Until then a CWnd learns that its window
// is gone only through its own DestroyWindow.
#include "../atltypes.h"
#include "dc.h"
#include "gdi.h"

class CWnd : public CObject {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    static void DeleteTempMap();

    // FALSE when this CWnd already holds a window, the handle is null or not
    // a window, or another CWnd holds it.
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL DestroyWindow();

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;

    void SetWindowText(LPCWSTR text);
    int GetWindowText(LPWSTR buffer, int maxCount) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // GetFont answers null when the window uses the system font.
    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);

    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable = TRUE);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // A temporary CDC over GetDC; hand it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
};
