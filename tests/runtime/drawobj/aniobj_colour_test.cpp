// Running the brush, pen and text colour connections: the chosen range, the
// owner's members and the monitor codes.
#include <gtest/gtest.h>

#include "aniobj_run_table.h"

namespace drawobj_test {
namespace {

// Builds a table of brush, pen and text-colour range cases for AniRunTable::runCase. That fixture
// makes an owner from each case's connections, runs it with the case's value and action, checks
// the colour members and compares the monitor codes. Ranges store colours in Windows order, while
// the checks expect Qt order, so a stored kWinRed comes back as kRed. A separate fixture test
// checks the log line and monitor text written by a failing brush run.
std::vector<RunCase> colourCases()
{
    // With thresholds 10, 20 and 30, a value up to 10 picks the first colour and a value above 10
    // up to 20 picks the second. Anything above 20, past 30 too, picks the third, as the brush
    // cases from 5 to 1000 expect.
    const auto brush = range(ANI_BRUSH, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    // Out-of-order thresholds 30, 10 are expected to act like 10, 30 with the colours kept in
    // stored order: 5 gives red, while 20 and 40 give green.
    const auto descending = range(ANI_BRUSH, {30, 10}, {kWinRed, kWinGreen});
    const auto pen = range(ANI_PEN, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    const auto text = range(ANI_TEXTCOLOR, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    // Starts the owner with a white brush, so applying black is a visible change.
    const auto whiteBrush = [](BaseFields &f) { f.brush.colour = 0xFFFFFF; };
    return {
        {"BrushBelowFirst", {brush}, 5, 1, fill(1, kRed)},
        {"BrushAtFirst", {brush}, 10, 1, fill(1, kRed)},
        {"BrushAboveFirst", {brush}, 10.5, 1, fill(1, kGreen)},
        {"BrushBetweenLastTwo", {brush}, 25, 1, fill(1, kBlue)},
        {"BrushAtLast", {brush}, 30, 1, fill(1, kBlue)},
        {"BrushAboveLast", {brush}, 1000, 1, fill(1, kBlue)},
        {"BrushNaNChoosesNothing", {brush}, kNaN, 0, fill(0, 0)},
        {"BrushOtherCode", {brush}, 5, 0, fill(0, 0), {}, 1},
        {"BrushFailedRun", {range(ANI_BRUSH, {10}, {kWinRed}, failingCode())}, 5, 0, fill(0, 0), {15}},
        {"BrushUnsortedFirst", {descending}, 5, 1, fill(1, kRed)},
        {"BrushUnsortedBetween", {descending}, 20, 1, fill(1, kGreen)},
        {"BrushUnsortedAbove", {descending}, 40, 1, fill(1, kGreen)},
        {"BrushRangeWithoutColour", {range(ANI_BRUSH, {10, 20}, {kWinRed})}, 15, 0, fill(0, 0)},
        {"BrushNoThresholds", {range(ANI_BRUSH, {}, {kWinRed})}, 15, 0, fill(0, 0)},
        // The owner's colour is the last applied one: the same colour leaves the fill off.
        {"BrushSameAsOwner", {brush}, 5, 0, fill(0, kRed), {}, 0, 2, [](BaseFields &f) { f.brush.colour = kWinRed; }},
        // Black is applied at once, also with a blink beside the brush.
        {"BrushBlackWithBlink",
         {Connection{ANI_BLINK, xcode("0"), blinkItems(1, 0, 0, 0)}, range(ANI_BRUSH, {10}, {0x000000})},
         5,
         1,
         fill(1, 0x000000),
         {},
         0,
         2,
         whiteBrush},
        {"PenBelowFirst", {pen}, 5, 1, border(1, kRed)},
        {"PenAboveLast", {pen}, 31, 1, border(1, kBlue)},
        {"PenFailedRun", {range(ANI_PEN, {10}, {kWinRed}, failingCode())}, 5, 0, border(0, 0), {25}},
        {"TextColourTextOwner", {text}, 15, 1, textColour(kGreen)},
        {"TextColourTypeOneOwner", {text}, 15, 1, textColour(kGreen), {}, 0, 1},
        {"TextColourPlainOwner", {text}, 15, 0, textColour(0), {}, 0, 0},
        {"TextColourFailedRun", {range(ANI_TEXTCOLOR, {10}, {kWinRed}, failingCode())}, 5, 0, textColour(0), {46}},
    };
}

class AniRangeColorRun : public AniRunTable {};

TEST_P(AniRangeColorRun, ValueToResultMembersAndMonitor)
{
    runCase();
}

INSTANTIATE_TEST_SUITE_P(Table, AniRangeColorRun, ::testing::ValuesIn(colourCases()), runCaseName);

using AniBrush = AniTest;

// A failing brush run returns 0 and must leave exactly one log line and a first monitor report,
// each field checked, so both records are written on failure.
TEST_F(AniBrush, AFailedRunAlsoWritesItsLogLine)
{
    auto o = owner({range(ANI_BRUSH, {10}, {kWinRed}, failingCode())});
    ASSERT_EQ(runWith(*o, 1), 0);
    ASSERT_EQ(qovi::standin::log_lines().size(), 1u);
    const auto &line = qovi::standin::log_lines()[0];
    EXPECT_EQ(line.function, "Run");
    EXPECT_EQ(line.file, "animation/anibrush.cpp");
    EXPECT_EQ(line.kind, 2);
    EXPECT_EQ(line.tag, "CAnibrush ExpressFloat errorCod");
    EXPECT_EQ(line.text, "erro!");
    EXPECT_EQ(qovi::standin::monitor_reports()[0].text, "CAnibrush expressFloat run error");
}

} // namespace
} // namespace drawobj_test
