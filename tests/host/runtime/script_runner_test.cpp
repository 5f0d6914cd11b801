#include "script_host.h"

#include "common/expression.h"
#include "rtdb.h"
#include "standin_test.h"

using namespace qovi::standin;

namespace {

// An IHost that overrides nothing, used only to see that the pointer is recorded.
class TestHost : public Script::IHost {};

class ScriptRunnerTest : public StandinTest {
protected:
    static std::vector<uint8_t> compile(const std::string &text)
    {
        const qovi::common::CompileResult r = qovi::common::compile_expression(
            text, [](const std::string &name) { return Rtdb_SvrGetDataIDFromName(name.c_str()); });
        EXPECT_TRUE(r.ok) << r.error;
        return r.code;
    }

    // Runs `code`; the result starts at -99 so an untouched result shows.
    static int run(const std::vector<uint8_t> &code, Script::ValueType &result, Script::IHost *host = nullptr)
    {
        // No case here answers -99, so an unchanged result proves a failed run did not write it.
        result = Script::ValueType(-99.0);
        return script_SvrRunProg(code.data(), static_cast<int>(code.size()), result, host);
    }
};

TEST_F(ScriptRunnerTest, RunsOverTheVariables)
{
    add_variable("n", VariableType::integer, 5);
    add_variable("r", VariableType::real, 0.25);
    add_variable("s", VariableType::on_off, 1);
    add_variable("t", VariableType::text, " 2.5 ");
    const struct {
        const char *text;
        double value;
    } cases[] = {{"2 * n + 1", 11}, {"r * 4", 1}, {"s && n > 4", 1}, {"t * 2", 5}, {"n / 2", 2.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Script::ValueType result;
        ASSERT_NE(run(compile(c.text), result), 0);
        EXPECT_EQ(result.getFloat(), c.value);
    }
}

TEST_F(ScriptRunnerTest, FailedRunsLeaveTheResult)
{
    add_variable("word", VariableType::text, "abc");
    add_variable("empty", VariableType::text, "");
    add_variable("zero", VariableType::integer, 0);
    const std::vector<std::vector<uint8_t>> codes = {
        compile("word + 1"), compile("empty + 1"), compile("1 / zero"), {}, {0x51, 0x58, 0x42, 0x01, 0x7F},
    };
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(i);
        Script::ValueType result;
        EXPECT_EQ(run(codes[i], result), 0);
        EXPECT_EQ(result.getFloat(), -99.0);
    }
    Script::ValueType result;
    // A null code pointer with a nonzero length fails as well.
    EXPECT_EQ(script_SvrRunProg(nullptr, 4, result, nullptr), 0);
}

TEST_F(ScriptRunnerTest, InjectedGetFailureFailsTheRun)
{
    const int id = add_variable("n", VariableType::integer, 5);
    const std::vector<uint8_t> code = compile("n + 1");
    // The failure is injected after compiling, so it hits the run's read of n, not the name
    // lookup.
    inject_variable_failure(id, VariableOp::get);
    Script::ValueType result;
    EXPECT_EQ(run(code, result), 0);
    clear_variable_failure(id, VariableOp::get);
    EXPECT_NE(run(code, result), 0);
    EXPECT_EQ(result.getFloat(), 6);
}

TEST_F(ScriptRunnerTest, ForcedOutcomesComeFirstThenEvery)
{
    const std::vector<uint8_t> code = compile("1 + 1");
    // Forced "next" outcomes are used in the order given: result 7, then the failure, then a
    // normal run giving 2.
    force_next_script_result(Script::ValueType(7.0));
    force_next_script_failure();
    Script::ValueType result;
    EXPECT_NE(run(code, result), 0);
    EXPECT_EQ(result.getFloat(), 7);
    EXPECT_EQ(run(code, result), 0);
    EXPECT_NE(run(code, result), 0);
    EXPECT_EQ(result.getFloat(), 2);

    force_every_script_result(Script::ValueType(std::string("on")));
    // A "next" result is used before an "every" one; once it is spent, "on" answers every later
    // run, even for empty code.
    force_next_script_result(Script::ValueType(3.0));
    EXPECT_NE(run(code, result), 0);
    EXPECT_EQ(result.getFloat(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(run({}, result), 0);
        EXPECT_EQ(result.getString(), "on");
    }
    // The every-failure takes over from the every-result; clear_forced_scripts removes it, so the
    // real value 2 comes back.
    force_every_script_failure();
    EXPECT_EQ(run(code, result), 0);
    clear_forced_scripts();
    EXPECT_NE(run(code, result), 0);
    EXPECT_EQ(result.getFloat(), 2);
}

TEST_F(ScriptRunnerTest, EachCallIsRecordedWithHostAndCode)
{
    TestHost host;
    const std::vector<uint8_t> code = compile("3");
    Script::ValueType result;
    run(code, result, &host);
    force_next_script_failure();
    run(code, result, nullptr);
    ASSERT_EQ(script_calls().size(), 2u);
    EXPECT_EQ(script_calls()[0].host, &host);
    // The recorded code equals the byte vector as given.
    EXPECT_EQ(script_calls()[0].code, code);
    EXPECT_TRUE(script_calls()[0].ok);
    EXPECT_EQ(script_calls()[0].result.getFloat(), 3);
    EXPECT_EQ(script_calls()[1].host, nullptr);
    // The forced failure is still recorded, together with the null host.
    EXPECT_FALSE(script_calls()[1].ok);
}

// Numbers print with six significant digits, so 1234567 becomes "1.23457e+06"; text reads as the
// number of its leading digits, "3.5kg" as 3.5 and "abc" as 0; a default value is 0.
TEST(ValueTypeTest, NumberAndTextForms)
{
    const struct {
        Script::ValueType value;
        double number;
        const char *text;
    } cases[] = {
        {Script::ValueType(1.5), 1.5, "1.5"},
        {Script::ValueType(1e20), 1e20, "1e+20"},
        {Script::ValueType(-0.000125), -0.000125, "-0.000125"},
        {Script::ValueType(1234567.0), 1234567.0, "1.23457e+06"},
        {Script::ValueType(std::string("3.5kg")), 3.5, "3.5kg"},
        {Script::ValueType(std::string("abc")), 0, "abc"},
        {Script::ValueType(), 0, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.getFloat(), c.number);
        EXPECT_EQ(c.value.getString(), c.text);
    }
}

} // namespace
