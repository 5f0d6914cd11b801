// The bounds a wide line reports after a paint.
#include <gtest/gtest.h>

#include <QRectF>

#include "folvane_method_test_support.h"
#include "overlay/graph_lines.h"

namespace {

using namespace folvane_test::methods;

using GraphLines = MethodTest;

// A wide line's pixel box, turned back into plot values, joins its ends.
TEST_F(GraphLines, WideLineBoundsIncludeItsBandAfterAPaint)
{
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
    EXPECT_NEAR(bounds.maxX - bounds.minX, 32 * perPixel, 1e-3);
    EXPECT_NEAR((bounds.maxX + bounds.minX) / 2, 100, 1e-3);
    EXPECT_NEAR(bounds.minY, 10, 1e-3);
    EXPECT_NEAR(bounds.maxY, 90, 1e-3);
}

} // namespace
