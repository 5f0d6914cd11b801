// The cut of segments and polygons to a box, for points far beyond it.
#include <gtest/gtest.h>

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cmath>
#include <vector>

#include "store/segment_clip.h"

namespace {

TEST(SegmentClip, SegmentsAndPolygons)
{
    const QRectF box(0, 0, 100, 50);
    QPointF a(50, 25), b(1e300, 25 + 1e300);
    ASSERT_TRUE(segment_clip::clipSegment(box, a, b));
    EXPECT_EQ(a, QPointF(50, 25)); // an end inside stays exactly
    EXPECT_DOUBLE_EQ(b.y(), 50);
    EXPECT_NEAR(b.x(), 75, 1e-9);
    QPointF c(-1e308, 30), d(1e308, 30); // a difference beyond double
    ASSERT_TRUE(segment_clip::clipSegment(box, c, d));
    EXPECT_EQ(c, QPointF(0, 30));
    EXPECT_EQ(d, QPointF(100, 30));
    QPointF e(-10, -10), f(-1, 200);
    EXPECT_FALSE(segment_clip::clipSegment(box, e, f));
    QPointF g(0, 0), h(std::nan(""), 1);
    EXPECT_FALSE(segment_clip::clipSegment(box, g, h));

    // A triangle far larger than the box covers all of it.
    const std::vector<QPointF> cut =
        segment_clip::clipPolygon(box, {QPointF(-1e12, -1e12), QPointF(1e12, -1e12), QPointF(0, 1e12)});
    QPolygonF polygon;
    for (const QPointF &p : cut)
        polygon << p;
    EXPECT_EQ(polygon.boundingRect(), box);
    EXPECT_TRUE(segment_clip::clipPolygon(box, {QPointF(200, 0), QPointF(300, 0), QPointF(250, 40)}).empty());
}

} // namespace
