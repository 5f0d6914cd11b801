#pragma once
// The pieces of a flat scroll bar: arrow buttons, track, thumb and the corner
// where two bars meet. Stateless; every operation paints with the given painter.
#include <QRect>

class QPainter;

class QoviDrawScroll {
public:
    // A fixed underlying type: a direction read from outside may be any number,
    // and an unknown one must draw nothing rather than be undefined.
    enum e_arrow_direction : int { arrow_left = 0, arrow_right = 1, arrow_up = 2, arrow_down = 3 };
    enum e_scroll_direction { scroll_horizontal = 0, scroll_vertical = 1 };

    // Button states.
    static constexpr int kStateNormal = -1;
    static constexpr int kStateDisabled = -2;

    QoviDrawScroll() = default;

    // Fills the button and draws a three-pixel chevron; leaves the arrow pen
    // on the painter. A direction above 3 draws nothing.
    static void DrawBtn(QPainter *painter, QRect button, e_arrow_direction direction, bool pressed, int state);
    static void DrawSlider(QPainter *painter, QRect track, e_scroll_direction direction, bool pressed, int state);
    static void DrawBlock(QPainter *painter, QRect thumb, e_scroll_direction direction, bool pressed, int state);
    // The corner: light face and six grip squares toward the lower right.
    static void DrawGap(QPainter *painter, QRect corner, int unused);
};
