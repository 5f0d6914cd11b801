// The free curve's host properties 1-6 and their refusals.
#include <gtest/gtest.h>

#include "object/folvane.h"
#include "folvane_test_support.h"
#include "script_host.h"

namespace {

using folvane_test::HostTest;
using qovi::standin::log_lines;
using qovi::standin::monitor_reports;
using XYPictureDomain::Folvane;

// Each test starts from region (10, 20)-(109, 69). The edges are inclusive, so the region is 100
// wide (109 - 10 + 1) and 50 high (69 - 20 + 1). Those are the values PropGet expects for ids 3
// and 4.
class FolvaneProps : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        object.set_region(10, 20, 109, 69);
    }

    // Builds a request with handled preset to 7, a value no answer gives. A test can then tell
    // that the call overwrote it, with 1 on success or 0 on refusal.
    ScriptPropRecord record(int32_t id, int32_t intValue = 0, int32_t type = SCRIPT_VALUE_NUMBER, double real = 0)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        r.int_value = intValue;
        r.value_type = type;
        r.real_value = real;
        r.handled = 7; // every answer sets it
        return r;
    }

    // The one report of the call: monitor code and text, and the log line's text.
    void expectReport(int code, const std::string &monitorText, const std::string &logText)
    {
        // Requires exactly one monitor report and one log line for the call. Every refusal checked
        // here uses level 10 and flag 1, so only the code and the texts vary between cases.
        ASSERT_EQ(monitor_reports().size(), 1u);
        EXPECT_EQ(monitor_reports()[0].level, 10);
        EXPECT_EQ(monitor_reports()[0].code, code);
        EXPECT_EQ(monitor_reports()[0].text, monitorText);
        EXPECT_EQ(monitor_reports()[0].flag, 1);
        ASSERT_EQ(log_lines().size(), 1u);
        EXPECT_EQ(log_lines()[0].tag, "Folvane");
        EXPECT_EQ(log_lines()[0].text, logText);
    }

    Folvane object;
};

struct GetRow {
    int32_t id;
    int32_t value;
};

class PropGet : public FolvaneProps, public ::testing::WithParamInterface<GetRow> {};

// A read answers in both int_value and real_value and marks the type as a number. Nothing is
// reported on success.
TEST_P(PropGet, GivesANumber)
{
    ScriptPropRecord r = record(GetParam().id);
    EXPECT_EQ(object.SvrGetProp(&r), 1);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(r.value_type, SCRIPT_VALUE_NUMBER);
    EXPECT_EQ(r.int_value, GetParam().value);
    EXPECT_EQ(r.real_value, GetParam().value);
    EXPECT_TRUE(monitor_reports().empty());
}

// The values follow from the SetUp region: id 1 is the left edge 10, id 2 the top 20, id 3 the
// width 100, id 4 the height 50. Id 5 reads 0, and id 6 is the visibility word, which is 1 on a
// fresh object.
INSTANTIATE_TEST_SUITE_P(Ids, PropGet,
                         ::testing::Values(GetRow{1, 10}, GetRow{2, 20}, GetRow{3, 100}, GetRow{4, 50}, GetRow{5, 0},
                                           GetRow{6, 1}),
                         [](const auto &info) { return "Id" + std::to_string(info.param.id); });

// The real value is the visibility word taken as unsigned 32-bit before widening, so -1 becomes
// 2^32 - 1 = 4294967295. The integer value stays -1.
TEST_F(FolvaneProps, VisibilityRealValueIsUnsigned)
{
    object.m_nVisible = -1;
    ScriptPropRecord r = record(6);
    EXPECT_EQ(object.SvrGetProp(&r), 1);
    EXPECT_EQ(r.int_value, -1);
    EXPECT_EQ(r.real_value, 4294967295.0);
}

class PropGetUnknown : public FolvaneProps, public ::testing::WithParamInterface<int32_t> {};

// Ids 0, 7 and -1 lie outside 1..6. The answer is 0, handled is cleared from 7 to 0, and code 535
// is reported once.
TEST_P(PropGetUnknown, ReportsAndLeavesHandledClear)
{
    ScriptPropRecord r = record(GetParam());
    EXPECT_EQ(object.SvrGetProp(&r), 0);
    EXPECT_EQ(r.handled, 0);
    expectReport(535, "获取的属性值不存在", "获取的属性值不存在");
}

INSTANTIATE_TEST_SUITE_P(Ids, PropGetUnknown, ::testing::Values(0, 7, -1));

// A null record gets code 537 and answer 0, and nothing is dereferenced.
TEST_F(FolvaneProps, GetWithoutRecordReports)
{
    EXPECT_EQ(object.SvrGetProp(nullptr), 0);
    expectReport(537, "SvrGetProp函数，pProp为NLLL", "SvrGetProp函数，pProp为NLLL");
}

// Each row is one set request, the whole region expected after it, and the visibility word
// expected after it.
struct SetRow {
    const char *label;
    ScriptPropRecord given;
    CRect region;
    int32_t visible;
};

// A free function rather than the fixture's record, because kSetRows is built at namespace scope,
// where no fixture exists.
ScriptPropRecord setRecord(int32_t id, int32_t v, int32_t type = SCRIPT_VALUE_NUMBER, double real = 0)
{
    ScriptPropRecord r;
    r.prop_id = id;
    r.int_value = v;
    r.value_type = type;
    r.real_value = real;
    return r;
}

constexpr int32_t kUntouched = 5; // m_nVisible before each set

// Traces from region (10, 20)-(109, 69). Left 30 moves both edges by +20, so right becomes 129.
// Width 40 puts right at 10 + 40 - 1 = 49, and height 10 puts bottom at 29. Negative sizes and id
// 5 leave everything unchanged. Any non-zero visibility becomes 1. The value type is not
// consulted, so the real 77.9 is ignored in favour of the integer 40.
const SetRow kSetRows[] = {
    {"LeftMovesKeepingWidth", setRecord(1, 30), {30, 20, 129, 69}, kUntouched},
    {"TopMovesKeepingHeight", setRecord(2, 5), {10, 5, 109, 54}, kUntouched},
    {"Width", setRecord(3, 40), {10, 20, 49, 69}, kUntouched},
    {"NegativeWidthIgnored", setRecord(3, -1), {10, 20, 109, 69}, kUntouched},
    {"Height", setRecord(4, 10), {10, 20, 109, 29}, kUntouched},
    {"NegativeHeightIgnored", setRecord(4, -5), {10, 20, 109, 69}, kUntouched},
    {"ZeroIdDoesNothing", setRecord(5, 99), {10, 20, 109, 69}, kUntouched},
    {"Hide", setRecord(6, 0), {10, 20, 109, 69}, 0},
    {"AnyNonZeroShows", setRecord(6, 7), {10, 20, 109, 69}, 1},
    {"RealTypeTakesTheInteger", setRecord(3, 40, SCRIPT_VALUE_REAL, 77.9), {10, 20, 49, 69}, kUntouched},
    {"TextTypeTakesTheInteger", setRecord(4, 10, SCRIPT_VALUE_TEXT), {10, 20, 109, 29}, kUntouched},
};

class PropSet : public FolvaneProps, public ::testing::WithParamInterface<SetRow> {};

// The visibility word is preset to kUntouched so rows that set a size can show it is left alone.
// The plot rectangle is captured before the call to show that setting properties moves only
// m_rcRegion.
TEST_P(PropSet, ChangesTheRegion)
{
    ScriptPropRecord r = GetParam().given;
    object.m_nVisible = kUntouched;
    const QRectF plot = object.m_rcPlot;
    EXPECT_EQ(object.SvrSetProp(&r), 1);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(object.m_rcRegion, GetParam().region);
    EXPECT_EQ(object.m_nVisible, GetParam().visible);
    EXPECT_EQ(object.m_rcPlot, plot) << "the plot follows only set_region";
    EXPECT_TRUE(monitor_reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Ids, PropSet, ::testing::ValuesIn(kSetRows),
                         [](const auto &info) { return std::string(info.param.label); });

// Set id 7 is refused with code 536 rather than 535, and the region is left as SetUp made it.
TEST_F(FolvaneProps, SetUnknownIdReports)
{
    ScriptPropRecord r = record(7, 3);
    EXPECT_EQ(object.SvrSetProp(&r), 0);
    EXPECT_EQ(r.handled, 0);
    EXPECT_EQ(object.m_rcRegion, CRect(10, 20, 109, 69));
    expectReport(536, "获取的属性值不存在", "获取的属性值不存在");
}

TEST_F(FolvaneProps, SetWithoutRecordReportsWithItsOwnLogText)
{
    EXPECT_EQ(object.SvrSetProp(nullptr), 0);
    expectReport(538, "SvrSetProp函数pProp为NLLL", "SvrSetProp函数Prop为NLLL");
}

// The shift is new left minus old left: 2147483647 - (-2147483647) = 4294967294, which does not
// fit in int32. Right moves by that amount modulo 2^32; it is not clamped.
TEST_F(FolvaneProps, MoveFarRightWrapsInsteadOfOverflowing)
{
    object.set_region(-2147483647, 0, 2147483646, 9);
    ScriptPropRecord r = record(1, 2147483647);
    EXPECT_EQ(object.SvrSetProp(&r), 1);
    EXPECT_EQ(object.m_rcRegion.left, 2147483647);
    EXPECT_EQ(object.m_rcRegion.right, 2147483644); // 2147483646 + 4294967294, modulo 2^32
}

} // namespace
