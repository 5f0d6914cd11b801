#pragma once
// CControlBar, as far as the framework's drop-down pickers use it: a window
// class whose OnUpdateCmdUI each bar defines.
#include "afxwin.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;

    virtual void OnUpdateCmdUI(CFrameWnd *target, BOOL disableIfNoHandler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }

protected:
    DWORD m_dwStyle = 0;
};
