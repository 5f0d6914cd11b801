// Torbel scroll bars: the slider arithmetic of CScrollBar, the geometry of
// both bars and their painting with the flat scroll-bar pieces. The bars are
// painted after the view and outside its clip.
#include <QPainter>

#include "qovi_draw_scroll.h"
#include "object/torbel.h"
#include "paint/torbel_geometry.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::box;
using torbel_geometry::clampToInt;

// The slider is the page's share of the track, never under m_nMinSlider: track 200, page 100 and
// total 400 give 50. A non-positive page, a page covering the total, or a track no longer than the
// minimum make it fill the track.
void CScrollBar::CalcSliderLength()
{
    if (m_nPage > 0 && m_nPage < m_nTotal && m_nMinSlider < m_nTrack)
        m_nSlider = std::max(static_cast<int>(double(m_nTrack) * m_nPage / m_nTotal), int(m_nMinSlider));
    else
        m_nSlider = m_nTrack;
}

// Kept between m_nMinSlider and the track length, the minimum winning when the track is shorter.
int CScrollBar::GetSliderLength() const
{
    if (m_nSlider < m_nMinSlider)
        return m_nMinSlider;
    return std::min(m_nSlider, m_nTrack);
}

// Maps the offset over the scrollable range, total less page, onto the room the slider leaves:
// track 200, slider 50, page 100, total 400 and offset 150 give 150 × 150 / 300 = 75. A
// non-positive offset, nothing to scroll or a short track give 0; an offset past the last page
// gives the full room.
int CScrollBar::CalcSliderPos(int offset) const
{
    if (offset <= 0 || !(1 < m_nTotal && m_nPage < m_nTotal) || m_nTrack <= m_nMinSlider)
        return 0;
    const int room = m_nTrack - m_nSlider;
    if (int64_t(offset) + m_nPage > m_nTotal)
        return room;
    const int pos = static_cast<int>(double(room) * offset / (double(m_nTotal) - m_nPage));
    return std::clamp(pos, 0, std::max(room, 0));
}

// In 64 bits: a long listing times a tall row can exceed int.
int64_t Torbel::ContentExtent() const
{
    // Icon view counts rows rounded up: 7 items in 3 columns make 3 rows of the cell height; with
    // no whole column each item takes a row.
    if (m_nViewMode == 0)
        return int64_t(m_nItemCount) * atLeastOne(m_nRowHeight);
    const int64_t cols = IconColumns();
    const int64_t rows = cols < 1 ? m_nItemCount : (m_nItemCount + cols - 1) / cols;
    return rows * CellHeight();
}

int Torbel::GetMaxMoveSize()
{
    // Negative when the content fits inside the view.
    return clampToInt(ContentExtent() - ContentHeight());
}

void Torbel::DrawScrollBars(QPainter *painter)
{
    const int64_t l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom, w = m_nBarWidth;
    // Views other than the list have no horizontal bar, and their bar area is the whole object.
    if (m_nViewMode != 0) {
        m_rcBars = box(l, t, r, b);
        if (m_bVScroll) {
            CalcVScroolRect();
            DrawVScroll(painter);
        }
        return;
    }
    // Each bar takes its width off the bar area only when the object is at least that wide or
    // high.
    const int64_t x2 = m_bVScroll && r - l >= w ? r - 1 - w : r - 1;
    const int64_t y2 = m_bHScroll && b - t >= w ? b - 1 - w : b - 1;
    m_rcBars = box(l, t, x2, y2);
    if (m_bVScroll && x2 >= l)
        CalcVScroolRect();
    // Judged on the unclamped edges: a bar area that ends one before INT_MIN is empty.
    if (m_bHScroll && x2 >= l && y2 >= t)
        CalcHScrollRect();
    if (m_bVScroll)
        DrawVScroll(painter);
    if (m_bHScroll)
        DrawHScroll(painter);
    if (m_bVScroll && m_bHScroll)
        DrawCorner(painter);
}

// The bar runs down the right edge of m_rcArea. Under two bar widths long, it is only two buttons
// splitting its height: h 30 and w 20 give up ay..ay+14 and down ay+15..ay+30. Otherwise the
// buttons are w high and the track lies between them.
void Torbel::CalcVScroolRect()
{
    if (m_rcBars.bottom() < m_rcBars.top())
        return;
    const int64_t w = m_nBarWidth;
    const int64_t h = int64_t(m_rcBars.bottom()) - m_rcBars.top();
    const int64_t ax2 = m_rcArea.right(), ay = m_rcArea.top(), x1 = ax2 - w + 1;
    m_rcVBar = box(x1, ay, ax2, ay + h);
    if (h < 2 * w) {
        m_rcUp = box(x1, ay, ax2, ay + (h + 1) / 2 - 1);
        m_rcDown = box(x1, ay + (h + 1) / 2, ax2, ay + h);
        return;
    }
    m_rcVTrack = box(x1, ay + w, ax2, ay + h - w);
    m_vBar.m_nTrack = clampToInt(h - 2 * w + 1);
    m_vBar.m_nPage = clampToInt(ContentHeight());
    m_vBar.m_nTotal = clampToInt(GetMaxMoveSize() + ContentHeight());
    m_vBar.CalcSliderLength();
    const int64_t length = m_vBar.GetSliderLength();
    const int64_t position = m_vBar.CalcSliderPos(m_nVOffset);
    const int64_t top = m_rcVTrack.top();
    m_rcUp = box(x1, ay, ax2, top - 1);
    m_rcDown = box(x1, int64_t(m_rcVTrack.bottom()) + 1, ax2, ay + h);
    m_rcVSlider = box(x1, top + position, ax2, top + position + length - 1);
}

void Torbel::CalcHScrollRect()
{
    const int64_t w = m_nBarWidth, l = m_rect.left;
    const int64_t x2 = m_rcBars.right(), ay2 = m_rcArea.bottom(), y1 = ay2 - w + 1;
    m_rcHBar = box(l, y1, x2, ay2);
    // The range is the three column widths together against the content width; a bar under two
    // widths long becomes left and right halves only.
    if (x2 - l < 2 * w) {
        const int64_t m = l + (x2 - l + 1) / 2;
        m_rcLeft = box(l, y1, m, ay2);
        m_rcRight = box(m + 1, y1, x2, ay2);
        return;
    }
    m_rcHTrack = box(l + w, y1, x2 - w, ay2);
    m_hBar.m_nTrack = clampToInt((x2 - w) - (l + w) + 1);
    m_hBar.m_nPage = clampToInt(ContentWidth());
    m_hBar.m_nTotal = clampToInt(int64_t(m_nNameWidth) + m_nDateWidth + m_nSizeWidth);
    m_hBar.CalcSliderLength();
    const int64_t length = m_hBar.GetSliderLength();
    const int64_t position = m_hBar.CalcSliderPos(m_nHOffset);
    const int64_t left = m_rcHTrack.left();
    m_rcLeft = box(l, y1, left - 1, ay2);
    m_rcRight = box(int64_t(m_rcHTrack.right()) + 1, y1, x2, ay2);
    m_rcHSlider = box(left + position, y1, left + position + length - 1, ay2);
}

void Torbel::DrawVScroll(QPainter *painter)
{
    // Track and slider need a bar two widths long; there, an empty track or slider returns before
    // the buttons are drawn as well.
    if (int64_t(m_rcVBar.bottom()) - m_rcVBar.top() >= 2 * int64_t(m_nBarWidth)) {
        if (m_rcVTrack.isEmpty() || m_rcVSlider.isEmpty())
            return;
        QoviDrawScroll::DrawSlider(painter, m_rcVTrack, QoviDrawScroll::scroll_vertical, false,
                                   QoviDrawScroll::kStateNormal);
        QoviDrawScroll::DrawBlock(painter, m_rcVSlider, QoviDrawScroll::scroll_vertical, m_byVSliderPressed != 0,
                                  QoviDrawScroll::kStateNormal);
    }
    QoviDrawScroll::DrawBtn(painter, m_rcUp, QoviDrawScroll::arrow_up, m_byUpPressed != 0,
                            QoviDrawScroll::kStateNormal);
    QoviDrawScroll::DrawBtn(painter, m_rcDown, QoviDrawScroll::arrow_down, m_byDownPressed != 0,
                            QoviDrawScroll::kStateNormal);
}

void Torbel::DrawHScroll(QPainter *painter)
{
    if (int64_t(m_rcHBar.right()) - m_rcHBar.left() >= 2 * int64_t(m_nBarWidth)) {
        if (m_rcHTrack.isEmpty() || m_rcHSlider.isEmpty())
            return;
        QoviDrawScroll::DrawSlider(painter, m_rcHTrack, QoviDrawScroll::scroll_horizontal, false,
                                   QoviDrawScroll::kStateNormal);
        QoviDrawScroll::DrawBlock(painter, m_rcHSlider, QoviDrawScroll::scroll_horizontal, m_byHSliderPressed != 0,
                                  QoviDrawScroll::kStateNormal);
    }
    QoviDrawScroll::DrawBtn(painter, m_rcLeft, QoviDrawScroll::arrow_left, m_byLeftPressed != 0,
                            QoviDrawScroll::kStateNormal);
    QoviDrawScroll::DrawBtn(painter, m_rcRight, QoviDrawScroll::arrow_right, m_byRightPressed != 0,
                            QoviDrawScroll::kStateNormal);
}

void Torbel::DrawCorner(QPainter *painter)
{
    const int64_t w = m_nBarWidth, ax2 = m_rcArea.right(), ay2 = m_rcArea.bottom();
    // Fills the square where the two bars meet at the area's bottom right.
    QoviDrawScroll::DrawGap(painter, box(ax2 - w + 1, ay2 - w + 1, ax2, ay2), 0);
}
