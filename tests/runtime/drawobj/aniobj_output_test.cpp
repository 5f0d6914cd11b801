// The output connection: number formatting and its cut rule, the on/off
// captions, the text form, and the result rule per code.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

// Tests the output connection: a table of number formats, each run on one owner with its text
// checked after every value, then fixture tests for the result rule, on/off captions, the text
// form, failing code and owners whose text is never set. Code-page 936 character counting is
// checked last.
struct FormatCase {
    const char *name;
    int32_t decimals, digits;
    std::vector<double> values; // formatted one after the other
    std::vector<std::string> texts; // what the owner shows after each
};

class OutputFormat : public AniTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(OutputFormat, ShowsTheNumber)
{
    const FormatCase &c = GetParam();
    auto o = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, c.decimals, c.digits)}});
    // The values run on the same owner in order, so the negative-decimals row can expect a
    // different text for its second value.
    for (size_t i = 0; i < c.values.size(); ++i) {
        runWith(*o, c.values[i]);
        EXPECT_EQ(o->text, c.texts[i]) << c.values[i];
    }
}

// Cutting drops digits rather than rounding, so 2.999 shows 2.99 and -7.9 shows -7. Nine decimals
// show six, with 1.23456789 becoming 1.234568. Three digits give 3.14 and 1.23e+03, while 0, 17 or
// -4 digits fall back to six significant digits.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputFormat,
    ::testing::Values(
        FormatCase{
            "TwoDecimalsCut", 2, 0, {3.14159, 2.999, -0.5, 1234567.891}, {"3.14", "2.99", "-0.50", "1234567.89"}},
        FormatCase{"NoDecimals", 0, 0, {7.9, -7.9}, {"7", "-7"}},
        FormatCase{"NineDecimalsAreSix", 9, 0, {1.23456789}, {"1.234568"}},
        FormatCase{"ThreeDigits", -1, 3, {3.14159, 1234.5}, {"3.14", "1.23e+03"}},
        FormatCase{"NoDigits", -1, 0, {3.14159, 1e20}, {"3.14159", "1e+20"}},
        FormatCase{"TooManyDigits", -1, 17, {3.14159}, {"3.14159"}},
        FormatCase{"NegativeDigits", -1, -4, {3.14159}, {"3.14159"}},
        // Negative decimals: the whole "%lf" once, then one significant digit.
        FormatCase{"NegativeDecimals", -5, 0, {3.14159, 2.71828}, {"3.141590", "3"}},
        // The value the last value starts with is formatted like any other.
        FormatCase{"TheStartValue", 2, 0, {-923112.3125}, {"-923112.31"}},
        FormatCase{"Infinite", 2, 0, {std::numeric_limits<double>::infinity()}, {"inf"}}),
    [](const auto &info) { return std::string(info.param.name); });

using AniOutput = AniTest;

TEST_F(AniOutput, OutputResultRule)
{
    auto o = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, 2, 0)}});
    EXPECT_EQ(runWith(*o, 1.5), 1);
    EXPECT_EQ(o->text, "1.50");
    // The same value and text return 0. Action 88888 returns 1 regardless, a text changed on the
    // owner is put back with result 1, and action 11111 returns 0.
    EXPECT_EQ(runWith(*o, 1.5), 0);
    EXPECT_EQ(runWith(*o, 1.5, 88888), 1);
    o->text = "changed elsewhere";
    EXPECT_EQ(runWith(*o, 1.5), 1); // the last text comes back
    EXPECT_EQ(o->text, "1.50");
    EXPECT_EQ(runWith(*o, 1.5, 11111), 0);
}

TEST_F(AniOutput, OutputOnOffCaptions)
{
    auto o = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("关闭", "", 0, -1, 0)}});
    // Kind 0 shows the first caption for off and the second for on, using Off or On when a caption
    // is empty; 0.4 counts as off.
    EXPECT_EQ(runWith(*o, 2), 1);
    EXPECT_EQ(o->text, "On"); // an empty caption
    EXPECT_EQ(runWith(*o, 0.4), 1);
    EXPECT_EQ(o->text, "关闭");
    EXPECT_EQ(runWith(*o, 0), 0);
    EXPECT_EQ(o->textSets, 2);
    EXPECT_EQ(runWith(*o, std::nan("")), 0);
    EXPECT_EQ(monitorCodes(), std::vector<int>{41});
    auto off = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("", "运行", 0, -1, 0)}});
    EXPECT_EQ(runWith(*off, 0), 1);
    EXPECT_EQ(off->text, "Off");
}

TEST_F(AniOutput, OutputTextForm)
{
    auto o = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 2, -1, 0)}});
    // The forced script result gives the text form its string, and a second identical result
    // returns 0 without setting the text again.
    qovi::standin::force_next_script_result(Script::ValueType(std::string("报警")));
    EXPECT_EQ(runWith(*o, 0), 1);
    EXPECT_EQ(o->text, "报警");
    qovi::standin::force_next_script_result(Script::ValueType(std::string("报警")));
    EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 0);
    EXPECT_EQ(o->textSets, 1);
}

TEST_F(AniOutput, OutputFailuresAndOwnersWithoutText)
{
    struct Case {
        int32_t kind;
        int code;
    };
    // A failing script keeps the owner's text, reports one code per kind (41, 43 or 44) and writes
    // one log line.
    for (const Case c : {Case{0, 41}, Case{1, 43}, Case{2, 44}}) {
        qovi::standin::clear_records();
        auto o = owner({Connection{ANI_OUTPUT, failingCode(), outputItems("", "", c.kind, -1, 0)}});
        o->text = "keep";
        EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 0);
        EXPECT_EQ(o->text, "keep");
        EXPECT_EQ(monitorCodes(), std::vector<int>{c.code});
        ASSERT_EQ(qovi::standin::log_lines().size(), 1u);
        EXPECT_EQ(qovi::standin::log_lines()[0].tag, "CAniOutput");
        EXPECT_EQ(qovi::standin::log_lines()[0].file, "animation/anioutput.cpp");
    }
    // Owner types 0 and 1 never receive the text, yet the run still returns 1, also with action
    // 88888.
    for (const int type : {0, 1}) {
        auto o = owner({Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, 2, 0)}}, BaseFields{}, type);
        EXPECT_EQ(runWith(*o, 3), 1);
        EXPECT_EQ(runWith(*o, 3, 88888), 1);
        EXPECT_EQ(o->textSets, 0);
    }
}

TEST(OutputCounts, CharactersOfACodePage936Text)
{
    EXPECT_EQ(CAniOutput::GetCountOfString(""), 0);
    EXPECT_EQ(CAniOutput::GetCountOfString("abc"), 3);
    // A two-byte pair counts as one character, so these 5 bytes count 3, and a lone lead byte at
    // the end still counts 1.
    EXPECT_EQ(CAniOutput::GetCountOfString("a\xD6\xD0\xCE\xC4"), 3);
    EXPECT_EQ(CAniOutput::GetCountOfString("\xD6"), 1); // a cut last character
    CAniOutput out;
    EXPECT_EQ(out.SvrGetRuncodeSize(), 0);
}

} // namespace
} // namespace drawobj_test
