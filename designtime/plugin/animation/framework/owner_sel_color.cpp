// COwnerSelColor: the colour button.
#include "owner_sel.h"

#include <afxdlgs.h>

#include "framework_revision.h"
#include "string_table.h"

using namespace ownersel;

BEGIN_MESSAGE_MAP(COwnerSelColor, COwnerSelButton)
ON_WM_PAINT()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

COwnerSelColor::COwnerSelColor()
{
    // A negative height asks GDI for that character height. With a scale of 1.5, -19.5 truncates
    // to -19.
    m_logFont.lfHeight = Scaled(-13, ButtonScale());
    // The older revision draws the button's text bold.
    m_logFont.lfWeight = ThisFrameworkRevision().textsFromStringTable ? FW_NORMAL : FW_BOLD;
    m_logFont.lfCharSet = GB2312_CHARSET;
    m_logFont.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    wcsncpy_s(m_logFont.lfFaceName, FrameworkText(IDS_FW_FACE_NAME), _TRUNCATE);
    // The cursor may be null; the destructor and OnSetCursor check for that.
    m_pipette = CreatePipetteCursor();
}

COwnerSelColor::~COwnerSelColor()
{
    if (m_pipette != nullptr)
        ::DestroyCursor(m_pipette);
}

void COwnerSelColor::SetColor(COLORREF color, int hasColor, int kind)
{
    m_color = color;
    m_hasColor = hasColor;
    m_kind = kind;
}

void COwnerSelColor::EnableColor(BOOL enable)
{
    // The flag is kept even before the window exists, so the first paint already honours it.
    m_enabled = enable;
    if (m_hWnd == nullptr)
        return;
    EnableWindow(enable);
    Invalidate();
}

void COwnerSelColor::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    PaintButtonFrame(dc, client, m_enabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_GRAYTEXT));
    CRect field = FieldRect(client);
    if (!m_enabled) {
        dc.FillSolidRect(&field, ::GetSysColor(COLOR_GRAYTEXT));
    } else if (m_hasColor == 0) {
        CFont font;
        font.CreateFontIndirect(&m_logFont);
        CFont *old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        const CString text = FrameworkText(m_kind != OWNERSEL_FILL ? IDS_FW_NO_BORDER : IDS_FW_NO_FILL);
        dc.DrawText(text, &field, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The old font is selected back before the local font is destroyed at the end of the
        // block.
        dc.SelectObject(old);
    } else {
        dc.FillSolidRect(&field, m_color);
    }
    PaintFocus(dc, field);
}

void COwnerSelColor::OnReleasedInside()
{
    // The message is posted, so the parent takes it only after the drop-down has opened.
    PostToParent(WM_OWNERSEL_DROPDOWN, static_cast<WPARAM>(m_kind), reinterpret_cast<LPARAM>(this));
    OpenDropDown();
}

BOOL COwnerSelColor::OnSetCursor(CWnd * /*wnd*/, UINT hitTest, UINT /*message*/)
{
    // While the drop-down is open, any hit test other than the client area shows the pipette;
    // every other case shows the arrow.
    const bool pipette = m_dropDownOpen && hitTest != HTCLIENT && m_pipette != nullptr;
    ::SetCursor(pipette ? m_pipette : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void COwnerSelColor::OpenDropDown()
{
    // A window is created only when none is open, and it is placed below the button's bottom-left
    // corner in screen coordinates, owned by the button's grandparent.
    if (!m_dropDownOpen && m_list.m_hWnd == nullptr) {
        m_list.Prepare(m_color, m_hasColor, m_kind, this);
        CRect rect;
        GetWindowRect(&rect);
        CWnd *parent = GetParent();
        CWnd *owner = parent != nullptr ? parent->GetParent() : nullptr;
        m_list.Open(owner, CPoint(rect.left, rect.bottom));
    }
    // If Open failed, the flag stays FALSE and a later press tries again.
    if (m_list.m_hWnd == nullptr)
        return;
    m_list.PostMessage(WM_OWNERSEL_SETCOLOR, m_color, 0);
    m_list.ShowWindow(SW_SHOW);
    // Focus and capture go to the drop-down so that it gets the keys and every click, even outside
    // it.
    m_list.SetFocus();
    m_list.SetCapture();
    m_dropDownOpen = TRUE;
}

void COwnerSelColor::DropDownEnded()
{
    SetFocus();
    m_dropDownOpen = FALSE;
}

void COwnerSelColor::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (const HWND parent = ::GetParent(m_hWnd))
        ::PostMessageW(parent, message, wParam, lParam);
}

void COwnerSelColor::PickColor()
{
    // The dialog starts at black; m_hasColor is not changed by a pick.
    CColorDialog dialog(RGB(0, 0, 0), 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_color = dialog.GetColor();
    PostToParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
    Invalidate();
}

BOOL COwnerSelColor::PreTranslateMessage(MSG *msg)
{
    if (msg->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(msg);
    switch (msg->message) {
    // wParam carries the colour, and the low byte of lParam carries the has-colour flag.
    case WM_OWNERSEL_CHANGED:
        Invalidate();
        m_color = static_cast<COLORREF>(msg->wParam);
        m_hasColor = LOBYTE(msg->lParam);
        PostToParent(WM_OWNERSEL_CHANGED, static_cast<WPARAM>(m_kind), reinterpret_cast<LPARAM>(this));
        DropDownEnded();
        return TRUE;
    case WM_OWNERSEL_CANCELLED:
        Invalidate();
        // The parent gets a changed message with both parameters 0 instead of the kind and the
        // button, and the button keeps its colour.
        PostToParent(WM_OWNERSEL_CHANGED, 0, 0);
        DropDownEnded();
        return TRUE;
    case WM_OWNERSEL_CLOSED:
        PostToParent(WM_OWNERSEL_CLOSEUP, static_cast<WPARAM>(m_kind), reinterpret_cast<LPARAM>(this));
        DropDownEnded();
        return TRUE;
    case WM_OWNERSEL_PICKCOLOR: PickColor(); return TRUE;
    default: return CWnd::PreTranslateMessage(msg);
    }
}
