// The two-point arc worked by hand, and arc paths put onto their end points.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cmath>

#include "overlay/arc.h"

namespace {

const double kRoot3 = std::sqrt(3.0);
constexpr double kPi = 3.141592653589793;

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

TEST(CalcArc, WorkedCases)
{
    for (const ArcCase &c : kArcCases) {
        SCOPED_TRACE(std::to_string(c.arc.x2) + "," + std::to_string(c.arc.y2) + " r " + std::to_string(c.arc.radius) +
                     " flag " + std::to_string(c.arc.flag));
        const CalcArc a(c.arc);
        EXPECT_NEAR(a.centreX, c.centreX, 1e-12);
        EXPECT_NEAR(a.centreY, c.centreY, 1e-12);
        EXPECT_NEAR(a.radius, c.radius, 1e-12);
        EXPECT_NEAR(a.start, c.start, 1e-9);
        EXPECT_NEAR(a.span, c.span, 1e-9);
        EXPECT_EQ(a.S, QPointF(c.sx, c.sy));
    }
}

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
    const QLineF chords[] = {{0, 0, 2, 0}, {2, 0, 0, 0},  {0, 0, 0, 2},  {0, 2, 0, 0},
                             {0, 0, 2, 2}, {3, 1, -1, 2}, {1, 5, 2, -3}, {-4, -1, 6, 0.5}};
    for (const QLineF &chord : chords) {
        const double half = chord.length() / 2;
        for (double factor : {0.5, 1.0, 1.5, 3.0}) {
            for (int flag : {0, 1, 10, 11}) {
                SCOPED_TRACE("chord " + std::to_string(chord.x1()) + "," + std::to_string(chord.y1()) + " " +
                             std::to_string(chord.x2()) + "," + std::to_string(chord.y2()) + " factor " +
                             std::to_string(factor) + " flag " + std::to_string(flag));
                const CalcArc a({chord.x1(), chord.y1(), chord.x2(), chord.y2(), half * factor, flag});
                const QPointF other = a.S == chord.p1() ? chord.p2() : chord.p1();
                ASSERT_TRUE(a.S == chord.p1() || a.S == chord.p2());
                const QPointF startPoint = onCircle(a, a.start), endPoint = onCircle(a, a.start + a.span);
                EXPECT_NEAR(startPoint.x(), a.S.x(), 1e-9);
                EXPECT_NEAR(startPoint.y(), a.S.y(), 1e-9);
                EXPECT_NEAR(endPoint.x(), other.x(), 1e-9);
                EXPECT_NEAR(endPoint.y(), other.y(), 1e-9);
                const QPointF middle = onCircle(a, a.start + a.span / 2);
                const bool upperSide = flag % 10 > 0;
                if (chord.dx() == 0) {
                    EXPECT_EQ(middle.x() > chord.x1(), upperSide);
                } else {
                    const double lineY = chord.y1() + (middle.x() - chord.x1()) * chord.dy() / chord.dx();
                    EXPECT_EQ(middle.y() > lineY, upperSide);
                }
                if (factor > 1)
                    EXPECT_EQ(std::abs(a.span) < 180, flag == 1 || flag == 10);
                else
                    EXPECT_NEAR(std::abs(a.span), 180, 1e-9);
            }
        }
    }
}

TEST(ArcPath, EndsPutOntoThePointsOnlyWhenAPixelOff)
{
    const QRectF rect(0, 0, 200, 200);
    QPainterPath plain;
    plain.arcMoveTo(rect, 0);
    const QPointF begin = plain.currentPosition();
    plain.arcTo(rect, 0, 90);
    const QPointF end = plain.currentPosition();

    const QPainterPath near = arcPath(rect, 0, 90, begin + QPointF(0.5, 0.5), end + QPointF(-0.5, 0));
    EXPECT_EQ(near.elementAt(0), QPainterPath::Element(plain.elementAt(0)));
    EXPECT_EQ(near.currentPosition(), end);

    const QPointF from = begin + QPointF(0, 3), to = end + QPointF(2, 0);
    const QPainterPath snapped = arcPath(rect, 0, 90, from, to);
    ASSERT_EQ(snapped.elementCount(), plain.elementCount());
    EXPECT_EQ(QPointF(snapped.elementAt(0)), from);
    EXPECT_EQ(snapped.currentPosition(), to);
    // The inner control points moved with the start.
    EXPECT_EQ(QPointF(snapped.elementAt(1)), QPointF(plain.elementAt(1)) + QPointF(0, 3));

    EXPECT_EQ(toSixteenths(60.07), 60.0625);
    EXPECT_EQ(toSixteenths(-60.07), -60.0625);
}

} // namespace
