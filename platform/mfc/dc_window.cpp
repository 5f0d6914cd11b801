// The window DCs: CPaintDC, CClientDC and CWindowDC. When Windows gives no
// DC the object holds none (GetSafeHdc() is null) and draws nothing.
#include "mfc_private.h"

CPaintDC::CPaintDC(CWnd *window) : m_hWnd(window != nullptr ? window->GetSafeHwnd() : nullptr)
{
    if (m_hWnd != nullptr)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC == nullptr)
        return;
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd *window) : m_hWnd(window != nullptr ? window->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd *window) : m_hWnd(window != nullptr ? window->GetSafeHwnd() : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
