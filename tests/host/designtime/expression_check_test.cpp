// CompileExpression's byte code as the runtime runs it, and the faults of
// CompileExpression and CheckExpression.
#include <gtest/gtest.h>

#include <map>

#include "common/expression.h"
#include "standin_test_support.h"

namespace qovi {
namespace designtime {
namespace {

using test::bytes_of;
using test::Collector;
using test::small_project;

// Variable values by id, as the runtime's database would give them.
class Values : public common::VariableSource {
public:
    // The map is taken by value and moved in, so the caller's literal list becomes the store
    // without a second copy.
    explicit Values(std::map<int, double> values) : m_values(std::move(values)) {}
    // Looks the id up with find rather than operator[], so an unknown id adds no entry; it answers
    // false and leaves out untouched, or true after writing the stored value.
    bool value_of(int id, double &out) const override
    {
        const auto it = m_values.find(id);
        if (it == m_values.end())
            return false;
        out = it->second;
        return true;
    }

private:
    std::map<int, double> m_values;
};

// One compile-and-run case: the expression text and the value run_expression must return for it
// under the three values listed beside expected.
struct Evaluation {
    const wchar_t *text;
    double expected; // with 温度 (id 7) = 21.5, Count (id 3) = 4, Any (id 11) = 2
};

// Each text is compiled with 2 as the third argument and the code is run against Values. Worked
// cases: 2 * 4 + 1 = 9, and (21.5 - 1.5) / 4 = 5. Comparisons and logic give 1 for true. The
// lowercase count and uppercase ANY must still reach ids 3 and 11, so names match whatever their
// case.
TEST(StandInCompile, ByteCodeRunsToTheExpressionsValue)
{
    StandInEnvironment env(small_project());
    // Ids 7, 3 and 11 are the ones the Evaluation comment pairs with 温度, Count and Any; any other
    // id would not be found by value_of.
    const Values values({{7, 21.5}, {3, 4}, {11, 2}});
    const Evaluation cases[] = {
        {L"2 * Count + 1", 9},
        {L"温度 > 20 && count < 5", 1},
        {L"(温度 - 1.5) / Count", 5},
        {L"!Any || 温度 == 21.5", 1},
        {L"Count % 3", 1},
        {L"-ANY", -2},
    };
    for (const Evaluation &c : cases) {
        CByteArray code;
        ASSERT_TRUE(env.CompileExpression(c.text, &code, 2)) << utf8_of(c.text);
        // bytes_of turns the CByteArray into a byte vector, the form run_expression and the
        // comparisons take.
        const common::RunResult r = common::run_expression(bytes_of(code), values);
        ASSERT_TRUE(r.ok) << utf8_of(c.text) << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.value, c.expected) << utf8_of(c.text);
    }
    // Successful compiles must leave the environment's fault store empty.
    EXPECT_TRUE(env.check_results().faults().empty());
}

// A project with a single variable x, declared with id 7, must compile this text to exactly the
// byte sequence below, so the id appears in the code as declared.
TEST(StandInCompile, CodeIsTheSharedFormatWithDeclaredIds)
{
    EnvironmentConfig c;
    c.variables = {{L"x", 7, 2}};
    StandInEnvironment env(c);
    CByteArray code;
    ASSERT_TRUE(env.CompileExpression(L"2 * x + 1", &code, 2));
    // The golden example of common/expression.h.
    const std::vector<uint8_t> expected = {0x51, 0x58, 0x42, 0x01, 0x19, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x02, 0x07, 0x00, 0x00, 0x00,
                                           0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x20};
    EXPECT_EQ(bytes_of(code), expected);
}

// Blank or whitespace-only text is accepted. Each output array starts with one byte (0x55), so its
// size of zero proves the compile cleared it rather than simply writing nothing.
TEST(StandInCompile, BlankTextCompilesToNoCode)
{
    StandInEnvironment env(small_project());
    for (const wchar_t *text : {L"", L"   ", L"\t"}) {
        CByteArray code;
        code.Add(0x55);
        EXPECT_TRUE(env.CompileExpression(text, &code, 2));
        EXPECT_EQ(code.GetSize(), 0);
    }
    // Null text together with a null output array is still an accepted blank.
    EXPECT_TRUE(env.CompileExpression(nullptr, nullptr, 2));
}

// One refused compile: the text, the name the stored fault must carry and the start of its
// message.
struct Fault {
    const wchar_t *text;
    const wchar_t *name; // of the stored fault
    const wchar_t *message; // prefix of the stored fault's message
};

// Unknown names such as Tag1 are reported under that name. Path and G1 exist but are the wrong
// kind for a numeric expression. A syntax error stores the whole text as the name. Each refusal
// must also empty the one-byte output.
TEST(StandInCompile, FaultsEmptyTheCodeAndEnterTheStore)
{
    StandInEnvironment env(small_project());
    Collector seen;
    env.set_listener(&seen);
    const Fault cases[] = {
        {L"Tag1 + 1", L"Tag1", L"Unknown object"},     {L"Path > 1", L"Path", L"Variable type mismatch"},
        {L"G1 * 2", L"G1", L"Variable type mismatch"}, {L"Count +", L"Count +", L"Expression error: "},
        {L"(Count", L"(Count", L"Expression error: "},
    };
    for (const Fault &c : cases) {
        CByteArray code;
        code.Add(1);
        // Clearing the store before each case makes index 0 in GetCheckResult this case's fault.
        env.ResetCheckResult();
        EXPECT_FALSE(env.CompileExpression(c.text, &code, 2)) << utf8_of(c.text);
        EXPECT_EQ(code.GetSize(), 0) << utf8_of(c.text);
        CString name, message;
        ASSERT_TRUE(env.GetCheckResult(&name, &message, 0)) << utf8_of(c.text);
        EXPECT_EQ(name, c.name);
        // Only a prefix is compared, since syntax errors carry further detail after "Expression
        // error: ".
        EXPECT_EQ(message.Left(static_cast<int>(wcslen(c.message))), c.message) << qovi::ToUtf8(message);
    }
    // The listener keeps what ResetCheckResult clears, so it holds exactly one fault per case,
    // each tagged as coming from CompileExpression.
    ASSERT_EQ(seen.faults.size(), std::size(cases));
    EXPECT_EQ(seen.faults[0].source, "CompileExpression");
}

// With UI language 2052 the fault messages come out in Chinese. No reset happens between the two
// compiles, so both faults stay in the store in order.
TEST(StandInCompile, FaultTextsFollowTheUiLanguage)
{
    StandInEnvironment env(small_project(2052));
    CByteArray code;
    EXPECT_FALSE(env.CompileExpression(L"Tag1", &code, 2));
    EXPECT_FALSE(env.CompileExpression(L"Path", &code, 2));
    ASSERT_EQ(env.check_results().faults().size(), 2u);
    EXPECT_EQ(env.check_results().faults()[0].message, L"未知对象");
    EXPECT_EQ(env.check_results().faults()[1].message, L"变量类型不匹配！");
}

// kind and extra are passed straight to CheckExpression; accepted means it must return 0.
struct Check {
    const wchar_t *text;
    int kind, extra;
    bool accepted;
    const wchar_t *message; // of the fault, when refused
};

// Each case gets a fresh environment, so its store holds at most this case's fault. Kind -1 takes
// group names and kind 3 takes text variables or quoted strings. Kind 2 with extra 1 takes a
// single numeric name. Kind 1 with extra 1 takes Count but not 温度. Kind 1 with extra 0 takes
// numeric expressions. Blank text is refused as "Empty expression".
TEST(StandInCheckExpression, KindsAcceptWhatTheirTextsMayBe)
{
    const Check cases[] = {
        // groups
        {L"G1", -1, 0, true, L""},
        {L" g1 ", -1, 0, true, L""},
        {L"Count", -1, 0, false, L"Variable type mismatch"},
        {L"G9", -1, 0, false, L"Unknown object"},
        // texts
        {L"Path", 3, 0, true, L""},
        {L"Any", 3, 0, true, L""},
        {L"\"2024-01-02 03:04:05\"", 3, 0, true, L""},
        {L"\"a\"b\"", 3, 0, false, L"Unknown object"},
        {L"Count", 3, 0, false, L"Variable type mismatch"},
        {L"2024/1/2", 3, 0, false, L"Unknown object"},
        // one numeric variable
        {L"温度", 2, 1, true, L""},
        {L"Count", 2, 1, true, L""},
        {L"Path", 2, 1, false, L"Variable type mismatch"},
        {L"Count + 1", 2, 1, false, L"Unknown object"},
        {L"Count", 1, 1, true, L""},
        {L"温度", 1, 1, false, L"Variable type mismatch"},
        // numeric expressions
        {L"abc", 1, 0, false, L"Unknown object"},
        {L"Count * 2", 1, 0, true, L""},
        {L"3", 1, 0, true, L""},
        {L"3 +", 1, 0, false, L"Expression error: "},
        // nothing
        {L"", 2, 1, false, L"Empty expression"},
        {L"  ", 3, 0, false, L"Empty expression"},
    };
    for (const Check &c : cases) {
        StandInEnvironment env(small_project());
        const int answer = env.CheckExpression(c.text, nullptr, c.kind, c.extra, 0, 0, 0, 0);
        EXPECT_EQ(answer == 0, c.accepted) << utf8_of(c.text) << " kind " << c.kind << " extra " << c.extra;
        const std::vector<CheckFault> &faults = env.check_results().faults();
        if (c.accepted) {
            EXPECT_TRUE(faults.empty()) << utf8_of(c.text);
        } else {
            ASSERT_EQ(faults.size(), 1u) << utf8_of(c.text);
            // compare(0, n, prefix) equals 0 exactly when the message begins with the expected
            // text.
            EXPECT_EQ(faults[0].message.compare(0, wcslen(c.message), c.message), 0)
                << utf8_of(c.text) << ": " << utf8_of(faults[0].message);
            EXPECT_EQ(faults[0].source, "CheckExpression");
        }
    }
}

// In a longer expression only the unknown word, Tag7, becomes the fault's name, and this message
// has nothing after it.
TEST(StandInCheckExpression, UnknownNameIsTheFaultsName)
{
    StandInEnvironment env(small_project());
    EXPECT_NE(env.CheckExpression(L"Count + Tag7", nullptr, 2, 0, 0, 0, 0, 0), 0);
    CString name, message;
    ASSERT_TRUE(env.GetCheckResult(&name, &message, 0));
    EXPECT_EQ(name, L"Tag7");
    EXPECT_EQ(message, L"Unknown object");
}

} // namespace
} // namespace designtime
} // namespace qovi
