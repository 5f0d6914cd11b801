// Geometry of the drawing commands: the two-point arc, rotation helpers,
// the bounds the commands report after a paint, and arc paths put onto
// their end points.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>
#include <string>
#include <vector>

#include "overlay/arc.h"
#include "folvane_method_test_support.h"
#include "overlay/graph_arcs.h"
#include "overlay/graph_lines.h"
#include "overlay/graph_shapes.h"

namespace {

using namespace folvane_test::methods;

// √3 is the centre's offset for a radius-2 arc over a chord 2 long: √(2² − 1²).
const double kRoot3 = std::sqrt(3.0);
// Used only to turn degrees into radians in onCircle.
constexpr double kPi = 3.141592653589793;

// One arc input with its hand-worked result: centre, radius, start and span in degrees, and the
// start point S (sx, sy).
struct ArcCase {
    ArcByPoint arc;
    double centreX, centreY, radius, start, span, sx, sy;
};

// Worked by hand from the chord, the radius and the flag.
const ArcCase kArcCases[] = {
    {{0, 0, 2, 0, 1, 1}, 1, 0, 1, 0, 180, 2, 0}, // upper half circle
    {{0, 0, 2, 0, 1, 0}, 1, 0, 1, 0, -180, 2, 0}, // lower half
    {{0, 0, 2, 0, 1, 11}, 1, 0, 1, 0, 180, 2, 0}, // as 1
    {{0, 0, 2, 0, 1, 10}, 1, 0, 1, 0, -180, 2, 0}, // as 0
    {{0, 0, 2, 0, 0.5, 1}, 1, 0, 1, 0, 180, 2, 0}, // radius below half the chord
    {{0, 0, 2, 0, 2, 1}, 1, -kRoot3, 2, 60, 60, 2, 0}, // short arc above the chord
    {{0, 0, 2, 0, 2, 0}, 1, -kRoot3, 2, 60, -300, 2, 0}, // long arc below
    {{0, 0, 2, 0, 2, 11}, 1, kRoot3, 2, 240, -300, 0, 0}, // long arc above
    {{0, 0, 2, 0, 2, 10}, 1, kRoot3, 2, 240, 60, 0, 0}, // short arc below
    {{0, 0, 0, 2, 1, 1}, 0, 1, 1, 90, -180, 0, 2}, // right half
    {{0, 0, 2, 2, 2, 1}, 2, 0, 2, 90, 90, 2, 2}, // quarter of the circle about (2, 0)
    {{0, 0, 2, 2, 2, 11}, 0, 2, 2, -90, -270, 0, 0}, // three quarters about (0, 2)
};

// Every worked case must be matched by CalcArc to within 1e-12 for lengths and 1e-9 for angles.
TEST(CalcArc, WorkedCases)
{
    for (const ArcCase &c : kArcCases) {
        SCOPED_TRACE(std::to_string(c.arc.x2) + "," + std::to_string(c.arc.y2) + " r " + std::to_string(c.arc.radius) +
                     " flag " + std::to_string(c.arc.flag));
        // Example, case {0, 0, 2, 0, 2, 1}: half chord 1, radius 2, so the centre sits √3 off the
        // chord at (1, −√3); (2, 0) lies at 60°, and a 60° span ends at 120°, which is (0, 0).
        const CalcArc a(c.arc);
        EXPECT_NEAR(a.centreX, c.centreX, 1e-12);
        EXPECT_NEAR(a.centreY, c.centreY, 1e-12);
        EXPECT_NEAR(a.radius, c.radius, 1e-12);
        EXPECT_NEAR(a.start, c.start, 1e-9);
        EXPECT_NEAR(a.span, c.span, 1e-9);
        // S is compared exactly, since it must be one of the two given end points and not a
        // recomputed one.
        EXPECT_EQ(a.S, QPointF(c.sx, c.sy));
    }
}

// The point at an angle in degrees on a's circle; Y grows with the sine, so positive spans turn
// from +X towards +Y.
QPointF onCircle(const CalcArc &a, double degrees)
{
    const double t = degrees * kPi / 180;
    return QPointF(a.centreX + a.radius * std::cos(t), a.centreY + a.radius * std::sin(t));
}

// Whatever the chord and radius: the arc runs from S to the other point;
// flag % 10 > 0 puts it above the chord (right of a vertical one); the
// flags 1 and 10 give the shorter arc.
TEST(CalcArc, EveryFlagJoinsThePointsOnItsSide)
{
    // Horizontal and vertical chords run both ways, then diagonal and skew ones, so that the side
    // rule is checked whichever way the points are given.
    const QLineF chords[] = {{0, 0, 2, 0}, {2, 0, 0, 0},  {0, 0, 0, 2},  {0, 2, 0, 0},
                             {0, 0, 2, 2}, {3, 1, -1, 2}, {1, 5, 2, -3}, {-4, -1, 6, 0.5}};
    for (const QLineF &chord : chords) {
        // Factor 0.5 makes the radius smaller than half the chord; the worked cases show that this
        // is drawn as a half circle on the chord.
        const double half = chord.length() / 2;
        for (double factor : {0.5, 1.0, 1.5, 3.0}) {
            for (int flag : {0, 1, 10, 11}) {
                SCOPED_TRACE("chord " + std::to_string(chord.x1()) + "," + std::to_string(chord.y1()) + " " +
                             std::to_string(chord.x2()) + "," + std::to_string(chord.y2()) + " factor " +
                             std::to_string(factor) + " flag " + std::to_string(flag));
                const CalcArc a({chord.x1(), chord.y1(), chord.x2(), chord.y2(), half * factor, flag});
                // Whichever end point CalcArc picked as S, the arc must end on the other one.
                const QPointF other = a.S == chord.p1() ? chord.p2() : chord.p1();
                ASSERT_TRUE(a.S == chord.p1() || a.S == chord.p2());
                // The arc begins at angle start and ends at start + span; both ends must land on
                // the given points.
                const QPointF startPoint = onCircle(a, a.start), endPoint = onCircle(a, a.start + a.span);
                EXPECT_NEAR(startPoint.x(), a.S.x(), 1e-9);
                EXPECT_NEAR(startPoint.y(), a.S.y(), 1e-9);
                EXPECT_NEAR(endPoint.x(), other.x(), 1e-9);
                EXPECT_NEAR(endPoint.y(), other.y(), 1e-9);
                // The arc's middle point tells which side of the chord the arc bulges towards.
                const QPointF middle = onCircle(a, a.start + a.span / 2);
                const bool upperSide = flag % 10 > 0;
                // A vertical chord has no slope, so its "upper" side is tested as the side with
                // the larger X.
                if (chord.dx() == 0) {
                    EXPECT_EQ(middle.x() > chord.x1(), upperSide);
                } else {
                    // The chord's own Y at the middle point's X; the middle must lie above it
                    // exactly when flag % 10 > 0.
                    const double lineY = chord.y1() + (middle.x() - chord.x1()) * chord.dy() / chord.dx();
                    EXPECT_EQ(middle.y() > lineY, upperSide);
                }
                // Only a radius larger than half the chord gives two different arcs; at or below
                // half the chord both arcs are half circles with |span| = 180.
                if (factor > 1)
                    EXPECT_EQ(std::abs(a.span) < 180, flag == 1 || flag == 10);
                else
                    EXPECT_NEAR(std::abs(a.span), 180, 1e-9);
            }
        }
    }
}

TEST(GraphHelpers, RotationAndMerging)
{
    // Turning (2, 0) about (1, 0) by 90 gives (1, 1), so a positive angle turns from +X towards
    // +Y.
    const QPointF turned = Graph::rotatePoint(QPointF(2, 0), QPointF(1, 0), 90);
    EXPECT_NEAR(turned.x(), 1, 1e-12);
    EXPECT_NEAR(turned.y(), 1, 1e-12);
    // Each angle with the box it should give: the rectangle spanning X 0..2 and Y 0..1 turned
    // about its centre (1, 0.5).
    const struct {
        double angle, minX, maxX, minY, maxY;
    } cases[] = {{90, 0.5, 1.5, -0.5, 1.5}, {0, 0, 2, 0, 1}, {180, 0, 2, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        GRect r;
        // At 90° the 2-by-1 box becomes 1 by 2 about the same centre, giving X 0.5..1.5 and Y
        // −0.5..1.5; at 180° it covers itself again.
        Graph::rotateRect(r, 0, 1, 2, 1, c.angle);
        EXPECT_NEAR(r.minX, c.minX, 1e-12);
        EXPECT_NEAR(r.maxX, c.maxX, 1e-12);
        EXPECT_NEAR(r.minY, c.minY, 1e-12);
        EXPECT_NEAR(r.maxY, c.maxY, 1e-12);
    }
    // calcx merges a pair of X values into the box in either order, so (5, 1) and (1, 5) must give
    // the same minimum.
    GRect a, b;
    Graph::calcx(a, 5, 1);
    Graph::calcx(b, 1, 5);
    EXPECT_EQ(a.minX, b.minX);
    EXPECT_EQ(a.maxX, 5);
    // calcx returns the box, so calcy can be chained onto it; merging −2..0 only widens minX and
    // leaves maxX at 5.
    Graph::calcy(Graph::calcx(a, -2, 0), 3, 3);
    EXPECT_EQ(a.minX, -2);
    EXPECT_EQ(a.maxX, 5);
    EXPECT_EQ(a.minY, 3);
    EXPECT_EQ(a.maxY, 3);
    GRect turnedBox;
    // Turning the corners of (0, 0, 2, 1) about the origin by 90: (2, 0) goes to (0, 2) and (0, 1)
    // goes to (−1, 0), so X spans −1..0 and Y reaches 2.
    Graph::rotateRectByPoint(turnedBox, QRectF(0, 0, 2, 1), QPointF(0, 0), 90);
    EXPECT_NEAR(turnedBox.minX, -1, 1e-12);
    EXPECT_NEAR(turnedBox.maxX, 0, 1e-12);
    EXPECT_NEAR(turnedBox.maxY, 2, 1e-12);
}

TEST(ArcPath, EndsPutOntoThePointsOnlyWhenAPixelOff)
{
    const QRectF rect(0, 0, 200, 200);
    QPainterPath plain;
    // A path built only with QPainterPath gives the reference start and end of the quarter arc.
    plain.arcMoveTo(rect, 0);
    const QPointF begin = plain.currentPosition();
    plain.arcTo(rect, 0, 90);
    const QPointF end = plain.currentPosition();

    // Both end points lie within a pixel of the plain arc's ends, so the path must keep the plain
    // start element and the plain end.
    const QPainterPath near = arcPath(rect, 0, 90, begin + QPointF(0.5, 0.5), end + QPointF(-0.5, 0));
    EXPECT_EQ(near.elementAt(0), QPainterPath::Element(plain.elementAt(0)));
    EXPECT_EQ(near.currentPosition(), end);

    // Ends 3 and 2 pixels away must be moved onto the given points, with the same number of
    // elements as the plain path.
    const QPointF from = begin + QPointF(0, 3), to = end + QPointF(2, 0);
    const QPainterPath snapped = arcPath(rect, 0, 90, from, to);
    ASSERT_EQ(snapped.elementCount(), plain.elementCount());
    EXPECT_EQ(QPointF(snapped.elementAt(0)), from);
    EXPECT_EQ(snapped.currentPosition(), to);
    // The inner control points moved with the start.
    EXPECT_EQ(QPointF(snapped.elementAt(1)), QPointF(plain.elementAt(1)) + QPointF(0, 3));

    // Angles are rounded to sixteenths of a degree: 60.07 × 16 = 961.12, giving 961 / 16 =
    // 60.0625, and the negative angle rounds to −60.0625.
    EXPECT_EQ(toSixteenths(60.07), 60.0625);
    EXPECT_EQ(toSixteenths(-60.07), -60.0625);
}

using GraphBounds = MethodTest;

// After a paint the arc and circle commands give the extent of what they drew.
TEST_F(GraphBounds, ArcBoundsAfterTheFirstPaint)
{
    // Each case gives the method number, its arguments in call order, and the box expected after
    // the paint.
    const struct {
        const char *name;
        int method;
        std::vector<double> args;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {"circle", 35, {1, 0, 0, 1, -1, 0}, -1, 1, -1, 1},
        {"arc through the right", 25, {0, 1, 1, 0, 0, -1}, 0, 1, -1, 1},
        {"arc through the left", 25, {0, 1, -1, 0, 0, -1}, -1, 0, -1, 1},
        {"upper half circle", 24, {0, 0, 2, 0, 1, 1}, 0, 2, 0, 1},
        {"lower half circle", 24, {0, 0, 2, 0, 1, 0}, 0, 2, -1, 0},
        {"ellipse arc turned a quarter", 23, {0, 2, 4, 2, 0, 90, 90}, 1, 2, -1, 1},
        {"ellipse turned a quarter", 27, {5, 5, 2, 1, 90}, 4, 6, 3, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the list per case makes back() the command this case added.
        clearList();
        std::vector<Arg> args;
        for (double v : c.args)
            args.push_back(N(v));
        ASSERT_EQ(call(c.method, args).ret, 1);
        paint();
        GRect bounds;
        bounds.object = &m_object;
        // The box is taken from the command after paint(), with the object set on the GRect first.
        m_object.m_listGraph.back()->caclRect(bounds);
        EXPECT_NEAR(bounds.minX, c.minX, 1e-9);
        EXPECT_NEAR(bounds.maxX, c.maxX, 1e-9);
        EXPECT_NEAR(bounds.minY, c.minY, 1e-9);
        EXPECT_NEAR(bounds.maxY, c.maxY, 1e-9);
    }
}

TEST_F(GraphBounds, ArcsRememberTheirLastPaint)
{
    ASSERT_EQ(call(24, {N(0), N(0), N(2), N(0), N(2), N(11)}).ret, 1);
    ASSERT_EQ(call(35, {N(1), N(0), N(0), N(1), N(-1), N(0)}).ret, 1);
    // The arc was added first and the circle second, which is what begin() and back() rely on.
    auto *arc = static_cast<DrawArcByPoint *>(*m_object.m_listGraph.begin());
    auto *circle = static_cast<DrawCircleBy3Points *>(m_object.m_listGraph.back());
    EXPECT_FALSE(arc->memory().painted());
    EXPECT_FALSE(circle->memory().painted());
    paint();
    // The flag-11 arc of radius 2 over (0, 0)–(2, 0) keeps the worked centre (1, √3), start 240
    // and span −300.
    EXPECT_NEAR(arc->memory().centreY, kRoot3, 1e-12);
    EXPECT_NEAR(arc->memory().start, 240, 1e-9); // unquantised
    EXPECT_NEAR(arc->memory().span, -300, 1e-9);
    EXPECT_NEAR(circle->memory().radius, 1, 1e-12);
}

// A wide line's pixel box, turned back into plot values, joins its ends.
TEST_F(GraphBounds, WideLineBoundsIncludeItsBandAfterAPaint)
{
    // The 32 set here returns below as the pixel box's width.
    ASSERT_EQ(call(19, {N(32)}).ret, 1);
    ASSERT_EQ(call(45, {N(100), N(10), N(100), N(90)}).ret, 1);
    paint();
    auto *line = static_cast<DrawlineByPointWidthLargeWidth *>(m_object.m_listGraph.back());
    const double perPixel = 320.0 / 317.0; // X units per pixel
    const QRectF box = line->pixelBox();
    EXPECT_NEAR(box.width(), 32, 1e-9);
    GRect bounds;
    bounds.object = &m_object;
    line->caclRect(bounds);
    // 32 pixels × 320/317 ≈ 32.30 X units, centred on the line's X of 100; Y stays at the ends 10
    // and 90, because the band widens a vertical line only across X.
    EXPECT_NEAR(bounds.maxX - bounds.minX, 32 * perPixel, 1e-3);
    EXPECT_NEAR((bounds.maxX + bounds.minX) / 2, 100, 1e-3);
    EXPECT_NEAR(bounds.minY, 10, 1e-3);
    EXPECT_NEAR(bounds.maxY, 90, 1e-3);
}

} // namespace
