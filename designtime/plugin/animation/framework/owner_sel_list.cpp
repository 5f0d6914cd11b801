// COwnerSelList: the colour drop-down. It holds the capture while open; the
// chosen colour is read from the screen under the pointer.
#include "owner_sel.h"

#include <afxdlgs.h>

#include "string_table.h"

using namespace ownersel;

namespace {

// Implements the colour drop-down: a popup with three palette pages, an Esc button, up to two
// lower buttons, a pin, and a preview of the current colour with its hex value. Prepare sets the
// colour, kind and owner, and Open creates the popup. From then on the mouse handlers move the
// selected cell and sample m_color from the screen pixel under the pointer. A release either calls
// Commit, which posts WM_OWNERSEL_CHANGED and WM_OWNERSEL_CLOSED to the owner, or calls
// CloseWithoutChange. While the pin is on, moving outside the window keeps sampling the screen.
// The layout is defined at 96 pixels per inch and scaled by ListScale.
constexpr COLORREF kFace = 0xC8D0D4;

// Item rectangles at 96 pixels per inch.
const RECT kItems[8] = {
    {1, 20, 180, 165}, // palette
    {140, 144, 178, 164}, // Esc
    {1, 1, 60, 20}, // Standard
    {60, 1, 120, 20}, // Common
    {120, 1, 180, 20}, // Gray
    {2, 168, 90, 188}, // first lower button
    {95, 168, 178, 188}, // second lower button
    {123, 144, 140, 164}, // pin
};

int TabTextId(int page)
{
    static const int ids[3] = {IDS_FW_STANDARD, IDS_FW_COMMON, IDS_FW_GRAY};
    // page must be 0, 1 or 2, since no bounds check is made.
    return ids[page];
}

} // namespace

BEGIN_MESSAGE_MAP(COwnerSelList, COwnerSelDropDown)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

COwnerSelList::COwnerSelList()
{
    // Item and cell rectangles are scaled once, when the object is constructed.
    const double s = ListScale();
    for (int i = 0; i < 8; ++i)
        m_items[i] = Scaled(kItems[i], s);
    for (int cell = 0; cell < 16; ++cell) {
        const int c = cell % 4, r = cell / 4;
        // Builds a 4-by-4 grid of 45-by-30 cells starting below the tabs at y 20. Right and bottom
        // stop one pixel short, so the grid lines from PaintPalette fall outside every cell. At
        // scale 1, cell 5 is (45,50,89,79).
        m_cells[cell] = Scaled(RECT{45 * c, 30 * r + 20, 45 * c + 45 - 1, 30 * r + 50 - 1}, s);
    }
    // A negative height requests that character height, 13 pixels at 96 dpi. The face name comes
    // from the string table and is cut to fit lfFaceName.
    m_logFont.lfHeight = Scaled(-13, s);
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = GB2312_CHARSET;
    m_logFont.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    wcsncpy_s(m_logFont.lfFaceName, FrameworkText(IDS_FW_FACE_NAME), _TRUNCATE);
}

CSize COwnerSelList::WindowSize()
{
    const double s = ListScale();
    return CSize(Scaled(180, s), Scaled(190, s));
}

void COwnerSelList::Prepare(COLORREF color, int hasColor, int kind, COwnerSelColor *owner)
{
    // m_colorAtOpening keeps the starting colour. Hover, press and pin state are reset, while the
    // page and the selected cell stay as they were.
    m_color = m_colorAtOpening = color;
    m_hasColor = hasColor;
    m_kind = kind;
    m_owner = owner;
    m_hover = -1;
    m_pressedInside = FALSE;
    m_pinned = FALSE;
}

BOOL COwnerSelList::Open(CWnd *owner, CPoint topLeft)
{
    return OpenPopup(owner, topLeft, WindowSize());
}

CRect COwnerSelList::ItemRect(int item) const
{
    // An out-of-range index yields an empty rectangle.
    return item >= 0 && item < 8 ? m_items[item] : CRect();
}

CRect COwnerSelList::CellRect(int cell) const
{
    return cell >= 0 && cell < 16 ? m_cells[cell] : CRect();
}

int COwnerSelList::ItemAt(CPoint point) const
{
    // The palette lies under Esc, the pin and the preview: test it last.
    for (int item = 1; item < kItemCount; ++item) {
        // The second lower button is hidden for OWNERSEL_PLAIN, so it must not be hit.
        if (item == kItemSecondButton && m_kind == OWNERSEL_PLAIN)
            continue;
        if (m_items[item].PtInRect(point))
            return item;
    }
    return m_items[kItemPalette].PtInRect(point) ? kItemPalette : -1;
}

bool COwnerSelList::InPaletteStrip(CPoint point) const
{
    const double s = ListScale();
    CRect client(0, 0, WindowSize().cx, WindowSize().cy);
    // The strip is the band between the tabs at y 20 and the lower area at y 140, across the whole
    // window width.
    return point.x >= client.left && point.x < client.right && point.y >= Scaled(20, s) && point.y < Scaled(140, s);
}

int COwnerSelList::CellAt(CPoint point) const
{
    if (!InPaletteStrip(point))
        return -1;
    // The Standard and Gray pages hit-test the 16 cell rectangles.
    if (m_page != kPageCommon) {
        for (int cell = 0; cell < 16; ++cell)
            if (m_cells[cell].PtInRect(point))
                return cell;
        return -1;
    }
    const int c = Scaled(10, ListScale());
    const int row = point.y / c;
    // On the Common page, cells are c pixels square, with c being 10 scaled. Rows 0 and 1 lie
    // under the tabs, and the last pixel of each row and column is a grid line, so all of these
    // give -1. The index is row * 18 + column, with the column capped at 17: at scale 1, (35,47)
    // gives row 4, column 3, cell 75. The index only locates the cell; the colour itself comes
    // from the screen.
    if (row < 2 || point.x % c == c - 1 || point.y % c == c - 1)
        return -1;
    const int column = point.x / c > 17 ? 17 : point.x / c;
    return row * 18 + column;
}

CRect COwnerSelList::SelectedCellRect() const
{
    if (m_page != kPageCommon)
        return CellRect(m_selected > 15 ? 0 : m_selected);
    const int c = Scaled(10, ListScale());
    const int column = m_selected % 18, row = m_selected / 18;
    // Reverses CellAt on the Common page: cell 75 gives column 3 and row 4, which is (30,40,39,49)
    // at scale 1.
    return CRect(column * c, row * c, column * c + c - 1, row * c + c - 1);
}

bool COwnerSelList::IsOtherItem(int item) const
{
    // The Other button is the first lower button for OWNERSEL_PLAIN and the second for the other
    // kinds. PaintItems labels the buttons the same way.
    return m_kind == OWNERSEL_PLAIN ? item == kItemFirstButton : item == kItemSecondButton;
}

void COwnerSelList::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Nothing is posted once the owner's window is gone.
    if (m_owner != nullptr && m_owner->m_hWnd != nullptr)
        m_owner->PostMessage(message, wParam, lParam);
}

void COwnerSelList::RedrawItem(int item)
{
    if (item >= 0 && item < kItemCount && m_hWnd != nullptr)
        InvalidateRect(&m_items[item], FALSE);
}

void COwnerSelList::SetHover(int item)
{
    // Repaints only the old and new hovered items, and nothing when the hover is unchanged.
    if (item == m_hover)
        return;
    RedrawItem(m_hover);
    m_hover = item;
    RedrawItem(m_hover);
}

BOOL COwnerSelList::OnEraseBkgnd(CDC * /*dc*/)
{
    // Returning TRUE without painting leaves all drawing to OnPaint.
    return TRUE;
}

void COwnerSelList::PaintPalette(CDC &dc)
{
    const double s = ListScale();
    // Fills the face colour behind the tabs and behind the preview text.
    dc.FillSolidRect(Scaled(RECT{1, 1, 179, 20}, s), kFace);
    dc.FillSolidRect(Scaled(RECT{41, 140, 143, 163}, s), kFace);
    CPen *oldPen = dc.SelectObject(&BlackPen());
    if (m_page == kPageCommon) {
        const int c = Scaled(10, s);
        for (int k = 0; k < 216; ++k) {
            // The 216 Common swatches form two blocks of 108, each 18 columns by 6 rows, filled
            // column by column. k = 115 gives block 1, column 1, row 1, drawn at (10, 90) at scale
            // 1.
            const int block = k / 108, column = (k % 108) / 6, row = k % 6;
            const int x = column * c, y = Scaled(20, s) + block * 6 * c + row * c;
            dc.FillSolidRect(x, y, c, c, CommonColor(k));
        }
        // Grid lines go on the last pixel of each column and row, which are the pixels CellAt
        // refuses.
        for (int k = 1; k <= 17; ++k) {
            dc.MoveTo(k * c - 1, Scaled(20, s));
            dc.LineTo(k * c - 1, Scaled(140, s));
        }
        for (int k = 1; k <= 12; ++k) {
            dc.MoveTo(0, k * c + Scaled(20, s) - 1);
            dc.LineTo(Scaled(180, s), k * c + Scaled(20, s) - 1);
        }
    } else {
        for (int cell = 0; cell < 16; ++cell) {
            const int col = cell % 4, row = cell / 4;
            // Unlike m_cells, these fills cover the full 45-by-30 cell, so the grid lines drawn
            // next overwrite each cell's last pixel.
            const CRect r = Scaled(RECT{45 * col, 30 * row + 20, 45 * col + 45, 30 * row + 50}, s);
            dc.FillSolidRect(&r, m_page == kPageStandard ? StandardColor(cell) : GrayColor(cell));
        }
        for (int k = 1; k <= 4; ++k) {
            dc.MoveTo(Scaled(45 * k, s) - 1, Scaled(20, s));
            dc.LineTo(Scaled(45 * k, s) - 1, Scaled(140, s));
        }
        for (int k = 0; k <= 4; ++k) {
            dc.MoveTo(0, Scaled(30 * k + 20, s) - 1);
            dc.LineTo(Scaled(180, s), Scaled(30 * k + 20, s) - 1);
        }
    }
    dc.SelectObject(oldPen);
    // Clears the lower area before PaintItems and PaintPreview draw into it, so OnPaint must keep
    // this call order.
    dc.FillSolidRect(Scaled(RECT{0, 140, 201, 200}, s), kFace);
    if (m_selected >= 0) {
        CRect cell = SelectedCellRect();
        // The raised edge is drawn one pixel inside the selected cell.
        cell.DeflateRect(1, 1);
        dc.DrawEdge(&cell, EDGE_RAISED, BF_RECT);
    }
}

void COwnerSelList::PaintItems(CDC &dc)
{
    const double s = ListScale();
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    CFont *oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int page = 0; page < 3; ++page) {
        CRect r = m_items[kItemFirstTab + page];
        // The current page's tab is drawn with a bump edge and the other tabs raised.
        dc.DrawEdge(&r, page == m_page ? EDGE_BUMP : EDGE_RAISED, BF_RECT);
        dc.DrawText(FrameworkText(TabTextId(page)), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    CRect esc = m_items[kItemEsc];
    dc.DrawEdge(&esc, m_hover == kItemEsc ? EDGE_BUMP : EDGE_RAISED, BF_RECT);
    dc.DrawText(FrameworkText(IDS_FW_ESC), &esc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // For the fill and border kinds, the first lower button gets its own "no" label. For
    // OWNERSEL_PLAIN it reads Other, since it is the only lower button.
    const int firstText = m_kind == OWNERSEL_FILL     ? IDS_FW_NO_FILL
                          : m_kind == OWNERSEL_BORDER ? IDS_FW_NO_BORDER
                                                      : IDS_FW_OTHER;
    for (int item = kItemFirstButton; item <= kItemSecondButton; ++item) {
        if (item == kItemSecondButton && m_kind == OWNERSEL_PLAIN)
            continue;
        CRect r = m_items[item];
        dc.DrawEdge(&r, m_hover == item ? EDGE_BUMP : EDGE_RAISED, BF_RECT);
        dc.DrawText(FrameworkText(item == kItemFirstButton ? firstText : IDS_FW_OTHER), &r,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);

    CFont pinFont;
    // A separate font, 20 high and 17 wide, draws the one-character pin glyph. The pin looks
    // pressed while it is pinned or hovered.
    pinFont.CreateFont(Scaled(20, s), 17, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    oldFont = dc.SelectObject(&pinFont);
    CRect pin = m_items[kItemPin];
    dc.DrawEdge(&pin, (m_pinned || m_hover == kItemPin) ? EDGE_BUMP : EDGE_RAISED, BF_RECT);
    dc.DrawText(L"\u270E", 1, &pin, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(oldFont);
}

void COwnerSelList::PaintPreview(CDC &dc)
{
    const double s = ListScale();
    // The swatch gets a one-pixel black frame just outside it, drawn with a hollow brush so the
    // fill stays visible.
    const CRect preview = Scaled(RECT{4, 145, 40, 163}, s);
    dc.FillSolidRect(&preview, m_color);
    CPen *oldPen = dc.SelectObject(&BlackPen());
    CGdiObject *oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(preview.left - 1, preview.top - 1, preview.right + 1, preview.bottom + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);

    CString hex;
    // Writes red, green and blue in that order, two hex digits each: RGB(255,128,0) gives FF8000.
    hex.Format(L"%02X%02X%02X", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
    CString text;
    // On the Standard page with a cell selected, the cell's name comes before the hex digits.
    // Otherwise two spaces pad the text.
    if (m_page == kPageStandard)
        text = m_selected >= 0 && m_selected < 16 ? StandardColorName(m_selected) + hex : hex;
    else
        text = L"  " + hex;
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    CFont *oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(Scaled(42, s), Scaled(m_page == kPageCommon ? 147 : 145, s), text);
    dc.SelectObject(oldFont);
}

void COwnerSelList::OnPaint()
{
    CPaintDC dc(this);
    // Indexes above 15 exist only on the Common page, so on any other page they are reset to cell
    // 0 before painting.
    if (m_page != kPageCommon && m_selected > 15)
        m_selected = 0;
    PaintPalette(dc);
    PaintItems(dc);
    PaintPreview(dc);
    const CSize size = WindowSize();
    // Draws the black border: the top, bottom and left edges, and a right edge in the
    // second-to-last column.
    CPen *oldPen = dc.SelectObject(&BlackPen());
    dc.MoveTo(0, 0);
    dc.LineTo(size.cx, 0);
    dc.MoveTo(0, size.cy - 1);
    dc.LineTo(size.cx, size.cy - 1);
    dc.MoveTo(0, 0);
    dc.LineTo(0, size.cy);
    dc.MoveTo(size.cx - 2, 0);
    dc.LineTo(size.cx - 2, size.cy);
    dc.SelectObject(oldPen);
}

void COwnerSelList::OnMouseMove(UINT /*flags*/, CPoint point)
{
    // m_lastPoint keeps the latest client position. While the colour dialog is open, nothing else
    // changes.
    m_lastPoint = point;
    if (m_hover == kDialogOpen)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    // With the capture held, points outside the window also arrive here, so inside is tested in
    // screen coordinates against the window rectangle.
    const bool inside = window.PtInRect(screen) != FALSE;
    SetHover(inside ? ItemAt(point) : -1);
    // Cells are tracked inside the window always, and outside it only when unpinned. Outside, the
    // lookup yields -1, which clears the selection.
    if (inside || !m_pinned) {
        const int cell = inside ? CellAt(point) : -1;
        if (cell >= 0) {
            if (cell != m_selected) {
                const CRect old = SelectedCellRect();
                m_selected = cell;
                CClientDC screenDc(nullptr);
                // The colour is read from the screen pixel under the pointer, not from the palette
                // tables, so m_color matches what is on screen.
                m_color = screenDc.GetPixel(screen.x, screen.y);
                InvalidateRect(&old, FALSE);
                const CRect now = SelectedCellRect();
                InvalidateRect(&now, FALSE);
                // Besides the old and new cells, the lower area is repainted to update the preview
                // and the hex text.
                InvalidateRect(Scaled(RECT{0, 140, 201, 200}, ListScale()), FALSE);
            }
        } else {
            if (m_selected >= 0) {
                const CRect old = SelectedCellRect();
                m_selected = -1;
                InvalidateRect(&old, FALSE);
            }
            // The owner gets WM_SETCURSOR with lParam 1 whenever the pointer is over no cell.
            PostToOwner(WM_SETCURSOR, 0, 1);
        }
    }
    // When pinned and outside the window, any screen pixel under the pointer becomes m_color. The
    // selection is cleared, and the owner gets WM_SETCURSOR with lParam 0.
    if (m_pinned && !inside) {
        CClientDC screenDc(nullptr);
        m_color = screenDc.GetPixel(screen.x, screen.y);
        m_selected = -1;
        InvalidateRect(Scaled(RECT{0, 140, 201, 200}, ListScale()), FALSE);
        PostToOwner(WM_SETCURSOR, 0, 0);
    }
}

void COwnerSelList::OnLButtonDown(UINT /*flags*/, CPoint point)
{
    // Records that a press reached this window since Prepare; without it, OnLButtonUp ignores the
    // release.
    m_pressedInside = TRUE;
    SetHover(ItemAt(point));
    // The pin toggles on press and keeps the list open.
    if (m_hover == kItemPin) {
        m_pinned = !m_pinned;
        RedrawItem(kItemPin);
        return;
    }
    // A tab press switches the page, drops the selection and repaints the whole window.
    if (m_hover >= kItemFirstTab && m_hover < kItemFirstTab + 3) {
        m_selected = -1;
        const int page = m_hover - kItemFirstTab;
        if (page != m_page) {
            m_page = page;
            InvalidateRect(Scaled(RECT{0, 0, 180, 200}, ListScale()), FALSE);
        }
        return;
    }
    if (IsOtherItem(m_hover)) {
        ChooseOther();
        return;
    }
    // For the fill and border kinds, the first button means no colour. The press only records it,
    // and the following release commits it.
    if (m_hover == kItemFirstButton && m_kind != OWNERSEL_PLAIN) {
        m_color = kOwnerSelNoColor;
        m_hasColor = 0;
        return;
    }
    // Any other press, including one on a cell, marks the colour as set. A press on Esc closes at
    // once, without waiting for the release.
    m_hasColor = 1;
    if (m_hover == kItemEsc)
        CloseWithoutChange();
}

void COwnerSelList::ChooseOther()
{
    // kDialogOpen in m_hover makes the mouse and focus handlers ignore the focus loss and mouse
    // moves caused by the modal dialog.
    m_hover = kDialogOpen;
    CColorDialog dialog(m_color, 0, this);
    const bool chosen = dialog.DoModal() == IDOK;
    // The window may have been destroyed while the dialog ran, and then nothing is posted.
    if (m_hWnd == nullptr)
        return;
    if (chosen) {
        m_color = dialog.GetColor();
        m_hasColor = 1;
        Commit();
    } else {
        CloseWithoutChange();
    }
}

void COwnerSelList::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    if (m_hover == kDialogOpen)
        return;
    const int item = ItemAt(point);
    // Releasing on a tab only repaints, since the page already changed on the press.
    if (item >= kItemFirstTab && item < kItemFirstTab + 3) {
        Invalidate(FALSE);
        return;
    }
    if (!m_pressedInside)
        return;
    // A release on Esc, or on no item while unpinned, closes without change.
    if (item == kItemEsc || (item == -1 && !m_pinned)) {
        CloseWithoutChange();
        return;
    }
    // A release on either lower button commits whatever m_color and m_hasColor hold.
    const bool alwaysCommits = item == kItemFirstButton || item == kItemSecondButton;
    if (!alwaysCommits) {
        // When unpinned, a release outside the palette strip, such as on the preview, leaves the
        // list open. When pinned, only a release on the pin leaves it open, so a pinned release
        // outside the window (item -1) commits the colour sampled in OnMouseMove.
        if (!m_pinned && !InPaletteStrip(point))
            return;
        if (m_pinned && item == kItemPin)
            return;
    }
    Commit();
}

void COwnerSelList::OnRButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    // A right click cancels, and the owner gets WM_OWNERSEL_CANCELLED instead of
    // WM_OWNERSEL_CLOSED.
    PostToOwner(WM_OWNERSEL_CANCELLED, 0, 0);
    Close();
}

void COwnerSelList::OnKillFocus(CWnd * /*newWnd*/)
{
    // Focus moves to the colour dialog while it is open, and Close's own DestroyWindow also takes
    // the focus; neither case may close the list again.
    if (m_hover == kDialogOpen || IsClosing())
        return;
    Close();
}

void COwnerSelList::Commit()
{
    // lParam is m_hasColor plus m_kind times 256: kind 2 with a colour gives 1 + 512 = 513. Both
    // messages are posted, so the owner handles them after this window is destroyed.
    PostToOwner(WM_OWNERSEL_CHANGED, m_color, static_cast<LPARAM>(m_hasColor + m_kind * 256));
    PostToOwner(WM_OWNERSEL_CLOSED, 0, 0);
    Close();
}

void COwnerSelList::CloseWithoutChange()
{
    // Closes first, then posts only WM_OWNERSEL_CLOSED, so the owner receives no new colour.
    Close();
    PostToOwner(WM_OWNERSEL_CLOSED, 0, 0);
}

BOOL COwnerSelList::PreTranslateMessage(MSG *msg)
{
    // A WM_OWNERSEL_SETCOLOR posted to the list replaces both the current colour and the opening
    // colour, then repaints.
    if (msg->hwnd == m_hWnd && msg->message == WM_OWNERSEL_SETCOLOR) {
        m_color = m_colorAtOpening = static_cast<COLORREF>(msg->wParam);
        Invalidate(FALSE);
        return TRUE;
    }
    return COwnerSelDropDown::PreTranslateMessage(msg);
}
