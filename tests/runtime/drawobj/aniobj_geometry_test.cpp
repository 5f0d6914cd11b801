// Running the move and size connections: the owner's rectangles and the
// monitor codes, at the limits of int too.
#include <gtest/gtest.h>

#include "aniobj_run_table.h"

namespace drawobj_test {
namespace {

// Builds tables of horizontal move, vertical move and size cases for AniRunTable, each starting
// the owner from a rectangle set by at() and checking m_rect, the result and the monitor codes.
// Moves map the value over a value range onto a pixel offset, extrapolate beyond it and keep the
// rectangle inside the int range. Sizes scale the rectangle by a percentage about an anchor. Two
// fixture tests check that repeated runs measure from the rectangle the owner had when attached,
// and that a size aimed at the second rectangle leaves m_rect alone.
std::vector<RunCase> moveCases()
{
    // Offsets 0 to 100 pixels over values 0 to 10. Value 5 shifts the rectangle by 50 (50..150 to
    // 100..200), value 20 by 200 and value -1 by -10.
    const Connection h{ANI_HMOVE, xcode("x"), moveItems(0, 100, 0, 10)};
    // Offsets 0 to -50 over values 0 to 10. Value 10 lifts the rectangle by 50, and a huge
    // negative value pushes it down until its bottom reaches kIntMax.
    const Connection v{ANI_VMOVE, xcode("x"), moveItems(0, -50, 0, 10)};
    const Connection flat{ANI_HMOVE, xcode("x"), moveItems(30, 100, 2, 2)};
    const auto span = at(50, 20, 150, 70);
    // Offsets 0 to 1 over values 0 to 2 give sub-pixel moves that show how the target is
    // truncated.
    const auto fraction = [](uint32_t type) { return Connection{type, xcode("x"), moveItems(0, 1, 0, 2)}; };
    return {
        {"HMoveInside", {h}, 5, 1, rect(100, 20, 200, 70), {}, 0, 2, span},
        {"HMoveExtrapolates", {h}, 20, 1, rect(250, 20, 350, 70), {}, 0, 2, span},
        {"HMoveBelowRange", {h}, -1, 1, rect(40, 20, 140, 70), {}, 0, 2, span},
        {"HMoveNoChange", {h}, 0, 0, rect(50, 20, 150, 70), {}, 0, 2, span},
        // Stored range 2 .. 2 becomes 2 .. 3: x = 2.5 is halfway.
        {"HMoveEqualRange", {flat}, 2.5, 1, rect(115, 20, 215, 70), {}, 0, 2, span},
        {"HMoveHugeStopsAtTheRange", {h}, 1e300, 1, rect(kIntMax - 100, 20, kIntMax, 70), {}, 0, 2, span},
        {"HMoveHugeNegative", {h}, -1e300, 1, rect(kIntMin, 20, kIntMin + 100, 70), {}, 0, 2, span},
        // An odd extent: the far edge still stays inside the range.
        {"HMoveOddExtent", {h}, 1e300, 1, rect(kIntMax - 101, 20, kIntMax, 70), {}, 0, 2, at(50, 20, 151, 70)},
        {"HMoveNaN", {h}, kNaN, 0, rect(50, 20, 150, 70), {19}, 0, 2, span},
        {"HMoveFailedRun",
         {Connection{ANI_HMOVE, failingCode(), moveItems(0, 100, 0, 10)}},
         5,
         0,
         rect(50, 20, 150, 70),
         {19},
         0,
         2,
         span},
        {"VMoveInside", {v}, 10, 1, rect(50, -30, 150, 20), {}, 0, 2, span},
        {"VMoveHuge", {v}, -1e300, 1, rect(50, kIntMax - 50, 150, kIntMax), {}, 0, 2, span},
        {"VMoveFailedRun",
         {Connection{ANI_VMOVE, failingCode(), moveItems(0, 100, 0, 10)}},
         5,
         0,
         rect(50, 20, 150, 70),
         {36},
         0,
         2,
         span},
        {"VMoveOtherCode", {v}, 10, 0, rect(50, 20, 150, 70), {}, 11111, 2, span},
        // Offsets 0 .. 1 over 0 .. 2, value -99: the target centre is 50.5;
        // the move is the distance truncated, -49, not trunc(50.5) - 100.
        {"HMoveFractionalTarget", {fraction(ANI_HMOVE)}, -99, 1, rect(1, 0, 101, 10), {}, 0, 2, at(50, 0, 150, 10)},
        {"VMoveFractionalTarget", {fraction(ANI_VMOVE)}, -99, 1, rect(0, 1, 10, 101), {}, 0, 2, at(0, 50, 10, 150)},
        // A target whose whole part is the centre does not move: 100.5 from 100.
        {"HMoveWithinThePixel", {fraction(ANI_HMOVE)}, 1, 0, rect(50, 0, 150, 10), {}, 0, 2, at(50, 0, 150, 10)},
    };
}

std::vector<RunCase> sizeCases()
{
    // The centre of this 200 by 100 box is 100, 50, so a 50 % size gives 100 by 50 about it: 50,
    // 25, 150, 75.
    const auto box = at(0, 0, 200, 100);
    // Values 0 to 100 map onto pl to pu percent, and the last item 0 targets m_rect. Anchor 0
    // scales about the centre, 1 only the width, 2 only the height, and 3 to 6 keep the bottom,
    // top, right or left edge. Anchor 7 changes nothing.
    const auto size = [](int32_t anchor, int32_t pl = 50, int32_t pu = 100) {
        return Connection{ANI_SIZE, xcode("x"), sizeItems(anchor, 0, pl, 100, pu, 0)};
    };
    // Values outside 0..100 clamp: 200 gives the full box with result 0, and -5 gives half. A
    // negative percent collapses the box onto its centre, and 75 % of height 100 keeps 37 on each
    // side of 50, giving 13..87.
    return {
        {"SizeCentreHalf", {size(0)}, 0, 1, rect(50, 25, 150, 75), {}, 0, 2, box},
        {"SizeCentreFull", {size(0)}, 200, 0, rect(0, 0, 200, 100), {}, 0, 2, box},
        {"SizeBelowRangeIsHalf", {size(0)}, -5, 1, rect(50, 25, 150, 75), {}, 0, 2, box},
        {"SizeHorizontal", {size(1)}, 0, 1, rect(50, 0, 150, 100), {}, 0, 2, box},
        {"SizeVertical", {size(2)}, 0, 1, rect(0, 25, 200, 75), {}, 0, 2, box},
        {"SizeBottomFixed", {size(3)}, 0, 1, rect(0, 50, 200, 100), {}, 0, 2, box},
        {"SizeTopFixed", {size(4)}, 0, 1, rect(0, 0, 200, 50), {}, 0, 2, box},
        {"SizeRightFixed", {size(5)}, 0, 1, rect(100, 0, 200, 100), {}, 0, 2, box},
        {"SizeLeftFixed", {size(6)}, 0, 1, rect(0, 0, 100, 100), {}, 0, 2, box},
        {"SizeUnknownAnchor", {size(7)}, 0, 0, rect(0, 0, 200, 100), {}, 0, 2, box},
        {"SizeNegativePercent", {size(0, 50, -20)}, 100, 1, rect(100, 50, 100, 50), {}, 0, 2, box},
        // 75 % of an odd width: W = 151, W / 2 = 75 on each side.
        {"SizeOddWidth", {size(0, 75, 75)}, 0, 1, rect(25, 13, 175, 87), {}, 0, 2, at(0, 0, 201, 100)},
        {"SizeHugePercent", {size(6, 50, kIntMax)}, 100, 1, rect(0, 0, kIntMax, 100), {}, 0, 2, box},
        {"SizeNaN", {size(0)}, kNaN, 0, rect(0, 0, 200, 100), {28}, 0, 2, box},
        {"SizeFailedRun",
         {Connection{ANI_SIZE, failingCode(), sizeItems(0, 0, 50, 100, 100, 0)}},
         0,
         0,
         rect(0, 0, 200, 100),
         {28},
         0,
         2,
         box},
    };
}

class AniMoveRun : public AniRunTable {};

TEST_P(AniMoveRun, ValueToResultMembersAndMonitor)
{
    runCase();
}

INSTANTIATE_TEST_SUITE_P(Table, AniMoveRun, ::testing::ValuesIn(moveCases()), runCaseName);

class AniSizeRun : public AniRunTable {};

TEST_P(AniSizeRun, ValueToResultMembersAndMonitor)
{
    runCase();
}

INSTANTIATE_TEST_SUITE_P(Table, AniSizeRun, ::testing::ValuesIn(sizeCases()), runCaseName);

using AniMove = AniTest;

TEST_F(AniMove, MoveAndSizeMeasureFromTheOwnerAsAttached)
{
    BaseFields f;
    at(50, 20, 150, 70)(f);
    auto o = owner({Connection{ANI_HMOVE, xcode("x"), moveItems(0, 100, 0, 10)}}, f);
    // Value 5 moves 50..150 to 100..200, and a later value 0 brings it back to 50..150. The offset
    // is taken from the attached rectangle on each run, not added to the moved one.
    EXPECT_EQ(runWith(*o, 5), 1);
    EXPECT_EQ(runWith(*o, 5), 0); // no drift
    EXPECT_EQ(runWith(*o, 0), 1);
    EXPECT_EQ(o->m_rect, CRect(50, 20, 150, 70));

    at(0, 0, 200, 100)(f);
    auto s = owner({Connection{ANI_SIZE, xcode("x"), sizeItems(0, 0, 50, 100, 100, 0)}}, f);
    EXPECT_EQ(runWith(*s, 0), 1);
    EXPECT_EQ(runWith(*s, 100), 1);
    EXPECT_EQ(s->m_rect, CRect(0, 0, 200, 100));
}

using AniSize = AniTest;

TEST_F(AniSize, SizeIntoTheSecondRectangleLeavesTheRectangle)
{
    BaseFields f;
    at(0, 0, 200, 100)(f);
    // The last size item 1 sends the result to m_pSizeRect and raises m_bSizeChanged, while m_rect
    // keeps its bounds.
    auto o = owner({Connection{ANI_SIZE, xcode("x"), sizeItems(0, 0, 50, 100, 100, 1)}}, f);
    EXPECT_EQ(runWith(*o, 0), 1);
    ASSERT_NE(o->m_pSizeRect, nullptr);
    EXPECT_EQ(*o->m_pSizeRect, CRect(50, 25, 150, 75));
    EXPECT_EQ(o->m_bSizeChanged, 1);
    // The flag is cleared by hand to show that a run with no size change leaves it at 0 and
    // returns 0.
    o->m_bSizeChanged = 0;
    EXPECT_EQ(runWith(*o, 0), 0);
    EXPECT_EQ(o->m_bSizeChanged, 0);
    EXPECT_EQ(runWith(*o, 100), 1);
    EXPECT_EQ(*o->m_pSizeRect, CRect(0, 0, 200, 100));
    EXPECT_EQ(o->m_rect, CRect(0, 0, 200, 100));
}

} // namespace
} // namespace drawobj_test
