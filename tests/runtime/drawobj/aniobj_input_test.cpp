// The input connection: the keyboard it opens, what it accepts and writes,
// the bounds from expressions, and texts the host delivers later.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

using qovi::standin::GuiCall;
using qovi::standin::VariableType;

// Tests the input connection through this fixture, whose input() puts an ANI_INPUT connection, in
// item format 10 or 11, ahead of any other connections on an owner with the operation log on.
// touch() queues an operator reply and runs the owner with action 11111. writes(), commits() and
// keyboards() then read back the recorded variable writes, operation-log entries and input-dialog
// openings. The cases cover which replies are written for each variable type and bound, what the
// keyboard opens with, bounds from expressions in format 11, keyboards that fail to open, texts
// the host delivers and the keyboard placement mapping.
class InputTest : public AniTest {
protected:
    // An owner with the operation log on and one input connection.
    std::unique_ptr<TextDrawObj> input(const InputFields &f, uint8_t version = 10, std::vector<Connection> more = {})
    {
        BaseFields base;
        base.logItems = true;
        base.logOn = 1;
        // Every commit is expected to carry this text with action 5, as the real-confirm test
        // shows.
        base.logText = "输入记录";
        more.insert(more.begin(),
                    Connection{ANI_INPUT, {}, version == 11 ? inputItemsV11(f) : inputItemsV10(f), version});
        return owner(more, base);
    }

    // Adds a variable named v; only a real keeps the fraction, and other types get the value cast
    // to int.
    int variable(VariableType type, double value)
    {
        return type == VariableType::real ? qovi::standin::add_variable("v", type, value)
                                          : qovi::standin::add_variable("v", type, static_cast<int>(value));
    }

    // One touch; the operator leaves `reply` in the buffer (none: confirms it unchanged).
    static int touch(CDrawObj &o, std::optional<std::string> reply = std::nullopt)
    {
        // Records are cleared first, so the writes, commits and keyboard calls of each touch can
        // be counted alone.
        qovi::standin::clear_records();
        if (reply)
            qovi::standin::push_keyboard_reply(1, *reply);
        return o.RunAndDrawObj(11111, 0, 0);
    }

    static std::vector<std::string> writes()
    {
        std::vector<std::string> out;
        for (const auto &w : qovi::standin::variable_writes())
            out.push_back(w.value);
        return out;
    }

    static size_t commits() { return qovi::standin::operation_logs().size(); }

    static std::vector<GuiCall> keyboards()
    {
        std::vector<GuiCall> out;
        for (const GuiCall &c : qovi::standin::gui_calls())
            if (c.function == "__gui_input_dialog_open")
                out.push_back(c);
        return out;
    }
};

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();

// One reply entered for a variable of the given type and starting value between lower and upper; 0
// and 0 as bounds mean no range.
struct EntryCase {
    const char *name;
    VariableType type;
    double value;
    float lower, upper;
    const char *reply;
    std::vector<std::string> writes; // none: refused or unchanged
};

class InputEntry : public InputTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(InputEntry, WritesOnlyAcceptedChangedEntries)
{
    const EntryCase &c = GetParam();
    InputFields f;
    f.varType = 1;
    f.varId = variable(c.type, c.value);
    f.lower = c.lower;
    f.upper = c.upper;
    auto o = input(f);
    EXPECT_EQ(touch(*o, std::string(c.reply)), 1);
    EXPECT_EQ(writes(), c.writes);
    // Each accepted write is expected to make exactly one operation-log commit, and a refused or
    // unchanged reply none.
    EXPECT_EQ(commits(), c.writes.size());
}

// Integers are truncated toward zero (7.9 gives 7) and must fit 32 bits, bounds work in either
// order, and NaN, infinite or non-numeric replies are refused. With bounds 0 and 0 a real takes
// any finite double (1e300 is written as 1e+300). Inside a range it must be normal in single
// precision, so 1e-39 is refused while 0 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, InputEntry,
    ::testing::Values(
        EntryCase{"IntegerAboveRange", VariableType::integer, 5, 0, 10, "12", {}},
        EntryCase{"IntegerInside", VariableType::integer, 5, 0, 10, "7", {"7"}},
        EntryCase{"IntegerUnchanged", VariableType::integer, 5, 0, 10, "5", {}},
        EntryCase{"IntegerFractionTruncated", VariableType::integer, 5, 0, 10, "7.9", {"7"}},
        EntryCase{"IntegerReversedBounds", VariableType::integer, 5, 10, 0, "7", {"7"}},
        EntryCase{"IntegerOutside32Bits", VariableType::integer, 5, 0, 0, "3000000000", {}},
        EntryCase{"IntegerNoRange", VariableType::integer, 5, 0, 0, "-42", {"-42"}},
        EntryCase{"IntegerNaN", VariableType::integer, 5, 0, 0, "nan", {}},
        EntryCase{"IntegerInfinite", VariableType::integer, 5, 0, 0, "-inf", {}},
        EntryCase{"IntegerNoNumber", VariableType::integer, 5, 0, 0, "abc", {}},
        // NaN bounds differ, and nothing lies above or below them.
        EntryCase{"IntegerNaNBounds", VariableType::integer, 5, kFloatNaN, kFloatNaN, "-42", {"-42"}},
        EntryCase{"IntegerNaNBoundsOutside32Bits", VariableType::integer, 5, kFloatNaN, kFloatNaN, "3000000000", {}},
        EntryCase{"RealSingleOverflow", VariableType::real, 1, 0, 100, "1e39", {}},
        EntryCase{"RealInside", VariableType::real, 1, 0, 100, "50.5", {"50.5"}},
        EntryCase{"RealNotNormalInSingle", VariableType::real, 0.5, -1, 1, "1e-39", {}},
        EntryCase{"RealZeroAccepted", VariableType::real, 0.5, -1, 1, "0", {"0"}},
        EntryCase{"RealNoRangeNaN", VariableType::real, 0.5, 0, 0, "nan", {}},
        EntryCase{"RealNoRangeInfinite", VariableType::real, 0.5, 0, 0, "inf", {}},
        EntryCase{"RealNoRangeAnyFinite", VariableType::real, 0.5, 0, 0, "1e300", {"1e+300"}},
        EntryCase{"RealNaNBounds", VariableType::real, 0.5, kFloatNaN, kFloatNaN, "-42", {"-42"}},
        // Converted first: 3.4028235e38 is FLT_MAX in single
        // precision, below an upper bound of +inf.
        EntryCase{"RealRoundsToFloatMax", VariableType::real, 1, 0, kFloatInf, "3.4028235e38", {"3.4028235e+38"}},
        EntryCase{"RealRoundsToInfinity", VariableType::real, 1, 0, kFloatInf, "3.4028236e38", {}},
        EntryCase{
            "NegativeRoundsToFloatMax", VariableType::real, 1, -kFloatInf, 0, "-3.4028235e38", {"-3.4028235e+38"}}),
    [](const auto &info) { return std::string(info.param.name); });

using AniInput = InputTest;

TEST_F(AniInput, TheNumberKeyboardShowsTheValueAndTheRange)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::integer, 5);
    f.lower = -2.5f;
    f.upper = 10;
    auto o = input(f);
    touch(*o);
    const std::vector<GuiCall> k = keyboards();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].numbers, (std::vector<int64_t>{1, 1, 0, 0, 0, 0}));
    // The keyboard opens with the current value as its first text and no third text. The fourth
    // text holds lower and upper joined by a comma.
    EXPECT_EQ(k[0].texts, (std::vector<std::string>{"5", "输入", "", "-2.5,10"}));
    EXPECT_EQ(k[0].text_present, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(commits(), 0u);
}

// A real shown rounded and confirmed unchanged keeps its full value.
TEST_F(AniInput, ARealConfirmedUnchangedIsNotRewritten)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::real, 3.14159265);
    auto plain = input(f);
    touch(*plain);
    ASSERT_EQ(keyboards().size(), 1u);
    // Without an output connection, a real is shown with six significant digits and the second
    // keyboard number is 0.
    EXPECT_EQ(keyboards()[0].texts[0], "3.14159");
    EXPECT_EQ(keyboards()[0].numbers[1], 0);
    EXPECT_TRUE(writes().empty());

    // An output with 2 decimals makes the keyboard show 3.14, yet confirming that text writes
    // nothing, so the variable keeps 3.14159265.
    auto withOutput = input(f, 10, {Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, 2, 0)}});
    touch(*withOutput);
    EXPECT_EQ(keyboards()[0].texts[0], "3.14");
    EXPECT_TRUE(writes().empty());
    // A changed reply is written once and committed once, with action 5 and the owner's log text.
    touch(*withOutput, "3.15");
    EXPECT_EQ(writes(), std::vector<std::string>{"3.15"});
    EXPECT_EQ(commits(), 1u);
    ASSERT_EQ(qovi::standin::operation_logs().size(), 1u);
    EXPECT_EQ(qovi::standin::operation_logs()[0].action, 5);
    EXPECT_EQ(qovi::standin::operation_logs()[0].text, "输入记录");
}

// The output's stored decimals reach the keyboard as the output shows them:
// at most 6 fixed decimals, a negative count as the significant-digit form.
// The touch comes before any refresh, so the output has not normalised them.
TEST_F(AniInput, TheKeyboardHoldsTheOutputsStoredDecimals)
{
    const struct {
        int32_t decimals;
        const char *shown;
    } rows[] = {{2147483647, "3.141593"}, {1000000000, "3.141593"}, {7, "3.141593"}, {6, "3.141593"}, {0, "3"},
                {-5, "3.14159"},          {-128, "3.14159"}};
    for (const auto &row : rows) {
        // Each row starts from a reset, so the single keyboard call and its first text belong to
        // that row.
        qovi::standin::reset();
        InputFields f;
        f.varType = 1;
        f.varId = variable(VariableType::real, 3.14159265);
        auto o = input(f, 10, {Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, row.decimals, 0)}});
        EXPECT_EQ(touch(*o), 1) << row.decimals;
        ASSERT_EQ(keyboards().size(), 1u) << row.decimals;
        EXPECT_EQ(keyboards()[0].texts[0], row.shown) << row.decimals;
        EXPECT_TRUE(writes().empty()) << row.decimals;
    }
}

TEST_F(AniInput, BoundsFromExpressionsAreComparedAsDoubles)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::real, 1);
    f.upperExpr = f.lowerExpr = true;
    f.upperCode = xcode("100000000000000000000000000000000000000000"); // 1e41
    f.lowerCode = xcode("0");
    auto o = input(f, 11);
    // Action 0 evaluates the bound expressions. The upper bound 1e41 lies beyond single precision
    // but is kept as a double, so 1e39 is written and 1e42 refused.
    EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 1);
    touch(*o, "1e39");
    EXPECT_EQ(writes(), std::vector<std::string>{"1e+39"});
    touch(*o, "1e42");
    EXPECT_TRUE(writes().empty());
}

TEST_F(AniInput, WithoutBoundsOnlyTheTypeLimits)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::integer, 0);
    f.upperExpr = f.lowerExpr = true; // both lengths 0
    auto integer = input(f, 11);
    // Format 11 with empty bound expressions still limits an integer to 32 bits: 2147483648 is
    // refused and -2147483648 is written.
    touch(*integer, "2147483648");
    EXPECT_TRUE(writes().empty());
    touch(*integer, "-2147483648");
    EXPECT_EQ(writes(), std::vector<std::string>{"-2147483648"});

    qovi::standin::reset();
    qovi::standin::add_variable("x", VariableType::real, 0.0);
    f.varId = variable(VariableType::real, 0);
    auto real = input(f, 11);
    // A real reply must fit single precision: 1e39 is refused and 1e38 is written.
    touch(*real, "1e39");
    EXPECT_TRUE(writes().empty());
    touch(*real, "1e38");
    EXPECT_EQ(writes(), std::vector<std::string>{"1e+38"});
}

// A bound whose expression fails keeps its last value (and logs).
TEST_F(AniInput, AFailedBoundExpressionLeavesTheBound)
{
    const int y = qovi::standin::add_variable("y", VariableType::real, 10.0);
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::integer, 0);
    f.upperExpr = true;
    f.upperCode = xcode("100 / y");
    auto o = input(f, 11);
    // With y = 10, the upper bound evaluates to 100 / 10 = 10, read back from the first
    // connection's m_dUpper.
    EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 1);
    EXPECT_EQ(dynamic_cast<CAniInput *>(static_cast<CAniObj *>(o->m_arrayAnimate.GetAt(0)))->m_dUpper, 10.0);
    qovi::standin::set_variable(y, 0.0);
    qovi::standin::clear_records();
    // With y = 0 the division fails, leaving one CDrawEdit log line of kind 1 and no monitor
    // report. The bound stays at 10, so 11 is refused and 9 written.
    EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 1);
    ASSERT_EQ(qovi::standin::log_lines().size(), 1u);
    EXPECT_EQ(qovi::standin::log_lines()[0].tag, "CDrawEdit");
    EXPECT_EQ(qovi::standin::log_lines()[0].kind, 1);
    EXPECT_TRUE(qovi::standin::monitor_reports().empty());
    touch(*o, "11");
    EXPECT_TRUE(writes().empty());
    touch(*o, "9");
    EXPECT_EQ(writes(), std::vector<std::string>{"9"});
}

TEST_F(AniInput, SwitchAndTextKeyboards)
{
    InputFields sw;
    sw.varType = 0;
    sw.varId = variable(VariableType::on_off, 0);
    auto o = input(sw);
    touch(*o, "0");
    EXPECT_TRUE(writes().empty());
    ASSERT_EQ(keyboards().size(), 1u);
    // The switch keyboard opens with numbers 2 and -1 and the current value 0 as its first text,
    // followed by three fixed texts.
    EXPECT_EQ(keyboards()[0].numbers[0], 2);
    EXPECT_EQ(keyboards()[0].numbers[1], -1);
    EXPECT_EQ(keyboards()[0].texts, (std::vector<std::string>{"0", "输入", "关", "开"}));
    // A reply of 2 to a switch is written as 1, with one commit.
    touch(*o, "2");
    EXPECT_EQ(writes(), std::vector<std::string>{"1"});
    EXPECT_EQ(commits(), 1u);

    qovi::standin::reset();
    qovi::standin::add_variable("x", VariableType::real, 0.0);
    InputFields text;
    text.varType = 2;
    text.varId = qovi::standin::add_variable("t", VariableType::text, "旧");
    // Blank start opens the text keyboard empty with first number 0. An empty confirmation then
    // neither writes nor commits, while a new text is written.
    text.blankStart = 1;
    auto t = input(text);
    touch(*t, "");
    EXPECT_EQ(keyboards()[0].texts[0], "");
    EXPECT_EQ(keyboards()[0].numbers[0], 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(commits(), 0u);
    touch(*t, "新值");
    EXPECT_EQ(writes(), std::vector<std::string>{"新值"});
}

// A text longer than the keyboard buffer is shown cut at a character and
// never written back cut.
TEST_F(AniInput, ALongTextIsNotCutOnAnUnchangedConfirm)
{
    // The 400 three-byte characters after "a" exceed the keyboard buffer. The shown text is cut
    // after 340 of them, 1021 bytes, never inside a character.
    std::string longText = "a";
    for (int i = 0; i < 400; ++i)
        longText += "中";
    InputFields f;
    f.varType = 2;
    f.varId = qovi::standin::add_variable("t", VariableType::text, longText);
    auto o = input(f);
    touch(*o);
    ASSERT_EQ(keyboards().size(), 1u);
    EXPECT_EQ(keyboards()[0].texts[0], longText.substr(0, 1 + 340 * 3));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(commits(), 0u);
    touch(*o, "short");
    EXPECT_EQ(writes(), std::vector<std::string>{"short"});
}

// With blank start a number keyboard opens empty; an empty entry writes nothing.
TEST_F(AniInput, BlankStartOpensAnEmptyNumberKeyboard)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::integer, 5);
    f.blankStart = 1;
    auto o = input(f);
    touch(*o);
    ASSERT_EQ(keyboards().size(), 1u);
    EXPECT_EQ(keyboards()[0].texts[0], "");
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(commits(), 0u);
    touch(*o, "8");
    EXPECT_EQ(writes(), std::vector<std::string>{"8"});
    EXPECT_EQ(commits(), 1u);
}

TEST_F(AniInput, NoVariableCommitsWithoutAKeyboard)
{
    InputFields f;
    // Id -1 means no variable: the touch commits to the operation log at once without opening a
    // keyboard and still returns 1.
    f.varId = -1;
    auto o = input(f);
    EXPECT_EQ(touch(*o), 1);
    EXPECT_TRUE(keyboards().empty());
    EXPECT_EQ(commits(), 1u);
}

TEST_F(AniInput, AKeyboardThatDoesNotOpenIsReported)
{
    struct Case {
        int32_t varType;
        VariableType type;
        int code;
    };
    // Each variable type has its own monitor code when the keyboard fails to open: integer 38,
    // real 39, text 40 and switch 37. The result is still 1, with no write or commit.
    for (const Case c : {Case{1, VariableType::integer, 38}, Case{1, VariableType::real, 39},
                         Case{2, VariableType::text, 40}, Case{0, VariableType::on_off, 37}}) {
        qovi::standin::reset();
        qovi::standin::add_variable("x", VariableType::real, 0.0);
        InputFields f;
        f.varType = c.varType;
        f.varId = c.type == VariableType::text ? qovi::standin::add_variable("v", c.type, "a") : variable(c.type, 1);
        auto o = input(f);
        qovi::standin::clear_records();
        // The failure is queued after the records are cleared, in the same order touch() uses for
        // a reply.
        qovi::standin::push_keyboard_failure();
        EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 1);
        EXPECT_EQ(monitorCodes(), std::vector<int>{c.code});
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(commits(), 0u);
    }
}

TEST_F(AniInput, ATextTheHostDeliversGoesThroughTheSameChecks)
{
    InputFields f;
    f.varType = 1;
    f.varId = variable(VariableType::integer, 5);
    f.upper = 10;
    auto o = input(f);
    // Host texts are keyed by the connection pointer and queued. Each run with action 5 takes one
    // of them and returns 0.
    const void *connection = o->m_arrayAnimate.GetAt(0);
    qovi::standin::push_sync_text(connection, "12");
    qovi::standin::push_sync_text(connection, "7");
    // 12 exceeds the upper bound 10 and is refused. The next run writes 7 and commits once, and a
    // third run finds nothing pending.
    EXPECT_EQ(o->RunAndDrawObj(5, 0, 0), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(o->RunAndDrawObj(5, 0, 0), 0);
    EXPECT_EQ(writes(), std::vector<std::string>{"7"});
    EXPECT_EQ(commits(), 1u);
    EXPECT_EQ(o->RunAndDrawObj(5, 0, 0), 0); // nothing pending
    EXPECT_EQ(writes().size(), 1u);
    // Action 3 is expected not to open the keyboard.
    EXPECT_EQ(o->RunAndDrawObj(3, 0, 0), 0);
    EXPECT_TRUE(keyboards().empty());
}

TEST(InputPosition, KeyboardPlacementIndex)
{
    using customed_input_info::keyboard_wnd_grid_index;
    // Placement indexes 0 to 10 are kept, and any other (-1, 11 and 12 here) maps to 5.
    for (int i = -1; i <= 12; ++i)
        EXPECT_EQ(CAniInput::ChangeKBPosType(static_cast<keyboard_wnd_grid_index>(i)), i >= 0 && i <= 10 ? i : 5);
}

} // namespace
} // namespace drawobj_test
