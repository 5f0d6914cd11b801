/*
 * Checks ScriptArgs, a list of typed arguments read back by index. Each argument answers only
 * through the accessor of its own kind; other kinds and out-of-range indexes read as 0, empty
 * text, a null array or id -1. Numbers read as int are truncated and clamped to the int range, and
 * results keep the last value of each kind while int results are counted.
 */
#include "script_args.h"

#include <climits>
#include <cmath>

#include "standin_test.h"

using qovi::standin::ScriptArgs;

namespace {

TEST(ScriptArgsTest, EachArgumentAnswersItsOwnKind)
{
    ScriptArgs args({ScriptArgs::number(-3.7), ScriptArgs::text("a.csv"), ScriptArgs::number_array({1, 2}),
                     ScriptArgs::variable(12)});
    // Conversion to int truncates toward zero: -3.7 gives -3, not -4.
    EXPECT_EQ(args.get_int(0), -3);
    EXPECT_EQ(args.get_double(0), -3.7);
    EXPECT_EQ(args.get_string(1), "a.csv");
    ASSERT_NE(args.get_number_array(2), nullptr);
    EXPECT_EQ(*args.get_number_array(2), (std::vector<double>{1, 2}));
    EXPECT_EQ(args.get_variable_id(3), 12);

    // Indexes 1 to 3 hold other kinds and 4 and -1 are out of range; all read as 0.
    for (int index : {1, 2, 3, 4, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(args.get_int(index), 0);
        EXPECT_EQ(args.get_double(index), 0.0);
    }
    EXPECT_EQ(args.get_string(0), "");
    EXPECT_EQ(args.get_number_array(0), nullptr);
    EXPECT_EQ(args.get_variable_id(0), -1);
    EXPECT_EQ(args.get_variable_id(9), -1);
}

TEST(ScriptArgsTest, IntegerOfANumberIsClamped)
{
    ScriptArgs args({ScriptArgs::number(1e12), ScriptArgs::number(-1e12), ScriptArgs::number(std::nan("")),
                     ScriptArgs::number(2147483647.9)});
    EXPECT_EQ(args.get_int(0), INT_MAX);
    EXPECT_EQ(args.get_int(1), INT_MIN);
    EXPECT_EQ(args.get_int(2), 0);
    // 2147483647.9 truncates to INT_MAX, and NaN gives 0 rather than an undefined conversion.
    EXPECT_EQ(args.get_int(3), INT_MAX);
}

TEST(ScriptArgsTest, ResultsKeepTheLastOfEachKind)
{
    ScriptArgs args;
    EXPECT_FALSE(args.has_int_result());
    EXPECT_FALSE(args.has_string_result());
    args.set_int_result(1);
    args.set_int_result(0);
    args.set_string_result("done");
    EXPECT_TRUE(args.has_int_result());
    EXPECT_EQ(args.int_result(), 0);
    // Both calls count, though only the last value, 0, is kept.
    EXPECT_EQ(args.int_result_count(), 2);
    EXPECT_EQ(args.string_result(), "done");
}

} // namespace
