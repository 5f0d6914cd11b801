// Running the colour, visibility, move and size connections: one table from
// the value to the result, the owner's members and the monitor codes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

// Rows with this value do not set x: runWith forces it as the next script result instead, so each
// kind's run code yields NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Huge move and size values are expected to stop with the far edge exactly on these limits while
// the rect keeps its extent.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Stored (Windows) red, green and blue, and the same in Qt order.
constexpr uint32_t kWinRed = 0x0000FF, kWinGreen = 0x00FF00, kWinBlue = 0xFF0000;
// Checks compare against these: a colour stored as 0x0000FF is expected back as 0xFF0000, so the
// red and blue bytes trade places and green stays.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

using Check = std::function<void(const TextDrawObj &)>;

// One table row: the connections attached to a fresh owner, the value given to x, what
// RunAndDrawObj must return, and a check on the owner's members afterwards.
struct RunCase {
    // Becomes the gtest name, so it must be unique over all four lists and use only letters,
    // digits and underscores.
    std::string name;
    std::vector<Connection> connections;
    double value;
    // 1 where a run changes the owner; 0 where the row expects the owner untouched or the run
    // fails.
    int result;
    Check check;
    // Compared as a whole list after the run, so count and order matter, and the empty default
    // asserts that no code is reported; owner() clears records after loading, so attach-time codes
    // never appear here.
    std::vector<int> monitor = {};
    // Passed to RunAndDrawObj; the rows using 1, 11111 or 88888 expect result 0 and unchanged
    // members.
    int action = 0;
    // Argument for TextDrawObj's constructor; the text colour rows expect types 2 and 1 to take
    // the colour and type 0 to keep m_crText at 0.
    int ownerType = 2;
    // Applied to default BaseFields before the connections are set and loaded, so it fixes the
    // owner's starting rect or brush.
    std::function<void(BaseFields &)> base = nullptr;
};

// The run code defaults to "x", so the value the connection judges is x itself; thresholds and
// colours are paired by position and may differ in count.
Connection range(uint32_t type, std::vector<float> thresholds, std::vector<uint32_t> colours,
                 std::vector<uint8_t> run = xcode("x"))
{
    return Connection{type, std::move(run), rangeItems(thresholds, colours)};
}

// fill(0, 0) marks rows where nothing is applied: the fill stays off and the brush colour stays
// zero.
Check fill(int32_t on, uint32_t colour)
{
    return [=](const TextDrawObj &o) {
        EXPECT_EQ(o.m_bFill, on);
        EXPECT_EQ(o.m_logBrush.lbColor, colour);
    };
}

Check border(int32_t on, uint32_t colour)
{
    return [=](const TextDrawObj &o) {
        EXPECT_EQ(o.m_bBorder, on);
        EXPECT_EQ(o.m_logPen.lopnColor, colour);
    };
}

Check textColour(uint32_t colour)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_crText, colour); };
}

// The whole word is compared; the visibility rows use 10 for hidden and 11 for shown.
Check visibleBlink(int32_t word)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_nVisibleBlink, word); };
}

Check rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_rect, CRect(l, t, r, b)); };
}

// Writes rect[0..3] in the order left, top, right, bottom, which the owner loads as its rectangle.
std::function<void(BaseFields &)> at(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return [=](BaseFields &f) {
        f.rect[0] = l;
        f.rect[1] = t;
        f.rect[2] = r;
        f.rect[3] = b;
    };
}

std::vector<RunCase> colourCases()
{
    // Thresholds 10, 20, 30 with red, green, blue: 5 and 10 give red, 10.5 gives green, 25 and 30
    // give blue, and 1000 keeps blue.
    const auto brush = range(ANI_BRUSH, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    // The rows fit taking the colour at the count of thresholds below the value, capped at the
    // last index: 20 lies above one of 30 and 10, so green; 40 lies above both and is capped to
    // green.
    const auto descending = range(ANI_BRUSH, {30, 10}, {kWinRed, kWinGreen});
    const auto pen = range(ANI_PEN, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    const auto text = range(ANI_TEXTCOLOR, {10, 20, 30}, {kWinRed, kWinGreen, kWinBlue});
    // Starts the owner's brush white, so black differs from the last applied colour and gets
    // written.
    const auto whiteBrush = [](BaseFields &f) { f.brush.colour = 0xFFFFFF; };
    // A row whose picked index has no colour, or that has no thresholds, applies nothing and
    // returns 0; NaN also picks nothing but reports no code, while failing run code reports 15, 25
    // or 46 by kind.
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
         {Connection{ANI_BLINK, xcode("0"), blinkItems(1, 0, 0, 0)}, range(ANI_BRUSH, {10}, {0x000000})}, 5, 1,
         fill(1, 0x000000), {}, 0, 2, whiteBrush},
        {"PenBelowFirst", {pen}, 5, 1, border(1, kRed)},
        {"PenAboveLast", {pen}, 31, 1, border(1, kBlue)},
        {"PenFailedRun", {range(ANI_PEN, {10}, {kWinRed}, failingCode())}, 5, 0, border(0, 0), {25}},
        {"TextColourTextOwner", {text}, 15, 1, textColour(kGreen)},
        {"TextColourTypeOneOwner", {text}, 15, 1, textColour(kGreen), {}, 0, 1},
        {"TextColourPlainOwner", {text}, 15, 0, textColour(0), {}, 0, 0},
        {"TextColourFailedRun", {range(ANI_TEXTCOLOR, {10}, {kWinRed}, failingCode())}, 5, 0, textColour(0), {46}},
    };
}

std::vector<RunCase> visibilityCases()
{
    // Plain: x is truncated toward zero and zero hides; inverted hides on any nonzero value.
    const Connection plain{ANI_VISIBLE, xcode("x"), visibleItems(0)};
    const Connection inverted{ANI_VISIBLE, xcode("x"), visibleItems(1)};
    // The owner is at 11 once a connection with run code attaches, so only the hide rows change it
    // and return 1.
    const Check hidden = visibleBlink(10), shown = visibleBlink(11);
    // NaN and failing run code both count as a failed run, reporting 32 and leaving the owner
    // shown.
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

std::vector<RunCase> moveCases()
{
    // Value 0..10 maps onto offsets 0..100 from the rect as attached: x = 5 gives 50, moving
    // 50..150 to 100..200; x = 20 extrapolates to 200 and x = -1 to -10.
    const Connection h{ANI_HMOVE, xcode("x"), moveItems(0, 100, 0, 10)};
    // A falling span: x = 10 gives -50, lifting top 20 to -30, while a huge negative x moves down
    // until the bottom reaches kIntMax.
    const Connection v{ANI_VMOVE, xcode("x"), moveItems(0, -50, 0, 10)};
    // Offsets 30..100 over the widened 2..3: x = 2.5 gives 65, so left 50 goes to 115.
    const Connection flat{ANI_HMOVE, xcode("x"), moveItems(30, 100, 2, 2)};
    const auto span = at(50, 20, 150, 70);
    // Offsets 0..1 over 0..2, a slope of one half, for the sub-pixel rows.
    const auto fraction = [](uint32_t type) { return Connection{type, xcode("x"), moveItems(0, 1, 0, 2)}; };
    // Unlike size, the value is not clamped to its range; only the moved rect is held inside int
    // range. NaN and failing code leave the rect and report 19 horizontally or 36 vertically.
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
        {"HMoveFailedRun", {Connection{ANI_HMOVE, failingCode(), moveItems(0, 100, 0, 10)}}, 5, 0,
         rect(50, 20, 150, 70), {19}, 0, 2, span},
        {"VMoveInside", {v}, 10, 1, rect(50, -30, 150, 20), {}, 0, 2, span},
        {"VMoveHuge", {v}, -1e300, 1, rect(50, kIntMax - 50, 150, kIntMax), {}, 0, 2, span},
        {"VMoveFailedRun", {Connection{ANI_VMOVE, failingCode(), moveItems(0, 100, 0, 10)}}, 5, 0,
         rect(50, 20, 150, 70), {36}, 0, 2, span},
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
    const auto box = at(0, 0, 200, 100);
    // Value 0..100 maps to percent pl..pu, 50..100 by default; the final sizeItems argument 0
    // sizes m_rect itself.
    const auto size = [](int32_t anchor, int32_t pl = 50, int32_t pu = 100) {
        return Connection{ANI_SIZE, xcode("x"), sizeItems(anchor, 0, pl, 100, pu, 0)};
    };
    // x = 0 gives 50 %, shrinking the 200 by 100 box around (100, 50) to 50, 25, 150, 75; values
    // outside 0..100 clamp to the nearer percent. Anchors 1 and 2 size one axis, 3 to 6 keep the
    // bottom, top, right or left edge, 7 changes nothing. -20 % collapses to the point (100, 50).
    // NaN and failing code report 28.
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
        {"SizeFailedRun", {Connection{ANI_SIZE, failingCode(), sizeItems(0, 0, 50, 100, 100, 0)}}, 0, 0,
         rect(0, 0, 200, 100), {28}, 0, 2, box},
    };
}

// Rows keep their list order; names must stay unique across all four lists.
std::vector<RunCase> allCases()
{
    std::vector<RunCase> all;
    for (auto part : {colourCases(), visibilityCases(), moveCases(), sizeCases()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// AniTest's SetUp registers x as a real variable, which every row's run code reads.
class AniRun : public AniTest, public ::testing::WithParamInterface<RunCase> {
};

TEST_P(AniRun, ValueToResultMembersAndMonitor)
{
    const RunCase &c = GetParam();
    BaseFields f;
    if (c.base)
        c.base(f);
    // owner() asserts the load succeeds and clears records, so only the run's monitor codes are
    // compared below.
    auto o = owner(c.connections, f, c.ownerType);
    EXPECT_EQ(runWith(*o, c.value, c.action), c.result);
    c.check(*o);
    EXPECT_EQ(monitorCodes(), c.monitor);
}

INSTANTIATE_TEST_SUITE_P(Table, AniRun, ::testing::ValuesIn(allCases()),
                         [](const auto &info) { return info.param.name; });

// A failed brush run also leaves exactly one log line; its function, file, kind, tag and text, and
// the first monitor report's text, are compared exactly, so rewording any of them fails here.
TEST_F(AniTest, AFailedRunAlsoWritesItsLogLine)
{
    auto o = owner({range(ANI_BRUSH, {10}, {kWinRed}, failingCode())});
    ASSERT_EQ(runWith(*o, 1), 0);
    // owner() cleared the records after loading, so this line comes from the run.
    ASSERT_EQ(qovi::standin::log_lines().size(), 1u);
    const auto &line = qovi::standin::log_lines()[0];
    EXPECT_EQ(line.function, "Run");
    EXPECT_EQ(line.file, "animation/anibrush.cpp");
    EXPECT_EQ(line.kind, 2);
    EXPECT_EQ(line.tag, "CAnibrush ExpressFloat errorCod");
    EXPECT_EQ(line.text, "erro!");
    EXPECT_EQ(qovi::standin::monitor_reports()[0].text, "CAnibrush expressFloat run error");
}

// Attach with no run code leaves the word at 10, with run code it becomes 11; both mark the owner
// animated.
TEST_F(AniTest, AVisibilityWithoutRunCodeDoesNotShowTheOwnerOnAttach)
{
    BaseFields f;
    for (const bool withCode : {false, true}) {
        // A fresh owner per pass; f is reused but its connections are replaced.
        TextDrawObj o;
        o.m_nVisibleBlink = 10;
        f.connections = {Connection{ANI_VISIBLE, withCode ? xcode("x") : std::vector<uint8_t>{}, visibleItems(0)}};
        ASSERT_EQ(load(o, baseStream(f).bytes), 1);
        EXPECT_EQ(o.m_nVisibleBlink, withCode ? 11 : 10);
        EXPECT_EQ(o.m_bAnimated, 1);
    }
}

// Offsets are measured from the rect as attached, not the current one: x = 5 twice moves only
// once, and x = 0 returns to 50, 20, 150, 70.
TEST_F(AniTest, MoveAndSizeMeasureFromTheOwnerAsAttached)
{
    BaseFields f;
    at(50, 20, 150, 70)(f);
    auto o = owner({Connection{ANI_HMOVE, xcode("x"), moveItems(0, 100, 0, 10)}}, f);
    EXPECT_EQ(runWith(*o, 5), 1);
    EXPECT_EQ(runWith(*o, 5), 0); // no drift
    EXPECT_EQ(runWith(*o, 0), 1);
    EXPECT_EQ(o->m_rect, CRect(50, 20, 150, 70));

    at(0, 0, 200, 100)(f);
    auto s = owner({Connection{ANI_SIZE, xcode("x"), sizeItems(0, 0, 50, 100, 100, 0)}}, f);
    EXPECT_EQ(runWith(*s, 0), 1);
    // 100 % is measured from the attached 200 by 100 box, not the halved rect, so the box comes
    // back whole.
    EXPECT_EQ(runWith(*s, 100), 1);
    EXPECT_EQ(s->m_rect, CRect(0, 0, 200, 100));
}

// Target 1 writes the sized rect into m_pSizeRect and raises m_bSizeChanged, while m_rect stays as
// attached.
TEST_F(AniTest, SizeIntoTheSecondRectangleLeavesTheRectangle)
{
    BaseFields f;
    at(0, 0, 200, 100)(f);
    auto o = owner({Connection{ANI_SIZE, xcode("x"), sizeItems(0, 0, 50, 100, 100, 1)}}, f);
    EXPECT_EQ(runWith(*o, 0), 1);
    ASSERT_NE(o->m_pSizeRect, nullptr);
    EXPECT_EQ(*o->m_pSizeRect, CRect(50, 25, 150, 75));
    EXPECT_EQ(o->m_bSizeChanged, 1);
    // Clearing the flag by hand shows that a repeat with the same value neither returns 1 nor
    // raises it again.
    o->m_bSizeChanged = 0;
    EXPECT_EQ(runWith(*o, 0), 0);
    EXPECT_EQ(o->m_bSizeChanged, 0);
    EXPECT_EQ(runWith(*o, 100), 1);
    EXPECT_EQ(*o->m_pSizeRect, CRect(0, 0, 200, 100));
    EXPECT_EQ(o->m_rect, CRect(0, 0, 200, 100));
}

// For each kind, InitObj(nullptr) leaves m_pDrawObj null and reports the kind's code once (blink
// reports nothing); Run then returns 0 for action 0 and 1.
TEST_F(AniTest, AttachingWithoutAnOwnerReportsAndAttachesNothing)
{
    struct Case {
        uint32_t type;
        int code; // 0: silent
    };
    for (const Case c : {Case{ANI_BRUSH, 14}, Case{ANI_PEN, 24}, Case{ANI_TEXTCOLOR, 45}, Case{ANI_VISIBLE, 33},
                         Case{ANI_HMOVE, 18}, Case{ANI_VMOVE, 35}, Case{ANI_SIZE, 27}, Case{ANI_OUTPUT, 22},
                         Case{ANI_BLINK, 0}}) {
        // Cleared per kind so each comparison sees only that kind's report.
        qovi::standin::clear_records();
        std::unique_ptr<CAniObj> a(CAniObj::SvrCreateObject(c.type));
        a->InitObj(nullptr);
        EXPECT_EQ(a->m_pDrawObj, nullptr);
        EXPECT_EQ(monitorCodes(), c.code ? std::vector<int>{c.code} : std::vector<int>{}) << c.type;
        EXPECT_EQ(a->Run(0), 0);
        EXPECT_EQ(a->Run(1), 0);
    }
}

} // namespace
} // namespace drawobj_test
