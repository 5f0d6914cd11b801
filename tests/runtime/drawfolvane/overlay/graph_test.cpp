// The geometry helpers every drawing command shares: rotation and merging
// of bounds.
#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>

#include "overlay/graph.h"

namespace {

using namespace XYPictureDomain;

// The same rotation and merging checks, run against graph.h alone.
TEST(Graph, RotationAndMerging)
{
    // (2, 0) turned 90° about (1, 0) lands on (1, 1).
    const QPointF turned = Graph::rotatePoint(QPointF(2, 0), QPointF(1, 0), 90);
    EXPECT_NEAR(turned.x(), 1, 1e-12);
    EXPECT_NEAR(turned.y(), 1, 1e-12);
    const struct {
        double angle, minX, maxX, minY, maxY;
    } cases[] = {{90, 0.5, 1.5, -0.5, 1.5}, {0, 0, 2, 0, 1}, {180, 0, 2, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        GRect r;
        // The box X 0..2, Y 0..1 turned about its centre (1, 0.5): at 90° it becomes X 0.5..1.5, Y
        // −0.5..1.5.
        Graph::rotateRect(r, 0, 1, 2, 1, c.angle);
        EXPECT_NEAR(r.minX, c.minX, 1e-12);
        EXPECT_NEAR(r.maxX, c.maxX, 1e-12);
        EXPECT_NEAR(r.minY, c.minY, 1e-12);
        EXPECT_NEAR(r.maxY, c.maxY, 1e-12);
    }
    GRect a, b;
    Graph::calcx(a, 5, 1);
    Graph::calcx(b, 1, 5);
    EXPECT_EQ(a.minX, b.minX);
    EXPECT_EQ(a.maxX, 5);
    // calcx returns the box, so calcy chains onto it; merging −2..0 widens only minX.
    Graph::calcy(Graph::calcx(a, -2, 0), 3, 3);
    EXPECT_EQ(a.minX, -2);
    EXPECT_EQ(a.maxX, 5);
    EXPECT_EQ(a.minY, 3);
    EXPECT_EQ(a.maxY, 3);
    GRect turnedBox;
    // About the origin, (2, 0) goes to (0, 2) and (0, 1) goes to (−1, 0): X −1..0, Y up to 2.
    Graph::rotateRectByPoint(turnedBox, QRectF(0, 0, 2, 1), QPointF(0, 0), 90);
    EXPECT_NEAR(turnedBox.minX, -1, 1e-12);
    EXPECT_NEAR(turnedBox.maxX, 0, 1e-12);
    EXPECT_NEAR(turnedBox.maxY, 2, 1e-12);
}

} // namespace
