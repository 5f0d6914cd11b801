// The line button and its drop-down of widths, and the alignment drop-down.
#include "owner_sel.h"

using namespace ownersel;

namespace {

// Implements the line-width picker and the alignment picker on top of the shared button and
// drop-down classes. COwnerSelLineBtn draws its current pen, and on the Down key it opens its
// COwnerSelLine member as a child of its own parent. The list maps the pen to an item, follows the
// pointer, and on release posts WM_OWNERSEL_CHANGED back to the button, which takes the new pen in
// PreTranslateMessage. COwnerSelAlign is a fixed-size popup of three items that posts the chosen
// index to its owner in the same way. Items 4 to 9 stand for widths 1 to 6.
constexpr int kFirstWidthItem = 4;
constexpr int kLastWidthItem = 9;

int ClampItem(int item)
{
    // Keeps an item inside the range 0 to 9.
    return item < 0 ? 0 : item > 9 ? 9 : item;
}

} // namespace

// ---- COwnerSelLineBtn

BEGIN_MESSAGE_MAP(COwnerSelLineBtn, COwnerSelButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

void COwnerSelLineBtn::SetLine(int width, int style)
{
    m_width = width;
    m_style = style >= 0 && style <= 4 ? 0 : style;
}

void COwnerSelLineBtn::ExchangePen(LOGPEN *pen, BOOL toPen)
{
    // A null pen is ignored in both directions.
    if (pen == nullptr)
        return;
    // With toPen set, the button's style and width are copied into pen. Otherwise the pen's style
    // and x width are read back through SetLine.
    if (toPen) {
        pen->lopnStyle = static_cast<UINT>(m_style);
        pen->lopnWidth.x = m_width;
        pen->lopnWidth.y = m_width;
    } else {
        SetLine(pen->lopnWidth.x, static_cast<int>(pen->lopnStyle));
    }
}

void COwnerSelLineBtn::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Painting runs frame first, then the sample line across the field's vertical middle, then the
    // focus rectangle on top.
    PaintButtonFrame(dc, client, RGB(0, 0, 0));
    const CRect field = FieldRect(client);
    const int middle = (field.top + field.bottom) / 2;
    // The sample uses the stored style and width, so a wide pen shows as a thick line.
    CPen pen(m_style, m_width, RGB(0, 0, 0));
    CPen *old = dc.SelectObject(&pen);
    dc.MoveTo(field.left, middle);
    dc.LineTo(DropButtonRect(client).left - 1, middle);
    dc.SelectObject(old);
    PaintFocus(dc, field);
}

void COwnerSelLineBtn::OpenDropDown()
{
    CWnd *parent = GetParent();
    // Does nothing while the list window exists, so a second Down key does not open it twice.
    if (parent == nullptr || m_list.m_hWnd != nullptr)
        return;
    CRect button;
    GetWindowRect(&button);
    // The list is a child of the parent, so the button's rectangle is converted to the parent's
    // client coordinates.
    parent->ScreenToClient(&button);
    CRect area;
    parent->GetClientRect(&area);
    const CSize size = COwnerSelLine::WindowSize();
    CRect rect(button.left, button.bottom, button.left + size.cx, button.bottom + size.cy);
    // If the list runs past the right edge, it is shifted so its right edge sits one pixel inside
    // the parent. If it runs past the bottom, it flips above the button.
    if (rect.right > area.right)
        rect.MoveToX(area.right - size.cx - 1);
    if (rect.bottom > area.bottom)
        rect.MoveToY(button.top - size.cy - 1);
    // Prepare runs before Open so that the first paint already shows the current pen's item.
    m_list.Prepare(m_width, m_style, this);
    if (!m_list.Open(parent, rect))
        return;
    // Focus and capture send every later click to the list, inside it or not, and losing the focus
    // closes it.
    m_list.SetFocus();
    m_list.SetCapture();
}

BOOL COwnerSelLineBtn::PreTranslateMessage(MSG *msg)
{
    // The list posts WM_OWNERSEL_CHANGED to this window, and the message is taken here before
    // dispatch. wParam is the style and the low byte of lParam is the width, so 0x301 gives width
    // 1.
    if (msg->hwnd == m_hWnd && msg->message == WM_OWNERSEL_CHANGED) {
        m_style = static_cast<int>(msg->wParam);
        m_width = LOBYTE(msg->lParam);
        Invalidate();
        // Focus returns to the button once the list has closed.
        SetFocus();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

// ---- COwnerSelLine

BEGIN_MESSAGE_MAP(COwnerSelLine, COwnerSelDropDown)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

COwnerSelLine::COwnerSelLine()
{
    // Each width item is as tall as its index plus 3, with 6-pixel gaps. At scale 1, item 4 spans
    // y 6 to 13, item 5 spans 19 to 27, and item 9 ends at 93, inside the window's 100. Every item
    // runs from x 4 to 90.
    const double f = ButtonScale();
    // Items 0 to 3 (the dash styles) take no place and are never shown.
    int top = 6;
    for (int item = kFirstWidthItem; item <= kLastWidthItem; ++item) {
        const int bottom = top + item + 3;
        m_items[item] = CRect(Scaled(4, f), Scaled(top, f), Scaled(94, f) - Scaled(4, f), Scaled(bottom, f));
        top = bottom + 6;
    }
}

CSize COwnerSelLine::WindowSize()
{
    const double f = ButtonScale();
    // The size is fixed at 94 by 100 at 96 pixels per inch, which holds the item layout built in
    // the constructor.
    return CSize(Scaled(94, f), Scaled(100, f));
}

int COwnerSelLine::ItemForPen(int style, int width)
{
    switch (style) {
    case PS_DASH: return 3;
    case PS_DOT: return 0;
    case PS_DASHDOT: return 1;
    case PS_DASHDOTDOT: return 2;
    // A solid pen shows its own width, as an inside-frame pen does.
    case PS_SOLID:
    // A width w maps to item w + 3, kept within 4 to 9: width 0 gives item 4, width 2 gives 5, and
    // width 10 gives 9.
    case PS_INSIDEFRAME: return ClampItem(width + 3) < kFirstWidthItem ? kFirstWidthItem : ClampItem(width + 3);
    // Any other style falls back to the thinnest width.
    default: return kFirstWidthItem;
    }
}

void COwnerSelLine::Prepare(int width, int style, COwnerSelLineBtn *owner)
{
    // Must run before Open; m_owner is the window the chosen pen is posted to.
    m_selected = ItemForPen(style, width);
    m_owner = owner;
}

BOOL COwnerSelLine::Open(CWnd *parent, const CRect &rect)
{
    return OpenChild(parent, rect);
}

int COwnerSelLine::ItemAt(CPoint point) const
{
    // Only width items are hit-tested, so any other point returns -1.
    for (int item = kFirstWidthItem; item <= kLastWidthItem; ++item)
        if (m_items[item].PtInRect(point))
            return item;
    return -1;
}

void COwnerSelLine::OnPaint()
{
    CPaintDC dc(this);
    const double f = ButtonScale();
    CRect client;
    GetClientRect(&client);
    // Paints a button-face background and a black frame, then one black bar per width inset by 3
    // scaled pixels, so taller items give thicker bars.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CBrush frame(RGB(0, 0, 0));
    dc.FrameRect(&client, &frame);
    for (int item = kFirstWidthItem; item <= kLastWidthItem; ++item) {
        CRect bar = m_items[item];
        bar.DeflateRect(Scaled(3, f), Scaled(3, f));
        dc.FillSolidRect(&bar, RGB(0, 0, 0));
    }
    // A dash-style selection (items 0 to 3) gets no raised edge, since those items are not drawn.
    const int selected = ClampItem(m_selected);
    if (selected >= kFirstWidthItem) {
        CRect edge = m_items[selected];
        dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    }
}

void COwnerSelLine::OnMouseMove(UINT /*flags*/, CPoint point)
{
    const int item = ItemAt(point);
    // Moving off the items keeps the last selection, and the list repaints only when the selection
    // changes.
    if (item < 0 || item == m_selected)
        return;
    m_selected = item;
    Invalidate(FALSE);
}

void COwnerSelLine::OnLButtonDown(UINT flags, CPoint point)
{
    // A press selects the item under the pointer, exactly as hovering does.
    OnMouseMove(flags, point);
}

void COwnerSelLine::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    // Only a release on a width chooses; any other release leaves the pen.
    const int item = ItemAt(point);
    // The style is always PS_INSIDEFRAME. lParam holds the width (item - 3) in its low byte with
    // 0x300 added, so item 6 posts 0x303, which is read back as width 3. The message is posted, so
    // it arrives after Close.
    if (item >= kFirstWidthItem && m_owner != nullptr && m_owner->m_hWnd != nullptr)
        m_owner->PostMessage(WM_OWNERSEL_CHANGED, PS_INSIDEFRAME, static_cast<LPARAM>((item - 3) + 0x300));
    // Closes on every release, whether an item was chosen or not.
    Close();
}

// ---- COwnerSelAlign

BEGIN_MESSAGE_MAP(COwnerSelAlign, COwnerSelDropDown)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

COwnerSelAlign::COwnerSelAlign()
{
    // Three unscaled 32-by-25 items, stacked with 2-pixel gaps inside the 38-by-85 popup.
    m_items[0] = CRect(3, 3, 35, 28);
    m_items[1] = CRect(3, 30, 35, 55);
    m_items[2] = CRect(3, 57, 35, 82);
}

BOOL COwnerSelAlign::Open(CWnd *owner, CPoint topLeft)
{
    // m_owner is stored before the window is created because the result is posted to it.
    m_owner = owner;
    // The popup is owned by owner, and topLeft is in screen coordinates.
    if (!OpenPopup(owner, topLeft, CSize(38, 85)))
        return FALSE;
    SetFocus();
    SetCapture();
    return TRUE;
}

void COwnerSelAlign::OnPaint()
{
    CPaintDC dc(this);
    // The m_background bitmap is copied under the items only when it has been created.
    if (m_background.GetSafeHandle() != nullptr) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap *old = memory.SelectObject(&m_background);
        dc.BitBlt(0, 0, 38, 85, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    for (int item = 0; item < 3; ++item) {
        CRect r = m_items[item];
        // The selected item is raised, and the others are drawn with a bump edge.
        dc.DrawEdge(&r, item == m_selected ? EDGE_RAISED : EDGE_BUMP, BF_RECT);
    }
}

void COwnerSelAlign::OnMouseMove(UINT /*flags*/, CPoint point)
{
    for (int item = 0; item < 3; ++item) {
        // Leaving all items keeps the previous selection.
        if (m_items[item].PtInRect(point) && item != m_selected) {
            m_selected = item;
            Invalidate(FALSE);
        }
    }
}

void COwnerSelAlign::OnLButtonUp(UINT /*flags*/, CPoint /*point*/)
{
    // Posts the last hovered index wherever the release happens. lParam is 0x400, where the width
    // list sends 0x301 to 0x306.
    if (m_owner != nullptr && m_owner->m_hWnd != nullptr)
        m_owner->PostMessage(WM_OWNERSEL_CHANGED, static_cast<WPARAM>(m_selected), 0x400);
    Close();
}
