// Common properties of a drawing object: SvrGetProp and SvrSetProp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawobj_test_support.h"
#include "script_host.h"

namespace {

using drawobj_test::HostTest;
using qovi::standin::log_lines;
using qovi::standin::monitor_reports;

// Every test starts from one object with the same region and name, so the rectangles expected in
// the tables below are measured from that start.
class PropertyTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The resulting m_rect is (10, 20, 110, 70), as the unknown-id test checks, so ids 3 and 4
        // read back 100 and 50.
        object.set_region(10, 20, 109, 69);
        object.m_strName = "1号泵";
    }

    // Fills only id, value type and the two values. handled and text_value keep the record's
    // defaults, so a test sees just what the call wrote.
    static ScriptPropRecord record(int id, int valueType = 0, int intValue = 0, double realValue = 0.0)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        r.value_type = valueType;
        r.int_value = intValue;
        r.real_value = realValue;
        return r;
    }

    CDrawObj object;
};

struct GetRow {
    int id;
    int expected;
};

class PropertyGet : public PropertyTest, public ::testing::WithParamInterface<GetRow> {};

TEST_P(PropertyGet, NumberInBothFields)
{
    ScriptPropRecord r = record(GetParam().id);
    EXPECT_EQ(object.SvrGetProp(&r), 1);
    EXPECT_EQ(r.handled, 1);
    // A number comes back in both int_value and real_value, so a reader of either field gets the
    // same figure.
    EXPECT_EQ(r.value_type, SCRIPT_VALUE_NUMBER);
    EXPECT_EQ(r.int_value, GetParam().expected);
    EXPECT_EQ(r.real_value, GetParam().expected);
}

// set_region (10, 20, 109, 69): left, top, width, height, zero, visible.
INSTANTIATE_TEST_SUITE_P(Ids, PropertyGet,
                         ::testing::Values(GetRow{1, 10}, GetRow{2, 20}, GetRow{3, 100}, GetRow{4, 50}, GetRow{5, 0},
                                           GetRow{6, 1}));

using DrawObjProps = PropertyTest;

TEST_F(DrawObjProps, GetNameAsText)
{
    ScriptPropRecord r = record(0);
    EXPECT_EQ(object.SvrGetProp(&r), 1);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(r.value_type, SCRIPT_VALUE_TEXT);
    EXPECT_EQ(r.text_value, "1号泵");
}

TEST_F(DrawObjProps, GetVisibilityFollowsOnesDigit)
{
    // Visibility is the ones digit of m_nVisibleBlink. The word 10 has ones digit 0, so id 6 reads
    // 0 although the tens digit is set.
    object.m_nVisibleBlink = 10;
    ScriptPropRecord r = record(6);
    EXPECT_EQ(object.SvrGetProp(&r), 1);
    EXPECT_EQ(r.int_value, 0);
}

struct UnknownRow {
    int id;
    const char *logText;
};

class PropertyUnknownId : public PropertyTest, public ::testing::WithParamInterface<UnknownRow> {};

TEST_P(PropertyUnknownId, GetAndSetRefuseAndLog)
{
    // Runs the same id through get and then set. The recorded lines are cleared before each call,
    // so the single log line checked belongs to that call alone.
    for (bool set : {false, true}) {
        SCOPED_TRACE(set ? "SvrSetProp" : "SvrGetProp");
        qovi::standin::clear_records();
        ScriptPropRecord r = record(GetParam().id, SCRIPT_VALUE_NUMBER, 5);
        // An unknown id is refused with 0 but still marked handled. It goes to the log and not to
        // a monitor report.
        EXPECT_EQ(set ? object.SvrSetProp(&r) : object.SvrGetProp(&r), 0);
        EXPECT_EQ(r.handled, 1);
        ASSERT_EQ(log_lines().size(), 1u);
        EXPECT_EQ(log_lines()[0].tag, "DrawObj");
        // The id is printed as unsigned, so -1 appears as 4294967295 in the log text.
        EXPECT_EQ(log_lines()[0].text, GetParam().logText);
        EXPECT_TRUE(monitor_reports().empty());
    }
    // Neither call moved the rectangle, not even the set carrying the value 5.
    EXPECT_EQ(object.m_rect, CRect(10, 20, 110, 70));
}

INSTANTIATE_TEST_SUITE_P(Ids, PropertyUnknownId,
                         ::testing::Values(UnknownRow{7, "7,此属性不是构件的公共属性"},
                                           UnknownRow{-1, "4294967295,此属性不是构件的公共属性"}));

struct NullRow {
    bool set;
    int code;
    const char *monitorText;
    const char *tag;
};

class PropertyNullRecord : public PropertyTest, public ::testing::WithParamInterface<NullRow> {};

TEST_P(PropertyNullRecord, ReportsAndRefuses)
{
    const NullRow &row = GetParam();
    // A null record returns 0. It raises one monitor report at level 10 with code 5 for get or 4
    // for set, and one log line tagged with the method's name.
    EXPECT_EQ(row.set ? object.SvrSetProp(nullptr) : object.SvrGetProp(nullptr), 0);
    ASSERT_EQ(monitor_reports().size(), 1u);
    EXPECT_EQ(monitor_reports()[0].level, 10);
    EXPECT_EQ(monitor_reports()[0].code, row.code);
    EXPECT_EQ(monitor_reports()[0].text, row.monitorText);
    EXPECT_EQ(monitor_reports()[0].flag, 1);
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0].tag, row.tag);
    EXPECT_EQ(log_lines()[0].text, "The para is null!");
}

INSTANTIATE_TEST_SUITE_P(Calls, PropertyNullRecord,
                         ::testing::Values(NullRow{false, 5, "SvrGetProp para is null!", "CDrawObj::SvrGetProp"},
                                           NullRow{true, 4, "SvrSetProp para is null!", "CDrawObj::SvrSetProp"}));

struct SetRow {
    const char *label;
    int id;
    int valueType;
    int intValue;
    double realValue;
    int result;
    CRect rect; // after the call; the start is (10, 20, 110, 70)
    int visibleWord; // after the call; the start is 11
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// With left 10, width 100 and visibility word 11 at the start: left 30 keeps the width, so right
// becomes 130. Value type 2 uses the real value: 12.9 with int 99 gives left 12, and -12.9 gives
// -12. Width 40 gives right 50, and a negative width or height changes nothing. Hiding turns 11
// into 10, with 0.5 counting as hidden. Ids 0 and 5 answer 1 but change nothing. A text type on id
// 1, type 0, 1e20 and NaN are refused with 0.
const SetRow kSetRows[] = {
    {"LeftKeepsWidth", 1, 1, 30, 0.0, 1, {30, 20, 130, 70}, 11},
    {"LeftFromRealTruncates", 1, 2, 99, 12.9, 1, {12, 20, 112, 70}, 11},
    {"LeftFromNegativeRealTowardZero", 1, 2, 0, -12.9, 1, {-12, 20, 88, 70}, 11},
    {"TopKeepsHeight", 2, 1, 5, 0.0, 1, {10, 5, 110, 55}, 11},
    {"Width", 3, 1, 40, 0.0, 1, {10, 20, 50, 70}, 11},
    {"NegativeWidthIgnored", 3, 1, -1, 0.0, 1, {10, 20, 110, 70}, 11},
    {"HeightFromReal", 4, 2, 0, 25.7, 1, {10, 20, 110, 45}, 11},
    {"NegativeHeightIgnored", 4, 1, -3, 0.0, 1, {10, 20, 110, 70}, 11},
    {"HideKeepsBlink", 6, 1, 0, 0.0, 1, {10, 20, 110, 70}, 10},
    {"HideFromRealBelowOne", 6, 2, 1, 0.5, 1, {10, 20, 110, 70}, 10},
    {"ShowStaysShown", 6, 1, 7, 0.0, 1, {10, 20, 110, 70}, 11},
    {"NameIsNotSet", 0, 3, 0, 0.0, 1, {10, 20, 110, 70}, 11},
    {"ZeroIdDoesNothing", 5, 1, 3, 0.0, 1, {10, 20, 110, 70}, 11},
    {"TextValueTypeRefused", 1, 3, 30, 0.0, 0, {10, 20, 110, 70}, 11},
    {"UnknownValueTypeRefused", 6, 0, 0, 0.0, 0, {10, 20, 110, 70}, 11},
    {"RealBeyondIntRefused", 1, 2, 0, 1e20, 0, {10, 20, 110, 70}, 11},
    {"NaNRefused", 3, 2, 0, kNaN, 0, {10, 20, 110, 70}, 11},
};

class PropertySet : public PropertyTest, public ::testing::WithParamInterface<SetRow> {};

TEST_P(PropertySet, ChangesTheObject)
{
    const SetRow &row = GetParam();
    ScriptPropRecord r = record(row.id, row.valueType, row.intValue, row.realValue);
    EXPECT_EQ(object.SvrSetProp(&r), row.result);
    // Every row, refused or not, leaves the record marked handled.
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(object.m_rect, row.rect);
    EXPECT_EQ(object.m_nVisibleBlink, row.visibleWord);
    // The name never changes, even in the row that sets id 0 with value type 3.
    EXPECT_EQ(object.m_strName, CString("1号泵"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertySet, ::testing::ValuesIn(kSetRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(DrawObjProps, HiddenObjectReportsHiddenAfterSet)
{
    ScriptPropRecord set = record(6, SCRIPT_VALUE_NUMBER, 0);
    // Hiding through id 6 clears only the ones digit. The word goes from 11 to 10, so the blink
    // state below still reads 1.
    ASSERT_EQ(object.SvrSetProp(&set), 1);
    ScriptPropRecord get = record(6);
    ASSERT_EQ(object.SvrGetProp(&get), 1);
    EXPECT_EQ(get.int_value, 0);
    EXPECT_EQ(object.get_draw_object_visible(), 0);
    EXPECT_EQ(object.SvrGetBlinkState(), 1);
}

// The far edge stops at the limit instead of wrapping round to the other
// end, which would turn the rectangle over.
TEST_F(DrawObjProps, EdgesAtTheIntLimitsStopThere)
{
    // Setting left to the int maximum keeps width 100. right would pass the maximum, so it is held
    // there instead, and the width then reads 0.
    ScriptPropRecord r = record(1, SCRIPT_VALUE_NUMBER, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(object.SvrSetProp(&r), 1);
    EXPECT_EQ(object.m_rect.left, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(object.m_rect.right, std::numeric_limits<int32_t>::max());
    ScriptPropRecord width = record(3);
    EXPECT_EQ(object.SvrGetProp(&width), 1);
    EXPECT_EQ(width.int_value, 0);
}

} // namespace
