// The click connection: when it acts, and what it asks of the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

using qovi::standin::GuiCall;
using qovi::standin::VariableType;

// The host calls other than the version query, as "function(n1,n2,...)".
std::vector<std::string> hostCalls()
{
    // Each call is rendered as, for example, "__gui_wnd_close(3)". The version query is dropped so
    // the cases compare only the actions a click asks for.
    std::vector<std::string> calls;
    for (const GuiCall &c : qovi::standin::gui_calls()) {
        if (c.function == "__gui_get_qoviset_version")
            continue;
        std::string text = c.function + "(";
        for (size_t i = 0; i < c.numbers.size(); ++i)
            text += (i ? "," : "") + std::to_string(c.numbers[i]);
        calls.push_back(text + ")");
    }
    return calls;
}

// Each log line is rendered as tag:text, for example "Caiclick stgy:1".
std::vector<std::string> logTags()
{
    std::vector<std::string> tags;
    for (const auto &line : qovi::standin::log_lines())
        tags.push_back(line.tag + ":" + line.text);
    return tags;
}

// The connection carries no code. Key and modifier default to 0, which the code table below treats
// as no hot key.
Connection click(std::vector<std::string> texts, std::vector<int32_t> flags, std::vector<int32_t> values,
                 int32_t key = 0, int32_t modifier = 0)
{
    return Connection{ANI_CLICK, {}, clickItems(texts, flags, values, key, modifier)};
}

struct CodeCase {
    int32_t key, modifier;
    int code;
    int result;
};

class ClickCodes : public AniTest, public ::testing::WithParamInterface<CodeCase> {};

// A result of 1 must come with exactly one strategy call, the one for value 9 in the first slot. A
// result of 0 must come with no host call at all.
TEST_P(ClickCodes, TouchOrHotKeyRunsTheActions)
{
    const CodeCase &c = GetParam();
    auto o = owner({click({}, {1}, {9}, c.key, c.modifier)});
    EXPECT_EQ(o->RunAndDrawObj(c.code, 0, 0), c.result);
    EXPECT_EQ(hostCalls(),
              c.result ? std::vector<std::string>{"Qovi_Stgy_RunUserStgy(9,0)"} : std::vector<std::string>{});
}

// With key 0x41 and modifier 0x102, code 0x241 acts and 0x41 does not. Key 0x1141 with modifier
// 0x2 also accepts 0x241. Code 11111 acts in both keyed cases and with no key. With no key, 0, 5,
// -1 and 22222 do nothing. Key 2 or 3 rejects its own plain value as a code.
INSTANTIATE_TEST_SUITE_P(Table, ClickCodes,
                         ::testing::Values(CodeCase{0x41, 0x102, 0x241, 1}, CodeCase{0x41, 0x102, 0x41, 0},
                                           CodeCase{0x41, 0x102, 11111, 1}, CodeCase{0x1141, 0x2, 0x241, 1},
                                           CodeCase{0, 0, 11111, 1}, CodeCase{0, 0, 0, 0}, CodeCase{0, 0, 5, 0},
                                           CodeCase{2, 0, 2, 0}, CodeCase{3, 0, 3, 0}, CodeCase{0, 0, -1, 0},
                                           CodeCase{0, 0, 22222, 0}));

using AniClick = AniTest;

TEST_F(AniClick, AHiddenOwnerIgnoresTheTouch)
{
    auto o = owner({click({}, {1}, {9})});
    // Once hidden, the owner rejects even code 11111, which acts on a visible owner.
    o->SvrSetObjVisible(0);
    EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 0);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(AniClick, ActionsRunInOrderEachWhenItsFlagAndValueAllow)
{
    // The second slot's flag is set, but its value -1 skips it. Only the strategy and the close of
    // window 3 run.
    auto o = owner({click({}, {1, 1, 1}, {7, -1, 3})});
    EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"Qovi_Stgy_RunUserStgy(7,0)", "__gui_wnd_close(3)"}));
    EXPECT_EQ(logTags(), (std::vector<std::string>{"Caiclick stgy:1", "Caniclick close window:1"}));
    EXPECT_EQ(qovi::standin::log_lines()[0].kind, 4);
    EXPECT_EQ(qovi::standin::log_lines()[0].file, "animation/aniclick.cpp");

    qovi::standin::clear_records();
    // The strategy, open, print and stop run in slot order, but the close of window 2 comes last
    // even though its slot is third. Window 70000 reaches the host as 4464. The number after each
    // log tag is that slot's flag.
    auto all =
        owner({click({"", "", "", "", "打印当前屏幕", "", "退出运行环境"}, {2, 3, 4, 1, 5, 1, 6}, {1, 70000, 2})});
    EXPECT_EQ(all->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"Qovi_Stgy_RunUserStgy(1,0)", "__gui_wnd_open(4464)",
                                                     "__gui_screen_capture(3,0,0,0,0)", "__gui_operation_stop(0)",
                                                     "__gui_wnd_close(2)"}));
    EXPECT_EQ(logTags(), (std::vector<std::string>{"Caiclick stgy:2", "Caiclick open window:3", "Caiclick exit sys:6",
                                                   "Caniclick close window:4"}));
}

TEST_F(AniClick, OnlyTheExactTextsPrintOrStop)
{
    // Neither text matches the accepted wording exactly, so no print or stop call is made. The
    // exit slot still logs once.
    const std::vector<std::string> texts = {"", "", "", "", "打印", "", "退出运行程序"};
    auto o = owner({click(texts, {0, 0, 0, 0, 1, 0, 1}, {})});
    EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(logTags(), std::vector<std::string>{"Caiclick exit sys:1"});

    qovi::standin::clear_records();
    // With empty texts the same flags make no call and write no log line.
    auto silent = owner({click({"", "", "", "", "", "", ""}, {0, 0, 0, 0, 1, 0, 1}, {})});
    EXPECT_EQ(silent->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_TRUE(logTags().empty());

    // No text at all for an action that needs one: skipped.
    qovi::standin::clear_records();
    auto none = owner({click({}, {0, 0, 0, 0, 1, 0, 1}, {})});
    EXPECT_EQ(none->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_TRUE(hostCalls().empty());
}

// The writes list holds every write attempt in order, and after is the value read back from the
// type's matching member.
struct WriteCase {
    const char *name;
    VariableType type;
    double before;
    int32_t flag;
    std::vector<std::string> writes; // "function=value" of each write, failed ones included
    double after;
};

class ClickWrite : public AniTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ClickWrite, SetsResetsOrInvertsTheVariable)
{
    const WriteCase &c = GetParam();
    // Integer and switch variables get an integer start value, and real ones get a double.
    const int id = c.type == VariableType::real ? qovi::standin::add_variable("v", c.type, c.before)
                                                : qovi::standin::add_variable("v", c.type, static_cast<int>(c.before));
    // Only the eighth slot is used: its flag picks the operation and its value is the variable id.
    auto o = owner({click({}, {0, 0, 0, 0, 0, 0, 0, c.flag}, {0, 0, 0, 0, 0, 0, 0, id})});
    EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 1);
    std::vector<std::string> writes;
    for (const auto &w : qovi::standin::variable_writes())
        writes.push_back(w.function + "=" + w.value);
    EXPECT_EQ(writes, c.writes);
    const auto &v = qovi::standin::variable(id);
    // Only the member that matches the variable's type is compared.
    EXPECT_EQ(c.type == VariableType::real ? v.real : v.integer, c.after);
}

// Flag 2 inverts, so 5 becomes 0, 0 becomes 1, and real 2.5 becomes 0. Flag 0x100 sets to 1, and
// on a real variable the integer write comes first, then a float write. Flag 1 resets to 0. Flag 3
// writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickWrite,
    ::testing::Values(
        WriteCase{"InvertFive", VariableType::integer, 5, 2, {"Rtdb_SvrSetInt=0"}, 0},
        WriteCase{"InvertZero", VariableType::integer, 0, 2, {"Rtdb_SvrSetInt=1"}, 1},
        WriteCase{"InvertRealZero", VariableType::real, 0, 2, {"Rtdb_SvrSetFloat=1"}, 1},
        WriteCase{"InvertRealValue", VariableType::real, 2.5, 2, {"Rtdb_SvrSetFloat=0"}, 0},
        WriteCase{"SetWithLowByteZero", VariableType::integer, 0, 0x100, {"Rtdb_SvrSetInt=1"}, 1},
        WriteCase{
            "SetRealFallsBackToFloat", VariableType::real, 0, 0x100, {"Rtdb_SvrSetInt=1", "Rtdb_SvrSetFloat=1"}, 1},
        WriteCase{"Reset", VariableType::on_off, 1, 1, {"Rtdb_SvrSetInt=0"}, 0},
        WriteCase{"OtherOperation", VariableType::integer, 4, 3, {}, 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AniClick, NoVariableIdMeansNoWrite)
{
    // Flag 2 asks for an invert, but id -1 names no variable, so no write is attempted while the
    // click still returns 1.
    auto o = owner({click({}, {0, 0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 0, -1})});
    EXPECT_EQ(o->RunAndDrawObj(11111, 0, 0), 1);
    EXPECT_TRUE(qovi::standin::variable_writes().empty());
}

} // namespace
} // namespace drawobj_test
