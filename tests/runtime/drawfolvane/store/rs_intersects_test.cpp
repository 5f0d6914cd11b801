// The segment tests against the plot range that the curve store's filter
// keeps points by.
#include <gtest/gtest.h>

#include <string>

#include "store/rs_intersects.h"

using XYPictureDomain::IntervalOverlap;
using XYPictureDomain::PIC_INFO;
using XYPictureDomain::POINT_VALUE;
using XYPictureDomain::RSIntersection;

// Each case is checked with its ends in both orders, so a result that depends on which point comes
// first fails here. The cases treat the range as 0 to 10 on both axes, so points on 0 or 10 test
// the edges exactly.
TEST(RSIntersection, Cases)
{
    const PIC_INFO range{0, 10, 0, 10};
    struct Case {
        const char *name;
        POINT_VALUE p1, p2;
        bool touches;
    };
    // Edges count as touching. The line through (-1, 9) and (1, 11) is y = x + 10, which meets the
    // corner (0, 10) exactly. The line through (-2, 9) and (1, 12) is y = x + 11, which is at y =
    // 11 where x = 0, so it passes the corner outside.
    const Case cases[] = {
        {"inside", {1, 1}, {2, 2}, true},
        {"horizontal on y max", {-5, 10}, {15, 10}, true},
        {"horizontal just above", {-5, 10.5f}, {15, 10.5f}, false},
        {"horizontal wholly left", {-5, 5}, {-1, 5}, false},
        {"horizontal ending on x min", {-5, 5}, {0, 5}, true},
        {"crossing left to right", {-5, 5}, {15, 5.5f}, true},
        {"crossing bottom to top", {5, -5}, {6, 15}, true},
        {"wholly above", {1, 11}, {9, 20}, false},
        {"wholly below", {1, -20}, {9, -1}, false},
        {"wholly left, spanning y", {-5, -5}, {-1, 15}, false},
        {"passing the corner outside", {-2, 9}, {1, 12}, false},
        {"cutting the corner", {-1, 9}, {1, 11}, true},
        {"reversed order", {6, 15}, {5, -5}, true},
        {"vertical on x max", {10, -5}, {10, 15}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RSIntersection(range, c.p1, c.p2), c.touches);
        EXPECT_EQ(RSIntersection(range, c.p2, c.p1), c.touches);
    }
}

TEST(IntervalOverlap, EitherOrderInclusive)
{
    struct Case {
        double c, d;
        bool overlaps;
    };
    // The intervals are checked against 0..10 with both ends included. [-3, 0] overlaps only at 0
    // and [10, 12] only at 10. (2, 1) is given reversed and still overlaps. [-5, 20] holds the
    // whole range.
    for (const Case k : {Case{1, 2, true}, Case{2, 1, true}, Case{-3, 0, true}, Case{10, 12, true},
                         Case{-3, -0.5, false}, Case{10.5, 11, false}, Case{-5, 20, true}}) {
        SCOPED_TRACE(std::to_string(k.c) + " " + std::to_string(k.d));
        EXPECT_EQ(IntervalOverlap(0, 10, k.c, k.d), k.overlaps);
    }
}
