// The bounds the arc and circle commands report after a paint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "folvane_method_test_support.h"
#include "overlay/graph_arcs.h"

namespace {

using namespace folvane_test::methods;

// A radius-2 arc over the chord from (0, 0) to (2, 0) has its centre √(2² − 1²) = √3 off the
// chord's middle, so the centre's Y is ±√3.
const double kRoot3 = std::sqrt(3.0);

using GraphArcs = MethodTest;

// After a paint the arc and circle commands give the extent of what they drew.
TEST_F(GraphArcs, ArcBoundsAfterTheFirstPaint)
{
    // Each case gives the method number, its numeric arguments in call order, and the box expected
    // in plot values once the command has been painted.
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
        // The list is emptied for every case, so back() below is the one command this case added.
        clearList();
        std::vector<Arg> args;
        for (double v : c.args)
            args.push_back(N(v));
        ASSERT_EQ(call(c.method, args).ret, 1);
        paint();
        GRect bounds;
        bounds.object = &m_object;
        // The bounds are read from the command only after paint(), and the GRect is handed the
        // object before the call.
        m_object.m_listGraph.back()->caclRect(bounds);
        EXPECT_NEAR(bounds.minX, c.minX, 1e-9);
        EXPECT_NEAR(bounds.maxX, c.maxX, 1e-9);
        EXPECT_NEAR(bounds.minY, c.minY, 1e-9);
        EXPECT_NEAR(bounds.maxY, c.maxY, 1e-9);
    }
}

TEST_F(GraphArcs, ArcsRememberTheirLastPaint)
{
    ASSERT_EQ(call(24, {N(0), N(0), N(2), N(0), N(2), N(11)}).ret, 1);
    ASSERT_EQ(call(35, {N(1), N(0), N(0), N(1), N(-1), N(0)}).ret, 1);
    // The arc call came first and the circle call second, so begin() and back() pick them; the
    // casts depend on that order.
    auto *arc = static_cast<DrawArcByPoint *>(*m_object.m_listGraph.begin());
    auto *circle = static_cast<DrawCircleBy3Points *>(m_object.m_listGraph.back());
    // Before any paint neither command holds a result.
    EXPECT_FALSE(arc->memory().painted());
    EXPECT_FALSE(circle->memory().painted());
    paint();
    // Flag 11 over the chord (0, 0)–(2, 0) with radius 2 is the worked long arc above: centre (1,
    // √3), start 240, span −300.
    EXPECT_NEAR(arc->memory().centreY, kRoot3, 1e-12);
    EXPECT_NEAR(arc->memory().start, 240, 1e-9); // unquantised
    EXPECT_NEAR(arc->memory().span, -300, 1e-9);
    EXPECT_NEAR(circle->memory().radius, 1, 1e-12);
}

} // namespace
