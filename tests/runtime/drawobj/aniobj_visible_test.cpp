// Running the visibility connection: the visibility digit and the monitor codes.
#include <gtest/gtest.h>

#include "aniobj_run_table.h"

namespace drawobj_test {
namespace {

// Zero, or a fraction truncated to it, hides; inverted hides on nonzero. Only hide rows return 1,
// since the owner shows 11 once a connection with run code attaches; NaN and failing code report
// 32.
std::vector<RunCase> visibilityCases()
{
    const Connection plain{ANI_VISIBLE, xcode("x"), visibleItems(0)};
    const Connection inverted{ANI_VISIBLE, xcode("x"), visibleItems(1)};
    const Check hidden = visibleBlink(10), shown = visibleBlink(11);
    return {
        {"VisibleZeroHides", {plain}, 0, 1, hidden},
        {"VisibleFractionBelowOneHides", {plain}, 0.5, 1, hidden}, // truncated toward zero
        {"VisibleValueKeepsShown", {plain}, 3.7, 0, shown},
        {"VisibleHugeKeepsShown", {plain}, 1e300, 0, shown},
        {"InvertedValueHides", {inverted}, 3.7, 1, hidden},
        {"InvertedZeroKeepsShown", {inverted}, 0, 0, shown},
        {"VisibleNaNIsAFailedRun", {plain}, kNaN, 0, shown, {32}},
        {"VisibleFailedRun", {Connection{ANI_VISIBLE, failingCode(), visibleItems(0)}}, 0, 0, shown, {32}},
        {"VisibleOtherCode", {plain}, 0, 0, shown, {}, 88888},
    };
}

// Each row runs through AniRunTable's runCase.
class AniVisibleRun : public AniRunTable {};

TEST_P(AniVisibleRun, ValueToResultMembersAndMonitor)
{
    runCase();
}

INSTANTIATE_TEST_SUITE_P(Table, AniVisibleRun, ::testing::ValuesIn(visibilityCases()), runCaseName);

using AniVisible = AniTest;

// Without run code, attach leaves the word at 10; with it, 11. Both mark the owner animated.
TEST_F(AniVisible, AVisibilityWithoutRunCodeDoesNotShowTheOwnerOnAttach)
{
    BaseFields f;
    for (const bool withCode : {false, true}) {
        TextDrawObj o;
        o.m_nVisibleBlink = 10;
        f.connections = {Connection{ANI_VISIBLE, withCode ? xcode("x") : std::vector<uint8_t>{}, visibleItems(0)}};
        ASSERT_EQ(load(o, baseStream(f).bytes), 1);
        EXPECT_EQ(o.m_nVisibleBlink, withCode ? 11 : 10);
        EXPECT_EQ(o.m_bAnimated, 1);
    }
}

} // namespace
} // namespace drawobj_test
