// CWnd: the window handle map, attachment and the window operations.
#include "mfc_private.h"

namespace {

using WndMap = qovi_mfc::HandleMap<CWnd, HWND, &CWnd::m_hWnd>;

WndMap& Map() { return qovi_mfc::LeakedInstance<WndMap>(); }

} // namespace

CWnd::~CWnd()
{
    if (m_hWnd != nullptr && Map().Permanent(m_hWnd) == this) DestroyWindow();
    Detach();
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (window == nullptr) return nullptr;
    if (CWnd* owner = Map().Permanent(window)) return owner;
    if (CWnd* temporary = Map().Temporary(window)) return temporary;
    return Map().AddTemporary(window, std::make_unique<CWnd>());
}

CWnd* CWnd::FromHandlePermanent(HWND window) { return window == nullptr ? nullptr : Map().Permanent(window); }

void CWnd::DeleteTempMap() { Map().DeleteTemporaries(); }

BOOL CWnd::Attach(HWND window)
{
    if (m_hWnd != nullptr || window == nullptr || !::IsWindow(window) || Map().IsPermanent(window)) return FALSE;
    m_hWnd = window;
    Map().SetPermanent(window, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window != nullptr) Map().RemovePermanent(window, this);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) return FALSE;
    const BOOL destroyed = ::DestroyWindow(m_hWnd);
    if (destroyed) Detach();
    return destroyed;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text != nullptr ? text : L""); }

int CWnd::GetWindowText(LPWSTR buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }

void CWnd::GetWindowText(CString& text) const
{
    const int length = GetWindowTextLength();
    wchar_t* buffer = text.GetBuffer(length);
    const int copied = length > 0 ? ::GetWindowTextW(m_hWnd, buffer, length + 1) : 0;
    text.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->GetSafeHandle() : nullptr),
                   MAKELPARAM(redraw, 0));
}

void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc)
{
    if (dc == nullptr) return 0;
    return ::ReleaseDC(m_hWnd, dc->GetSafeHdc());
}
