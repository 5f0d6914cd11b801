#include "rtdb.h"

#include <stdexcept>

#include "standin_test.h"

using namespace qovi::standin;

namespace {

class VariableDatabaseTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // Ids come out 1 to 4 in this order, which NamesAndIds checks.
        integer_id = add_variable("count", VariableType::integer, 5);
        real_id = add_variable("level", VariableType::real, 2.5);
        text_id = add_variable("label", VariableType::text, "abc");
        switch_id = add_variable("pump", VariableType::on_off, 1);
    }
    int id_of(VariableType t) const
    {
        switch (t) {
        case VariableType::integer: return integer_id;
        case VariableType::real: return real_id;
        case VariableType::text: return text_id;
        case VariableType::on_off: return switch_id;
        }
        // Reached only for a value outside the four types; 0 is an id every access refuses.
        return 0;
    }
    int integer_id = 0, real_id = 0, text_id = 0, switch_id = 0;
};

enum class Op { get_int, get_float, get_str, set_int, set_float, set_str };

// Runs one operation with fixed values, discards what is read and answers only the status code, so
// a single table can cover every type and operation pair.
int call(Op op, int id)
{
    int i = 0;
    double d = 0;
    std::string s;
    switch (op) {
    case Op::get_int: return Rtdb_SvrGetInt(id, &i);
    case Op::get_float: return Rtdb_SvrGetFloat(id, &d);
    case Op::get_str: return Rtdb_SvrGetStr(id, &s);
    case Op::set_int: return Rtdb_SvrSetInt(id, 1, 0, 0);
    case Op::set_float: return Rtdb_SvrSetFloat(id, 1.0, 0, 0);
    case Op::set_str: return Rtdb_SvrSetStr(id, "x", 0, 0);
    }
    return 0;
}

TEST_F(VariableDatabaseTest, EachAccessServesOnlyItsTypes)
{
    struct Case {
        VariableType type;
        Op op;
        int expected;
    };
    // All 24 pairs of four types and six operations: on/off behaves like integer, and no access
    // converts between kinds.
    const Case cases[] = {
        {VariableType::integer, Op::get_int, rtdb_ok},
        {VariableType::integer, Op::set_int, rtdb_ok},
        {VariableType::integer, Op::get_float, rtdb_wrong_type},
        {VariableType::integer, Op::set_float, rtdb_wrong_type},
        {VariableType::integer, Op::get_str, rtdb_wrong_type},
        {VariableType::integer, Op::set_str, rtdb_wrong_type},
        {VariableType::on_off, Op::get_int, rtdb_ok},
        {VariableType::on_off, Op::set_int, rtdb_ok},
        {VariableType::on_off, Op::get_float, rtdb_wrong_type},
        {VariableType::on_off, Op::set_float, rtdb_wrong_type},
        {VariableType::on_off, Op::get_str, rtdb_wrong_type},
        {VariableType::on_off, Op::set_str, rtdb_wrong_type},
        {VariableType::real, Op::get_float, rtdb_ok},
        {VariableType::real, Op::set_float, rtdb_ok},
        {VariableType::real, Op::get_int, rtdb_wrong_type},
        {VariableType::real, Op::set_int, rtdb_wrong_type},
        {VariableType::real, Op::get_str, rtdb_wrong_type},
        {VariableType::real, Op::set_str, rtdb_wrong_type},
        {VariableType::text, Op::get_str, rtdb_ok},
        {VariableType::text, Op::set_str, rtdb_ok},
        {VariableType::text, Op::get_int, rtdb_wrong_type},
        {VariableType::text, Op::set_int, rtdb_wrong_type},
        {VariableType::text, Op::get_float, rtdb_wrong_type},
        {VariableType::text, Op::set_float, rtdb_wrong_type},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " op " << static_cast<int>(c.op));
        EXPECT_EQ(call(c.op, id_of(c.type)), c.expected);
    }
}

TEST_F(VariableDatabaseTest, UnknownIdsFailEveryAccess)
{
    // Id 0, negative ids including -260, and 99 past the four defined all answer rtdb_unknown_id
    // for every operation.
    for (int id : {0, -1, -260, 99}) {
        for (Op op : {Op::get_int, Op::get_float, Op::get_str, Op::set_int, Op::set_float, Op::set_str}) {
            SCOPED_TRACE(testing::Message() << "id " << id << " op " << static_cast<int>(op));
            EXPECT_EQ(call(op, id), rtdb_unknown_id);
        }
    }
    std::string name = "kept";
    EXPECT_EQ(Rtdb_SvrGetDataName(99, &name), rtdb_unknown_id);
    // A failed name lookup leaves the output string untouched.
    EXPECT_EQ(name, "kept");
}

TEST_F(VariableDatabaseTest, ValuesReadAndWriteThroughTheirTypes)
{
    int i = 0;
    double d = 0;
    std::string s;
    ASSERT_EQ(Rtdb_SvrGetInt(integer_id, &i), 0);
    ASSERT_EQ(Rtdb_SvrGetFloat(real_id, &d), 0);
    ASSERT_EQ(Rtdb_SvrGetStr(text_id, &s), 0);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(s, "abc");

    ASSERT_EQ(Rtdb_SvrSetInt(integer_id, -42, 0, 0), 0);
    ASSERT_EQ(Rtdb_SvrSetFloat(real_id, 0.1, 0, 0), 0);
    // Non-ASCII UTF-8 text is stored and read back byte for byte.
    ASSERT_EQ(Rtdb_SvrSetStr(text_id, "温度", 0, 0), 0);
    // variable() reads the stored value directly, not through the Rtdb getters.
    EXPECT_EQ(variable(integer_id).integer, -42);
    EXPECT_EQ(variable(real_id).real, 0.1);
    EXPECT_EQ(variable(text_id).text, "温度");
}

TEST_F(VariableDatabaseTest, FailedWriteLeavesTheValue)
{
    // A float written to an integer variable is refused rather than truncated to 7, and 5 stays.
    EXPECT_NE(Rtdb_SvrSetFloat(integer_id, 7.9, 0, 0), 0);
    EXPECT_EQ(variable(integer_id).integer, 5);
    EXPECT_NE(Rtdb_SvrSetInt(real_id, 3, 0, 0), 0);
    EXPECT_EQ(variable(real_id).real, 2.5);
}

TEST_F(VariableDatabaseTest, SwitchStoresOneForAnyNonZero)
{
    const struct {
        int written;
        int stored;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-3, 1}, {0x7FFFFFFF, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        ASSERT_EQ(Rtdb_SvrSetInt(switch_id, c.written, 0, 0), 0);
        int read = -1;
        ASSERT_EQ(Rtdb_SvrGetInt(switch_id, &read), 0);
        EXPECT_EQ(read, c.stored);
    }
    // add_variable applies the same rule, storing the initial 9 as 1.
    EXPECT_EQ(variable(add_variable("valve", VariableType::on_off, 9)).integer, 1);
}

TEST_F(VariableDatabaseTest, NamesAndIds)
{
    EXPECT_EQ(integer_id, 1);
    EXPECT_EQ(real_id, 2);
    EXPECT_EQ(text_id, 3);
    EXPECT_EQ(switch_id, 4);
    EXPECT_EQ(Rtdb_SvrGetDataIDFromName("label"), text_id);
    EXPECT_EQ(Rtdb_SvrGetDataIDFromName("nothing"), -260);
    // A name that looks like a number is not taken as an id.
    EXPECT_EQ(Rtdb_SvrGetDataIDFromName("12"), -260);
    EXPECT_EQ(Rtdb_SvrGetDataIDFromName(nullptr), -260);
    std::string name;
    ASSERT_EQ(Rtdb_SvrGetDataName(real_id, &name), 0);
    EXPECT_EQ(name, "level");
}

TEST_F(VariableDatabaseTest, StringValueFromName)
{
    std::string s = "kept";
    EXPECT_EQ(Rtdb_SvrGetStringValueFromName("label", &s), 0);
    EXPECT_EQ(s, "abc");
    s = "kept";
    EXPECT_EQ(Rtdb_SvrGetStringValueFromName("nothing", &s), rtdb_unknown_name);
    // "count" is an integer, so reading it as text is refused; s keeps "kept" through both
    // failures.
    EXPECT_EQ(Rtdb_SvrGetStringValueFromName("count", &s), rtdb_wrong_type);
    EXPECT_EQ(s, "kept");
}

TEST_F(VariableDatabaseTest, NullPointersAreRefused)
{
    EXPECT_EQ(Rtdb_SvrGetInt(integer_id, nullptr), rtdb_bad_argument);
    EXPECT_EQ(Rtdb_SvrGetFloat(real_id, nullptr), rtdb_bad_argument);
    EXPECT_EQ(Rtdb_SvrGetStr(text_id, nullptr), rtdb_bad_argument);
    EXPECT_EQ(Rtdb_SvrGetDataName(text_id, nullptr), rtdb_bad_argument);
    EXPECT_EQ(Rtdb_SvrGetStringValueFromName("label", nullptr), rtdb_bad_argument);
    EXPECT_EQ(Rtdb_SvrSetStr(text_id, nullptr, 0, 0), rtdb_bad_argument);
    // The refused null write left the text as it was.
    EXPECT_EQ(variable(text_id).text, "abc");
}

TEST_F(VariableDatabaseTest, InjectedFailureHitsOneIdAndOneOperation)
{
    // The injected code -77 is what the get answers; the write and other ids are unaffected.
    inject_variable_failure(integer_id, VariableOp::get, -77);
    int i = 0;
    EXPECT_EQ(Rtdb_SvrGetInt(integer_id, &i), -77);
    EXPECT_EQ(Rtdb_SvrSetInt(integer_id, 8, 0, 0), 0);
    EXPECT_EQ(Rtdb_SvrGetInt(switch_id, &i), 0);

    inject_variable_failure(integer_id, VariableOp::set);
    // Without a code the injected failure answers rtdb_injected, and the value stays at 8 from the
    // earlier write.
    EXPECT_EQ(Rtdb_SvrSetInt(integer_id, 9, 0, 0), rtdb_injected);
    EXPECT_EQ(variable(integer_id).integer, 8);

    clear_variable_failure(integer_id, VariableOp::get);
    clear_variable_failure(integer_id, VariableOp::set);
    EXPECT_EQ(Rtdb_SvrGetInt(integer_id, &i), 0);
    EXPECT_EQ(i, 8);
    // 0 is the success code, so it cannot be injected as a failure.
    EXPECT_THROW(inject_variable_failure(integer_id, VariableOp::get, 0), std::invalid_argument);
}

TEST_F(VariableDatabaseTest, EveryWriteIsRecordedWithItsResult)
{
    // Refused writes are recorded too, with their failing result.
    Rtdb_SvrSetFloat(integer_id, 7.5, 0, 0);
    Rtdb_SvrSetInt(integer_id, 7, 0, 0);
    Rtdb_SvrSetFloat(real_id, 0.1, 0, 0);
    Rtdb_SvrSetStr(text_id, "on", 0, 0);
    Rtdb_SvrSetInt(99, 1, 0, 0);

    const std::vector<VariableWrite> &w = variable_writes();
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].function, "Rtdb_SvrSetFloat");
    EXPECT_EQ(w[0].name, "count");
    // Values are recorded as text: 7.5 as "7.5" and 0.1 as "0.1".
    EXPECT_EQ(w[0].value, "7.5");
    EXPECT_EQ(w[0].result, rtdb_wrong_type);
    EXPECT_EQ(w[1].function, "Rtdb_SvrSetInt");
    EXPECT_EQ(w[1].value, "7");
    EXPECT_EQ(w[1].result, 0);
    EXPECT_EQ(w[2].value, "0.1");
    EXPECT_EQ(w[3].value, "on");
    EXPECT_EQ(w[4].id, 99);
    // A write to the unknown id 99 is recorded with an empty name.
    EXPECT_EQ(w[4].name, "");
    EXPECT_EQ(w[4].result, rtdb_unknown_id);
}

TEST_F(VariableDatabaseTest, WriteListenerSeesEachWrite)
{
    std::vector<std::string> seen;
    // The listener is called once per write, in write order, with name and value text.
    set_variable_write_listener([&seen](const VariableWrite &w) { seen.push_back(w.name + "=" + w.value); });
    Rtdb_SvrSetInt(integer_id, 3, 0, 0);
    Rtdb_SvrSetStr(text_id, "z", 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"count=3", "label=z"}));
}

TEST_F(VariableDatabaseTest, SetupRefusesBadVariables)
{
    // Refused in turn: a duplicate name, an empty name, a number for text, text for an integer,
    // the non-whole 1.5 for an integer, and 3e9 beyond the int range.
    EXPECT_THROW(add_variable("count", VariableType::integer, 1), std::invalid_argument);
    EXPECT_THROW(add_variable("", VariableType::real, 1), std::invalid_argument);
    EXPECT_THROW(add_variable("t", VariableType::text, 1.0), std::invalid_argument);
    EXPECT_THROW(add_variable("n", VariableType::integer, "1"), std::invalid_argument);
    EXPECT_THROW(add_variable("f", VariableType::integer, 1.5), std::invalid_argument);
    EXPECT_THROW(add_variable("big", VariableType::integer, 3e9), std::invalid_argument);
    // An unknown id throws out_of_range while a value of the wrong kind throws invalid_argument.
    EXPECT_THROW(set_variable(99, 1.0), std::out_of_range);
    EXPECT_THROW(set_variable(text_id, 1.0), std::invalid_argument);
    // None of the refused calls added a variable; the count stays at the four from SetUp.
    EXPECT_EQ(variable_count(), 4);
}

TEST_F(VariableDatabaseTest, OutsideChangesAreNotWrites)
{
    set_variable(real_id, 9.25);
    set_variable(text_id, std::string("new"));
    double d = 0;
    ASSERT_EQ(Rtdb_SvrGetFloat(real_id, &d), 0);
    EXPECT_EQ(d, 9.25);
    EXPECT_EQ(variable(text_id).text, "new");
    // set_variable changed both values yet left variable_writes empty.
    EXPECT_TRUE(variable_writes().empty());
}

} // namespace
