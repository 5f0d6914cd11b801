// Flat scroll-bar pieces. All geometry is integer with Qt 4's inclusive
// right/bottom edges, so a piece lands on the same pixels on every platform.
#include "qovi_draw_scroll.h"

#include <QPainter>
#include <QPen>

#include "common/checked_geometry.h"

namespace {

using checked_geometry::clampToInt;
using checked_geometry::mid;
using checked_geometry::span;

// Colours are 0xRRGGBB, the order QColor(QRgb) reads; the zero top byte is ignored as alpha.
constexpr QRgb kLightFace = 0xF0F0F0;
constexpr QRgb kDarkFace = 0x606060;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kDisabledArrow = 0x999999;
constexpr QRgb kThumb = 0xA6A6A6;
constexpr QRgb kBlack = 0x000000;

struct ButtonColours {
    QRgb face;
    QRgb arrow;
};

// Normal buttons swap face and arrow shades when pressed. Disabled ones keep the light face with a
// grey arrow. Any other state paints black on black, so the arrow cannot be seen.
ButtonColours buttonColours(bool pressed, int state)
{
    if (state == QoviDrawScroll::kStateNormal)
        return pressed ? ButtonColours{kDarkFace, kWhite} : ButtonColours{kLightFace, kDarkFace};
    if (state == QoviDrawScroll::kStateDisabled)
        return {kLightFace, kDisabledArrow};
    return {kBlack, kBlack};
}

void fill(QPainter *painter, const QRect &rect, QRgb colour)
{
    painter->fillRect(rect, QColor(colour));
}

struct Chevron {
    QPoint apex, first, second;
};

// Coordinates are worked out in 64 bits and clamped to int only here, at the point Qt receives
// them.
QPoint point(int64_t x, int64_t y)
{
    return QPoint(clampToInt(x), clampToInt(y));
}

// The i-th of the three chevrons around (cx, cy) with arm length a. A button
// as large as the int range has arms that reach past it; they stop at its ends.
Chevron chevron(QoviDrawScroll::e_arrow_direction direction, int64_t cx, int64_t cy, int64_t a, int i)
{
    // Each step of i moves the apex and both arm ends one pixel toward the pointing side. For left
    // with i = 2, the apex is (cx - 2, cy) and the arms end at (cx + a - 2, cy ± a).
    switch (direction) {
    case QoviDrawScroll::arrow_left: return {point(cx - i, cy), point(cx + a - i, cy - a), point(cx + a - i, cy + a)};
    case QoviDrawScroll::arrow_right: return {point(cx + i, cy), point(cx - a + i, cy - a), point(cx - a + i, cy + a)};
    case QoviDrawScroll::arrow_up: return {point(cx, cy - i), point(cx - a, cy + a - i), point(cx + a, cy + a - i)};
    case QoviDrawScroll::arrow_down:
    default: return {point(cx, cy + i), point(cx - a, cy - a + i), point(cx + a, cy - a + i)};
    }
}

} // namespace

void QoviDrawScroll::DrawBtn(QPainter *painter, QRect button, e_arrow_direction direction, bool pressed, int state)
{
    // The cast turns a negative direction into a large unsigned value. So every value outside 0..3
    // returns here, before even the face is filled.
    if (static_cast<unsigned>(direction) > arrow_down)
        return;
    const ButtonColours colours = buttonColours(pressed, state);
    fill(painter, button, colours.face);

    // In 64 bits: a button's edges come from the host and may lie anywhere.
    const int l = button.left(), t = button.top(), r = button.right(), b = button.bottom();
    const int64_t w = span(l, r), h = span(t, b);
    int64_t side, cx, cy;
    // The arrow is centred in a square whose side is the shorter span. That square sits in the
    // middle of the longer axis.
    if (w > h) {
        side = h;
        const int64_t x0 = mid(l, r) - (int64_t(b) - t) / 2;
        const int64_t x1 = x0 + h - 1;
        cx = (x0 + x1) / 2;
        cy = mid(t, b);
    } else {
        side = w;
        const int64_t y0 = mid(t, b) - (int64_t(r) - l) / 2;
        const int64_t y1 = y0 + w - 1;
        cy = (y0 + y1) / 2;
        cx = mid(l, r);
    }
    // The arm grows with the button. For example, a side of 16 gives 16 / 5 - 1 = 2, so each
    // chevron is two pixels out from its apex.
    const int64_t arm = side / 5 - 1;

    painter->setPen(QPen(QBrush(QColor(colours.arrow)), 1, Qt::SolidLine));
    // Three chevrons shifted by 0, 1 and 2 pixels make the three-pixel-thick arrow.
    for (int i = 0; i < 3; ++i) {
        const Chevron c = chevron(direction, cx, cy, arm, i);
        painter->drawLine(c.apex, c.first);
        painter->drawLine(c.apex, c.second);
    }
}

void QoviDrawScroll::DrawSlider(QPainter *painter, QRect track, e_scroll_direction, bool, int)
{
    fill(painter, track, kLightFace);
}

void QoviDrawScroll::DrawBlock(QPainter *painter, QRect thumb, e_scroll_direction, bool pressed, int)
{
    fill(painter, thumb, pressed ? kDarkFace : kThumb);
}

void QoviDrawScroll::DrawGap(QPainter *painter, QRect corner, int)
{
    fill(painter, corner, kLightFace);
    const int l = corner.left(), t = corner.top(), r = corner.right(), b = corner.bottom();
    // The grip unit is a sixteenth of the corner's span, truncated. A span below 16 gives 0.
    const int64_t g = static_cast<int64_t>(span(l, r) * 0.0625);
    const int64_t cx = mid(l, r), cy = mid(t, b);
    struct Grip {
        int column, row;
        QRgb colour;
    };
    // Columns and rows 0..2 sit at offsets -1..1 from the centre. The upper-left cells are left
    // out, so the six squares form a triangle toward the lower right.
    static const Grip grips[] = {{2, 0, 0xBEBEBE}, {1, 1, 0xBCBCBC}, {2, 1, 0xBDBDBD},
                                 {0, 2, 0xC2C1BF}, {1, 2, 0xC0BFBD}, {2, 2, 0xC1C0BE}};
    for (const Grip &grip : grips) {
        // Squares are 2g wide on a 3g pitch, leaving a gap of g between them. For g = 1, cell (2,
        // 2) covers (cx + 3, cy + 3) to (cx + 4, cy + 4).
        const int64_t x = cx + (grip.column - 1) * 3 * g;
        const int64_t y = cy + (grip.row - 1) * 3 * g;
        // With g = 0 the bottom-right lies one pixel before the top-left. The rectangle then has
        // zero size and nothing is filled.
        fill(painter, QRect(point(x, y), point(x + 2 * g - 1, y + 2 * g - 1)), grip.colour);
    }
}
