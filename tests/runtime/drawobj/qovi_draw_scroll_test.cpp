// QoviDrawScroll, checked by pixels: arrow buttons, track, thumb and corner,
// and a button at the limits of int.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "qovi_draw_pub_inter.h"
#include "qovi_draw_scroll.h"

namespace {

// Fill colour for blank images; pixels still holding it were not painted.
constexpr QRgb kUnpainted = 0x123456;

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kUnpainted);
    return image;
}

// Drops the alpha byte so pixels compare against 0xRRGGBB constants.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the image: `ink` on `marked`, `face` elsewhere.
void expectButton(const QImage &image, QRgb face, QRgb ink, const Pixels &marked)
{
    // ASSERT_EQ returns from this void function at the first wrong pixel, so one mismatch is
    // reported rather than hundreds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(at(image, x, y), marked.count({x, y}) ? ink : face) << "at " << x << "," << y;
}

// Draws one scroll button filling a fresh w x h image, so every pixel of the image belongs to the
// button.
QImage button(int w, int h, QoviDrawScroll::e_arrow_direction direction, bool pressed, int state)
{
    QImage image = blank(w, h);
    QPainter painter(&image);
    QoviDrawScroll::DrawBtn(&painter, QRect(0, 0, w, h), direction, pressed, state);
    return image;
}

// 20 x 20, centre (9, 9), arm 3: three chevrons with apexes (9, 9), (9, 8), (9, 7).
const Pixels kUpArrow20 = {
    {9, 9},  {8, 10},  {7, 11},  {6, 12}, {10, 10}, {11, 11}, {12, 12}, {9, 8},  {8, 9},  {7, 10},  {6, 11},
    {10, 9}, {11, 10}, {12, 11}, {9, 7},  {8, 8},   {7, 9},   {6, 10},  {10, 8}, {11, 9}, {12, 10},
};

// Normal state (-1), not pressed: the face is 0xF0F0F0 and the arrow is 0x606060 on exactly the 21
// listed pixels, which are three chevrons of seven.
TEST(ScrollButton, UpArrowOnTwentyPixelButton)
{
    expectButton(button(20, 20, QoviDrawScroll::arrow_up, false, -1), 0xF0F0F0, 0x606060, kUpArrow20);
}

// Mirrors of the same arrow: left swaps x and y of the up arrow.
TEST(ScrollButton, LeftArrowIsTheUpArrowTransposed)
{
    // Swapping each pixel's coordinates turns the up chevrons, with apexes (9, 9), (9, 8) and (9,
    // 7), into left chevrons with apexes (9, 9), (8, 9) and (7, 9).
    Pixels left;
    for (const auto &p : kUpArrow20)
        left.insert({p.second, p.first});
    expectButton(button(20, 20, QoviDrawScroll::arrow_left, false, -1), 0xF0F0F0, 0x606060, left);
}

// One button case: some of its arrow pixels are probed, and both opposite corners must show the
// face colour.
struct ButtonCase {
    const char *label;
    int w, h;
    QoviDrawScroll::e_arrow_direction direction;
    bool pressed;
    int state;
    QRgb face;
    QRgb ink;
    std::vector<std::pair<int, int>> inked; // some pixels of the arrow
};

class ScrollButtonCases : public ::testing::TestWithParam<ButtonCase> {};

// Corners (0, 0) and (w - 1, h - 1) lie outside any arrow, so they show the face.
TEST_P(ScrollButtonCases, FaceAndArrow)
{
    const ButtonCase &c = GetParam();
    const QImage image = button(c.w, c.h, c.direction, c.pressed, c.state);
    for (const auto &p : c.inked)
        EXPECT_EQ(at(image, p.first, p.second), c.ink) << c.label << " at " << p.first << "," << p.second;
    EXPECT_EQ(at(image, 0, 0), c.face) << c.label;
    EXPECT_EQ(at(image, c.w - 1, c.h - 1), c.face) << c.label;
}

// The arm is shorter side / 5 - 1, so 28 gives 4 and 20 gives 3. The centre is (side - 1) / 2
// inside a square centred along the longer side, offset (40 - 28) / 2 = 6. Pressed gives a
// 0x606060 face with white ink, state -2 gives 0x999999 ink, and state 0 paints both face and ink
// black.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollButtonCases,
    ::testing::Values(
        // 28 x 40: the 28 x 28 square from y 6 to 33, centre (13, 19), arm 4.
        ButtonCase{"tall pressed down",
                   28,
                   40,
                   QoviDrawScroll::arrow_down,
                   true,
                   -1,
                   0x606060,
                   0xFFFFFF,
                   {{13, 19}, {9, 15}, {17, 15}, {13, 21}, {9, 17}, {17, 17}}},
        // 40 x 28: the square from x 6 to 33, centre (19, 13), arm 4.
        ButtonCase{"wide right",
                   40,
                   28,
                   QoviDrawScroll::arrow_right,
                   false,
                   -1,
                   0xF0F0F0,
                   0x606060,
                   {{19, 13}, {15, 9}, {15, 17}, {21, 13}, {17, 9}}},
        ButtonCase{"disabled", 20, 20, QoviDrawScroll::arrow_up, true, -2, 0xF0F0F0, 0x999999, {{9, 9}, {6, 12}}},
        ButtonCase{"unknown state", 20, 20, QoviDrawScroll::arrow_up, false, 0, 0x000000, 0x000000, {{9, 9}}}),
    [](const auto &info) {
        // Spaces become underscores because gtest parameter names may hold only letters, digits
        // and underscores.
        std::string name = info.param.label;
        for (char &ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// With state -2 the pressed flag has no effect, and both images compare equal pixel for pixel.
TEST(ScrollButton, DisabledLooksTheSamePressedOrNot)
{
    EXPECT_EQ(button(24, 24, QoviDrawScroll::arrow_down, true, -2),
              button(24, 24, QoviDrawScroll::arrow_down, false, -2));
}

// Side 8: arm 8 / 5 - 1 = 0, every chevron is a single point; the face is still filled.
TEST(ScrollButton, TinyButtonShrinksArrowToPoints)
{
    // Side 8 puts the centre at (8 - 1) / 2 = 3, so the apexes (3, 3), (3, 2) and (3, 1) are the
    // only ink.
    expectButton(button(8, 8, QoviDrawScroll::arrow_up, false, -1), 0xF0F0F0, 0x606060, {{3, 3}, {3, 2}, {3, 1}});
}

TEST(ScrollButton, UnknownDirectionLeavesPainterUntouched)
{
    QImage image = blank(20, 20);
    QPainter painter(&image);
    const QPen before = painter.pen();
    // Direction 4 is none of the four named arrows, so DrawBtn neither fills the face nor changes
    // the pen.
    QoviDrawScroll::DrawBtn(&painter, QRect(0, 0, 20, 20), static_cast<QoviDrawScroll::e_arrow_direction>(4), false,
                            -1);
    EXPECT_EQ(painter.pen(), before);
    painter.end();
    expectButton(image, kUnpainted, kUnpainted, {});
}

TEST(ScrollButton, LeavesArrowPenOnPainter)
{
    QImage image = blank(20, 20);
    QPainter painter(&image);
    // Unlike DrawEdge, DrawBtn does not restore the pen, so after a pressed button the painter
    // keeps the white arrow pen.
    QoviDrawScroll::DrawBtn(&painter, QRect(0, 0, 20, 20), QoviDrawScroll::arrow_up, true, -1);
    EXPECT_EQ(painter.pen().color().rgb() & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ScrollTrack, TrackAndThumbFills)
{
    struct Fill {
        bool pressed;
        bool thumb;
        QRgb colour;
    };
    // The track (DrawSlider) is 0xF0F0F0 whether pressed or not. The thumb (DrawBlock) is 0xA6A6A6
    // and turns 0x606060 when pressed.
    for (const Fill f : {Fill{false, false, 0xF0F0F0}, Fill{true, false, 0xF0F0F0}, Fill{false, true, 0xA6A6A6},
                         Fill{true, true, 0x606060}}) {
        QImage image = blank(10, 10);
        {
            QPainter painter(&image);
            // Built from corners, so the fill must cover x 2 to 6 and y 3 to 8 inclusive and no
            // pixel beyond.
            const QRect r(QPoint(2, 3), QPoint(6, 8));
            if (f.thumb)
                QoviDrawScroll::DrawBlock(&painter, r, QoviDrawScroll::scroll_vertical, f.pressed, -1);
            else
                QoviDrawScroll::DrawSlider(&painter, r, QoviDrawScroll::scroll_vertical, f.pressed, -1);
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x <= 6 && y >= 3 && y <= 8;
                ASSERT_EQ(at(image, x, y), inside ? f.colour : kUnpainted)
                    << "thumb " << f.thumb << " pressed " << f.pressed << " at " << x << "," << y;
            }
    }
}

// 16 x 16 at (0, 0): g = 1, centre (7, 7); the 2 x 2 grip squares.
TEST(ScrollCorner, SixGripSquaresTowardLowerRight)
{
    QImage image = blank(16, 16);
    {
        QPainter painter(&image);
        QoviDrawScroll::DrawGap(&painter, QRect(0, 0, 16, 16), 0);
    }
    struct Grip {
        int x, y;
        QRgb colour;
    };
    const Grip grips[] = {{10, 4, 0xBEBEBE}, {7, 7, 0xBCBCBC},  {10, 7, 0xBDBDBD},
                          {4, 10, 0xC2C1BF}, {7, 10, 0xC0BFBD}, {10, 10, 0xC1C0BE}};
    // Every pixel must be the face 0xF0F0F0, except pixels inside one of the six 2 x 2 squares
    // whose top-left corners are listed. Those take that square's colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QRgb expected = 0xF0F0F0;
            for (const Grip &g : grips)
                if (x >= g.x && x <= g.x + 1 && y >= g.y && y <= g.y + 1)
                    expected = g.colour;
            ASSERT_EQ(at(image, x, y), expected) << "at " << x << "," << y;
        }
}

// A script moves the left edge to 2088533147: the scroll button's centre and
// arms are worked out in 64 bits and the button is still drawn where it lies.
TEST(ScrollButtonAtTheLimits, DrawsTheArrowWithoutOverflow)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(0xFF000000);
    QPainter painter(&image);
    // The translation maps logical x 2088533147 to device x 0, so a button starting there lands at
    // the image's left edge.
    painter.translate(-2088533147.0, 0);
    for (const auto direction : {QoviDrawScroll::arrow_left, QoviDrawScroll::arrow_right, QoviDrawScroll::arrow_up,
                                 QoviDrawScroll::arrow_down})
        QoviDrawScroll::DrawBtn(&painter, QRect(QPoint(2088533147, 0), QPoint(2088533166, 19)), direction, false,
                                QoviDrawScroll::kStateNormal);
    // Rectangles spanning the whole int range, or running from the button to INT_MAX, are passed
    // to each drawing call. Nothing is checked on them; each call only has to return.
    for (const QRect &huge : {QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
                              QRect(QPoint(2088533147, 0), QPoint(INT_MAX, 19))}) {
        QoviDrawScroll::DrawBtn(&painter, huge, QoviDrawScroll::arrow_up, true, QoviDrawScroll::kStateNormal);
        QoviDrawScroll::DrawGap(&painter, huge, 0);
        QoviDrawPubInter::DrawEdge(&painter, huge, 6);
        QoviDrawPubInter::draw_disableIcon(&painter, huge);
    }
    painter.end();
    // The 20 x 20 button at the translated origin: light face, dark arrow
    // apex at its centre (9, 9) as for a button at (0, 0).
    QImage reference(40, 40, QImage::Format_RGB32);
    reference.fill(0xFF000000);
    // Reference: a down button drawn at (0, 0) with no transform.
    QPainter plain(&reference);
    QoviDrawScroll::DrawBtn(&plain, QRect(0, 0, 20, 20), QoviDrawScroll::arrow_down, false,
                            QoviDrawScroll::kStateNormal);
    plain.end();
    QImage redrawn(40, 40, QImage::Format_RGB32);
    redrawn.fill(0xFF000000);
    // The same down button drawn through the large translation must match the reference exactly.
    QPainter shifted(&redrawn);
    shifted.translate(-2088533147.0, 0);
    QoviDrawScroll::DrawBtn(&shifted, QRect(QPoint(2088533147, 0), QPoint(2088533166, 19)), QoviDrawScroll::arrow_down,
                            false, QoviDrawScroll::kStateNormal);
    shifted.end();
    // Where qreal is float (the ARM panels) positions near 2^31 are not
    // representable at all; the arithmetic above still runs there.
    if constexpr (std::is_same_v<qreal, double>)
        EXPECT_EQ(redrawn, reference);
}

} // namespace
