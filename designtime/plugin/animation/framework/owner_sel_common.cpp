// What the pickers share: scale factors, palettes, colour names, the button
// frame, the pipette cursor, the buttons' mouse and keys, and the
// drop-downs' window.
#include "owner_sel.h"

#include <cmath>
#include <vector>

#include "dialog_helpers.h"
#include "string_table.h"

namespace ownersel {
namespace {

// Supplies what every picker shares: DPI scale factors with truncating scalers, the Standard, Gray
// and Common palettes, localized names for the Standard cells, shared pens, the geometry and
// painting of a field with a drop-arrow button, and a pipette cursor built from two 16-by-16
// masks. COwnerSelButton turns a press followed by a release inside its client area into
// OnReleasedInside, and the Down key into OpenDropDown; the derived buttons define both.
// COwnerSelDropDown creates the drop-down either as a popup or as a child window. It destroys the
// window through Close, which runs once per opening and also runs when the window loses the focus.
const COLORREF kStandard[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// String ids of the Standard cells' names, in cell order.
const int kStandardNameIds[16] = {10000, 10004, 10008, 10012, 10001, 10005, 10009, 10013,
                                  10002, 10006, 10010, 10014, 10003, 10007, 10011, 10015};

// Holds the display name of each Standard cell, indexed by cell; the id table gives each cell its
// string.
struct ColorNames {
    CString names[16];
    ColorNames()
    {
        for (int i = 0; i < 16; ++i)
            names[i] = FrameworkText(kStandardNameIds[i]);
    }
};

// Read when the plug-in is loaded, in the user-interface language of then.
const ColorNames g_colorNames;

} // namespace

double ButtonScale()
{
    // Buttons and the pipette use the unrounded DPI factor, unlike ListScale.
    return GetDpiScale();
}

double ListScale()
{
    // Rounds the DPI factor down to a tenth, so 1.25 gives 12.5, floored to 12, which is 1.2. The
    // 1e-9 keeps a product that lands a hair under a whole tenth through floating-point error from
    // losing a further tenth.
    return std::floor(GetDpiScale() * 10.0 + 1e-9) / 10.0;
}

int Scaled(double v, double scale)
{
    // Truncates toward zero rather than rounding: 45 at 1.25 gives 56, and -13 at 1.5 gives -19.
    return static_cast<int>(v * scale);
}

CRect Scaled(const RECT &r, double scale)
{
    return CRect(Scaled(r.left, scale), Scaled(r.top, scale), Scaled(r.right, scale), Scaled(r.bottom, scale));
}

COLORREF StandardColor(int cell)
{
    // An out-of-range cell yields black instead of reading past the table.
    return cell >= 0 && cell < 16 ? kStandard[cell] : 0;
}

COLORREF GrayColor(int cell)
{
    // Cell 0 and below are white, and each further cell is 16 levels darker. Cell 5 is 240 - 80 =
    // 160, cell 15 is black, and higher cells stay black.
    if (cell <= 0)
        return RGB(255, 255, 255);
    const int level = 240 - 16 * (cell > 15 ? 15 : cell);
    return RGB(level, level, level);
}

COLORREF CommonColor(int number)
{
    // Maps 0 to 215 onto a 6x6x6 cube in steps of 51, so each channel is one of 0, 51, ..., 255.
    // Number 43 gives 43/36 = 1, (43/6)%6 = 1 and 43%6 = 1, which is RGB(51, 51, 51). Red changes
    // slowest.
    return RGB(51 * (number / 36), 51 * ((number / 6) % 6), 51 * (number % 6));
}

const CString &StandardColorName(int cell)
{
    // An out-of-range cell falls back to the name of cell 0.
    return g_colorNames.names[cell >= 0 && cell < 16 ? cell : 0];
}

CPen &BlackPen()
{
    return SharedBlackPen();
}
CPen &ShadowPen()
{
    return SharedShadowPen();
}
CPen &WhitePen()
{
    return SharedWhitePen();
}

CRect DropButtonRect(const CRect &client)
{
    // Sits inside the 2-pixel sunken border at the right edge. For a client of (0,0,100,24), h is
    // 20 and the result is (82,2,98,22), 16 wide and 20 high.
    const int h = client.Height() - 4;
    return CRect(client.right - h + 2, client.top + 2, client.right - 2, client.bottom - 2);
}

CRect FieldRect(const CRect &client)
{
    // For that same client the field shrinks to (3,3,97,21), stops one pixel left of the drop
    // button at 81, and ends as (5,5,79,19) after the inner margin.
    CRect field = client;
    field.DeflateRect(3, 3);
    field.right = DropButtonRect(client).left - 1;
    field.DeflateRect(2, 2);
    return field;
}

void PaintButtonFrame(CDC &dc, const CRect &client, COLORREF arrow)
{
    const double f = ButtonScale();
    // Painting runs in order: the white face, the sunken outer edge, the drop button's face and
    // raised edge, then the arrow, so each step covers the ones before it.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CRect edge = client;
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    CRect drop = DropButtonRect(client);
    dc.FillSolidRect(&drop, kOwnerSelNoColor);
    CRect raised = drop;
    dc.DrawEdge(&raised, EDGE_RAISED, BF_RECT);
    const int cx = (drop.left + drop.right) / 2;
    // The tip sits 10 scaled pixels above the button's bottom and the base 4 further up, which
    // gives a downward triangle 8 scaled pixels wide.
    const int tipY = drop.bottom - Scaled(10, f);
    const POINT arrowPoints[3] = {
        {cx, tipY}, {cx - Scaled(4, f), tipY - Scaled(4, f)}, {cx + Scaled(4, f), tipY - Scaled(4, f)}};
    CBrush brush(arrow);
    CPen pen(PS_SOLID, 1, arrow);
    // The previous brush and pen are selected back before the local GDI objects are destroyed at
    // the end of the function.
    CBrush *oldBrush = dc.SelectObject(&brush);
    CPen *oldPen = dc.SelectObject(&pen);
    dc.Polygon(arrowPoints, 3);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// These are the AND and XOR masks of a 16-by-16 image, two bytes per row, and they are copied into
// the top-left corner of the system cursor size.
const BYTE kPipetteAnd[32] = {0xff, 0xf1, 0xff, 0xe0, 0xff, 0xc0, 0xff, 0x00, 0xff, 0x81, 0xff,
                              0x03, 0xfe, 0x07, 0xfc, 0x17, 0xf8, 0x3f, 0xf0, 0x7f, 0xe0, 0xff,
                              0xc1, 0xff, 0x83, 0xff, 0x87, 0xff, 0x0f, 0xff, 0x3f, 0xff};
const BYTE kPipetteXor[32] = {0x00, 0x00, 0x00, 0x0c, 0x00, 0x08, 0x00, 0x10, 0x00, 0x00, 0x00,
                              0x40, 0x00, 0xe0, 0x01, 0xc0, 0x03, 0x80, 0x07, 0x00, 0x0e, 0x00,
                              0x1c, 0x00, 0x38, 0x00, 0x30, 0x00, 0x40, 0x00, 0x00, 0x00};

HCURSOR CreatePipetteCursor()
{
    const int cx = ::GetSystemMetrics(SM_CXCURSOR);
    const int cy = ::GetSystemMetrics(SM_CYCURSOR);
    // A system size below 16 could not hold the masks, and sizes above 99 are refused too; either
    // way the caller gets no cursor.
    if (cx < 16 || cx > 99 || cy < 16 || cy > 99)
        return nullptr;
    // Each mask row is padded to whole 16-bit words, as CreateCursor expects. A width of 32 gives
    // 4 bytes, and a width of 20 gives (35/16)*2 = 4.
    const int rowBytes = (cx + 15) / 16 * 2;
    // Outside the copied masks, AND bits of 1 with XOR bits of 0 leave the screen unchanged, so
    // the extra area is transparent.
    std::vector<BYTE> andPlane(static_cast<size_t>(rowBytes * cy), 0xff);
    std::vector<BYTE> xorPlane(static_cast<size_t>(rowBytes * cy), 0x00);
    for (int row = 0; row < 16; ++row) {
        for (int b = 0; b < 2; ++b) {
            andPlane[static_cast<size_t>(row * rowBytes + b)] = kPipetteAnd[row * 2 + b];
            xorPlane[static_cast<size_t>(row * rowBytes + b)] = kPipetteXor[row * 2 + b];
        }
    }
    // The hot spot is at x 0, y 15, the bottom-left pixel of the 16-by-16 image.
    const HCURSOR cursor = ::CreateCursor(AfxGetInstanceHandle(), 0, 15, cx, cy, andPlane.data(), xorPlane.data());
    if (cursor == nullptr)
        return nullptr;
    const double f = ButtonScale();
    // LR_COPYDELETEORG destroys the unscaled cursor only when the copy succeeds. On failure the
    // original is still valid and is returned unscaled.
    const HANDLE scaled = ::CopyImage(cursor, IMAGE_CURSOR, Scaled(cx, f), Scaled(cy, f), LR_COPYDELETEORG);
    if (scaled == nullptr)
        return cursor;
    return static_cast<HCURSOR>(scaled);
}

} // namespace ownersel

BEGIN_MESSAGE_MAP(COwnerSelButton, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void COwnerSelButton::PaintFocus(CDC &dc, const CRect &field) const
{
    // Only the focused button draws the dotted rectangle, 2 pixels outside the field.
    if (::GetFocus() != m_hWnd)
        return;
    CRect focus = field;
    focus.InflateRect(2, 2);
    dc.DrawFocusRect(&focus);
}

void COwnerSelButton::OnLButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    // Capturing makes the release reach this button even after the pointer has left it.
    SetFocus();
    SetCapture();
}

void COwnerSelButton::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    // A release with no earlier press here, or after the capture was taken away, does nothing.
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    // Releasing outside the client area cancels the click.
    if (client.PtInRect(point))
        OnReleasedInside();
}

void COwnerSelButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_DOWN) {
        OpenDropDown();
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void COwnerSelButton::OnSetFocus(CWnd * /*oldWnd*/)
{
    // Repaints so that the derived OnPaint runs again and its PaintFocus call sees the new focus.
    Invalidate();
}

// The Down key opens the drop-down instead of moving the focus.
UINT COwnerSelButton::OnGetDlgCode()
{
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

BEGIN_MESSAGE_MAP(COwnerSelDropDown, CControlBar)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL COwnerSelDropDown::OpenPopup(CWnd *owner, CPoint topLeft, CSize size)
{
    // Clearing m_closing lets the same object be opened again after an earlier Close.
    m_closing = false;
    // As a popup, the window is placed in screen coordinates and owned by owner's window.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_POPUP | WS_VISIBLE, topLeft.x, topLeft.y, size.cx,
                    size.cy, owner != nullptr ? owner->m_hWnd : nullptr, nullptr);
}

BOOL COwnerSelDropDown::OpenChild(CWnd *parent, const CRect &rect)
{
    m_closing = false;
    // As a child, rect is in the parent's client coordinates.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, rect, parent, 0);
}

void COwnerSelDropDown::Close()
{
    // DestroyWindow takes the focus away, which sends WM_KILLFOCUS and calls Close again; the flag
    // stops that second pass.
    if (m_closing)
        return;
    m_closing = true;
    // The capture is released only if this window still holds it, which leaves another window's
    // capture alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    DestroyWindow();
}

void COwnerSelDropDown::OnKillFocus(CWnd * /*newWnd*/)
{
    Close();
}
