// Pixels of the overlay where the geometry is exact. The plot maps one value
// unit to one pixel: (x, y) lands on (x, 100 - y). The overlay is painted
// with antialiasing, so a probe allows a small difference per channel where
// a pixel is fully covered (coverage is quantised), and edges are placed on
// pixel boundaries so that the pixels beside them stay exactly white.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "folvane_method_test_support.h"

namespace {

using namespace folvane_test::methods;

// Ink, fill and white differ by far more than the probe's tolerance in at least one channel, so
// every probe can tell them apart.
const QColor kInk(0, 0, 200);
const QColor kFill(200, 0, 0);
const QColor kWhite(255, 255, 255);

// Wraps plain doubles as numeric script arguments.
std::vector<Arg> numbers(std::initializer_list<double> values)
{
    std::vector<Arg> args;
    for (double v : values)
        args.push_back(N(v));
    return args;
}

// Each test queues commands with draw, paints once onto a white image with paintWhite, then probes
// single pixels.
class OverlayPixels : public MethodTest {
protected:
    void SetUp() override
    {
        MethodTest::SetUp();
        // paintWhite checks that this region and X range leave the plot ending at pixel 200, 100,
        // which the one-unit-per-pixel mapping needs.
        m_object.set_region(0, 0, 202, 102);
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 200;
        // Commands that set no colour of their own draw in kInk at opacity 100.
        call(18, {N(kInk.red()), N(kInk.green()), N(kInk.blue()), N(100)});
    }

    // A failing assertion here returns only from this helper.
    void draw(int method, std::vector<Arg> args) { ASSERT_EQ(call(method, std::move(args)).ret, 1); }

    // Fills with the global brush and no outline.
    void fillOnly()
    {
        // The fill colour at opacity 100; the line colour set next has opacity 0.
        draw(17, {N(kFill.red()), N(kFill.green()), N(kFill.blue()), N(100)});
        draw(15, {N(0), N(0), N(0), N(0)});
    }

    void paintWhite()
    {
        // The image is larger than the region, and every pixel that nothing covers stays exactly
        // white.
        m_image = QImage(220, 120, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::white);
        paint();
        ASSERT_EQ(m_object.GetRect().right, 200);
        ASSERT_EQ(m_object.GetRect().bottom, 100);
    }

    struct Probe {
        int x, y;
        QColor expected;
    };

    void expectPixels(const std::vector<Probe> &probes)
    {
        for (const Probe &p : probes) {
            const QColor got = m_image.pixelColor(p.x, p.y);
            // Up to 2 per channel is allowed, for the quantised coverage of antialiased pixels.
            const bool near = std::abs(got.red() - p.expected.red()) <= 2 &&
                              std::abs(got.green() - p.expected.green()) <= 2 &&
                              std::abs(got.blue() - p.expected.blue()) <= 2;
            EXPECT_TRUE(near) << "(" << p.x << ", " << p.y << ") is " << got.name().toStdString() << ", expected "
                              << p.expected.name().toStdString();
        }
    }
};

TEST_F(OverlayPixels, LineEndsOnItsEndPoints)
{
    // Y 49.5 maps to screen Y 50.5, the middle of pixel row 50, so only that row is inked; X
    // 20..120 covers pixels 20 to 119.
    draw(20, numbers({20, 49.5, 120, 49.5}));
    paintWhite();
    expectPixels(
        {{20, 50, kInk}, {119, 50, kInk}, {19, 50, kWhite}, {120, 50, kWhite}, {70, 49, kWhite}, {70, 51, kWhite}});
}

TEST_F(OverlayPixels, LineByLengthTurnsClockwiseFromItsAnchor)
{
    // From screen (100.5, 50) a length of 40 at 90° runs to screen Y 90, inking rows 50 to 89 of
    // column 100.
    draw(21, numbers({100.5, 50, 40, 90})); // straight down on the screen
    // Y 80.5 maps to row 19; length 30 at 0° covers X 20..50, pixels 20 to 49.
    draw(21, numbers({20, 80.5, 30, 0})); // to the right
    // At −90° the line rises from screen Y 50 to 20, inking rows 20 to 49.
    draw(21, numbers({150.5, 50, 30, -90})); // up
    paintWhite();
    expectPixels({{100, 50, kInk},
                  {100, 89, kInk},
                  {100, 49, kWhite},
                  {100, 90, kWhite},
                  {20, 19, kInk},
                  {49, 19, kInk},
                  {19, 19, kWhite},
                  {50, 19, kWhite},
                  {150, 49, kInk},
                  {150, 20, kInk},
                  {150, 50, kWhite},
                  {150, 19, kWhite}});
}

TEST_F(OverlayPixels, WideLineIsABandWithoutOutline)
{
    // A width of 10 about X 50 covers pixels 45 to 54; the band stops close to its ends at screen
    // Y 10 and 90 instead of reaching 5 pixels past them.
    draw(19, {N(10)});
    draw(45, numbers({50, 90, 50, 10}));
    paintWhite();
    expectPixels({{45, 50, kInk},
                  {54, 50, kInk},
                  {44, 50, kWhite},
                  {55, 50, kWhite},
                  {50, 11, kInk},
                  {50, 88, kInk},
                  {50, 8, kWhite},
                  {50, 92, kWhite}});
}

TEST_F(OverlayPixels, WideLineOnOnePixelRowIsOnePixelLonger)
{
    // With width 3 the band covers rows 49 to 51, and it runs one pixel past the end point it is
    // drawn towards: 20..120 here, against 20..119 for a thin line.
    draw(19, {N(3)});
    draw(45, numbers({20, 49.5, 120, 49.5}));
    draw(45, numbers({120, 29.5, 20, 29.5})); // drawn right to left: longer at the left
    paintWhite();
    expectPixels({{20, 50, kInk},
                  {120, 50, kInk},
                  {121, 50, kWhite},
                  {19, 50, kWhite},
                  {70, 49, kInk},
                  {70, 51, kInk},
                  {70, 48, kWhite},
                  {70, 52, kWhite},
                  {19, 70, kInk},
                  {18, 70, kWhite},
                  {119, 70, kInk},
                  {120, 70, kWhite}});
}

TEST_F(OverlayPixels, RectangleCornersAndItsQuarterTurn)
{
    fillOnly();
    // The anchor (20, 80) is the top-left corner on screen: 60 wide and 50 high covers pixels
    // 20..79 and rows 20..69.
    draw(29, numbers({20, 80, 60, 50, 0}));
    // Turned, the rectangle spans X 130..150 and Y 20..100, so it covers screen columns 130 to 149
    // and rows 0 to 79.
    draw(29, numbers({100, 70, 80, 20, 90})); // about (140, 60): 20 wide, 80 high
    paintWhite();
    expectPixels({{20, 20, kFill},
                  {79, 20, kFill},
                  {20, 69, kFill},
                  {79, 69, kFill},
                  {19, 20, kWhite},
                  {20, 19, kWhite},
                  {80, 69, kWhite},
                  {79, 70, kWhite},
                  {130, 0, kFill},
                  {149, 79, kFill},
                  {129, 40, kWhite},
                  {150, 40, kWhite},
                  {140, 80, kWhite},
                  {140, 79, kFill}});
}

TEST_F(OverlayPixels, RoundedCornersLeaveTheCornerOut)
{
    fillOnly();
    // Radius-10 corners leave the box's corner pixels white, while points 10 pixels along an edge
    // from a corner are filled.
    draw(30, numbers({20, 80, 100, 50, 10, 10, 0}));
    draw(30, numbers({140, 80, 40, 50, 0, 0, 0})); // radius 0: a plain rectangle
    paintWhite();
    expectPixels({{20, 20, kWhite},
                  {21, 21, kWhite},
                  {30, 20, kFill},
                  {20, 30, kFill},
                  {119, 69, kWhite},
                  {60, 45, kFill},
                  {140, 20, kFill},
                  {179, 69, kFill}});
}

TEST_F(OverlayPixels, EllipseTurnedAQuarter)
{
    fillOnly();
    // The 40 and 10 act as half-axes: after the quarter turn the fill spans about screen rows 10
    // to 90 and columns 90 to 110.
    draw(27, numbers({100, 50, 40, 10, 90}));
    paintWhite();
    expectPixels({{100, 12, kFill},
                  {100, 87, kFill},
                  {100, 8, kWhite},
                  {100, 91, kWhite},
                  {92, 50, kFill},
                  {107, 50, kFill},
                  {88, 50, kWhite},
                  {111, 50, kWhite}});
}

TEST_F(OverlayPixels, ArcEndsOnItsPointsWithFlatCaps)
{
    // A width of 3 from here on applies to both arcs below.
    draw(16, {N(3)});
    // The top of the half circle is at Y 80, screen row 20; flat caps stop the stroke at the
    // chord's row 50, so row 51 stays white beside the end points.
    draw(24, {N(70), N(50), N(130), N(50), N(30), N(1)}); // upper half about (100, 50)
    // Its lowest point is at Y 60, screen row 40.
    draw(24, {N(150), N(80), N(190), N(80), N(20), N(0)}); // lower half about (170, 80)
    paintWhite();
    expectPixels({{100, 20, kInk},
                  {100, 80, kWhite},
                  {130, 48, kInk},
                  {130, 51, kWhite},
                  {70, 48, kInk},
                  {70, 51, kWhite},
                  {170, 40, kInk},
                  {170, 1, kWhite},
                  {150, 21, kInk},
                  {150, 18, kWhite}});
}

TEST_F(OverlayPixels, ArcNeverWiderThanItsCircle)
{
    // A pen 10 wide on a radius-2 arc is drawn only 4 wide, so the band stays between screen rows
    // 46 and 50 above the centre.
    draw(16, {N(10)});
    draw(24, {N(98), N(50), N(102), N(50), N(2), N(1)}); // drawn 4 wide
    paintWhite();
    expectPixels({{100, 47, kInk}, {100, 45, kWhite}, {100, 52, kWhite}});
}

TEST_F(OverlayPixels, WideArcBandAndSector)
{
    draw(16, {N(10)});
    // At X 100 the band covers screen rows 15 to 25, and nothing is drawn below the chord.
    draw(44, {N(70), N(50), N(130), N(50), N(30), N(1)}); // band from radius 25 to 35
    // The sector is inked just above its centre and left white below the chord.
    draw(44, {N(167), N(50), N(173), N(50), N(3), N(1)}); // pen wider than the circle: a sector
    paintWhite();
    expectPixels({{100, 16, kInk},
                  {100, 24, kInk},
                  {100, 13, kWhite},
                  {100, 26, kWhite},
                  {100, 55, kWhite},
                  {170, 46, kInk},
                  {168, 47, kInk},
                  {170, 53, kWhite},
                  {170, 42, kWhite}});
}

TEST_F(OverlayPixels, ThreePointArcAndCircle)
{
    draw(16, {N(3)});
    // The three points lie on the circle about (100, 50) with radius 30: the arc's top is at
    // screen row 20, and the centre stays empty.
    draw(25, numbers({70, 50, 100, 80, 130, 50})); // through the top
    // The circle about (170, 50) with radius 20 reaches screen rows 30 and 70, and its middle
    // stays unfilled.
    draw(35, numbers({150, 50, 170, 70, 190, 50})); // the whole circle
    paintWhite();
    expectPixels(
        {{100, 20, kInk}, {100, 80, kWhite}, {100, 50, kWhite}, {170, 30, kInk}, {170, 69, kInk}, {170, 50, kWhite}});
}

TEST_F(OverlayPixels, PointIsSquareAndAsWideAsAsked)
{
    // The point is a square 10 wide on pixel (100, 50): the corner probes (96, 46) and (104, 54)
    // lie about 5.7 from the centre, outside a disc of that width, yet they are inked.
    draw(28, numbers({100.5, 49.5, 10}));
    paintWhite();
    expectPixels({{100, 50, kInk}, {96, 46, kInk}, {104, 54, kInk}, {94, 50, kWhite}, {106, 50, kWhite}});
}

TEST_F(OverlayPixels, PolygonFillsByWindingAndPolylineStaysOpen)
{
    fillOnly();
    // fillOnly set the line colour to opacity 0, so the outline is given back its ink here.
    draw(15, {N(kInk.red()), N(kInk.green()), N(kInk.blue()), N(100)});
    // A pentagram about (50, 50), radius 40: its middle is filled too.
    draw(34, {A({50, 26.49, 88.04, 11.96, 73.51}), A({90, 17.64, 62.36, 62.36, 17.64}), N(5)});
    // A filled triangle, and below it an open polyline of the same shape.
    draw(34, {A({120, 150, 180}), A({20, 80, 20}), N(3)});
    // Y 18 and 3 map to screen rows 82 and 97; because the line is left open, row 82 between the
    // outer ends stays white at X 150.
    draw(22, {A({120.5, 150.5, 180.5}), A({18, 3, 18}), N(3)});
    paintWhite();
    expectPixels(
        {{50, 50, kFill}, {50, 20, kFill}, {150, 60, kFill}, {150, 78, kFill}, {150, 81, kWhite}, {150, 82, kWhite}});
    // The arm from (120.5, 82) to (150.5, 97) on screen passes near (135, 89); a red value below
    // the fill's 200 means ink is there.
    EXPECT_LT(m_image.pixelColor(135, 89).red(), 200) << "the polyline's arm";
}

TEST_F(OverlayPixels, LineColourReachesEveryLaterCommand)
{
    // The colour is set before both lines, and the one set after them must not change them: both
    // come out green.
    draw(15, {N(0), N(150), N(0), N(100)});
    draw(20, numbers({20, 79.5, 60, 79.5}));
    draw(20, numbers({20, 69.5, 60, 69.5}));
    draw(15, {N(150), N(150), N(0), N(100)});
    paintWhite();
    // A second paint must give the same pixels as the first.
    paintWhite(); // every paint starts from the global colour again
    expectPixels({{40, 20, QColor(0, 150, 0)}, {40, 30, QColor(0, 150, 0)}});
    // Once cleared, the line below is queued ahead of its colour command, so it takes the global
    // colour.
    ASSERT_EQ(call(31, {}).ret, 1);
    draw(20, numbers({20, 79.5, 60, 79.5}));
    draw(15, {N(0), N(150), N(0), N(100)});
    paintWhite();
    expectPixels({{40, 20, QColor(0, 0, 0)}}); // cleared: the global colour is black again
}

} // namespace
