// Touch output: the value goes into the output variables as a real, or as a
// truncated integer where a real is refused; a value without an integer
// truncation fails like any failed write.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "folvane_source_test_support.h"
#include "store/pic_types.h"

namespace {

using folvane_test::Entries;
using folvane_test::monitorEntries;
using folvane_test::SourceTest;
using XYPictureDomain::POINT_VALUE;
namespace standin = qovi::standin;

// Expected monitor entry when writing X fails; 591 below is the Y counterpart, and tests compare
// whole entry lists, so their order counts.
const Entries kXFailed{{590, "OutputVarToIDXY函数，检视输出变量X失败"}};
const Entries kYFailed{{591, "OutputVarToIDXY函数，检视输出变量Y失败"}};

// Flattens each recorded write to "function name value", so a test can check the whole sequence of
// attempts, refused ones included.
std::vector<std::string> writes()
{
    std::vector<std::string> out;
    for (const auto &w : standin::variable_writes())
        out.push_back(w.function + " " + w.name + " " + w.value);
    return out;
}

using FolvaneOutput = SourceTest;

TEST_F(FolvaneOutput, RealVariablesTakeTheValue)
{
    const int x = standin::add_variable("x", standin::VariableType::real, 0.0);
    const int y = standin::add_variable("y", standin::VariableType::real, 0.0);
    m_object.OutputVarToIDXY(x, y, POINT_VALUE{1.5f, -2.25f});
    EXPECT_EQ(standin::variable(x).real, 1.5);
    EXPECT_EQ(standin::variable(y).real, -2.25);
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(FolvaneOutput, IntegerVariablesTakeTheTruncatedValueWithoutAReport)
{
    const int x = standin::add_variable("x", standin::VariableType::integer, 0);
    const int y = standin::add_variable("y", standin::VariableType::on_off, 0);
    m_object.OutputVarToIDXY(x, y, POINT_VALUE{-7.9f, 0.5f});
    // Truncation goes toward zero: -7.9 becomes -7, not -8, and 0.5 becomes 0.
    EXPECT_EQ(standin::variable(x).integer, -7);
    EXPECT_EQ(standin::variable(y).integer, 0);
    EXPECT_TRUE(monitorEntries().empty());
    // Two attempts per variable: the refused real write first, then the integer write that lands.
    EXPECT_EQ(writes().size(), 4u);
}

TEST_F(FolvaneOutput, NegativeIdsAreSkipped)
{
    // A negative id names no variable, so nothing is written and nothing is reported.
    m_object.OutputVarToIDXY(-1, -5, POINT_VALUE{1, 2});
    EXPECT_TRUE(standin::variable_writes().empty());
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(FolvaneOutput, VariablesRefusingBothWritesAreReported)
{
    const int x = standin::add_variable("x", standin::VariableType::text, "");
    const int y = standin::add_variable("y", standin::VariableType::integer, 0);
    // x, a text variable, refuses both writes; y refuses only the integer one, through the
    // injected failure.
    standin::inject_variable_failure(y, standin::VariableOp::set);
    m_object.OutputVarToIDXY(x, y, POINT_VALUE{3, 4});
    // X is reported before Y, and for each variable the real attempt comes before the integer one.
    EXPECT_EQ(monitorEntries(), (Entries{kXFailed[0], kYFailed[0]}));
    EXPECT_EQ(writes(), (std::vector<std::string>{"Rtdb_SvrSetFloat x 3", "Rtdb_SvrSetInt x 3", "Rtdb_SvrSetFloat y 4",
                                                  "Rtdb_SvrSetInt y 4"}));
}

TEST_F(FolvaneOutput, ValuesWithoutAnIntegerTruncationFailTheFallback)
{
    const int x = standin::add_variable("x", standin::VariableType::integer, 11);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each value has no int truncation: NaN, the infinities, 2^31 (one past the int maximum),
    // -2147483904 (the next float below -2^31) and the lowest float.
    for (float v : {nan, inf, -inf, 2147483648.0f, -2147483904.0f, -3.4028235e38f}) {
        SCOPED_TRACE(v);
        // Cleared each round, so only this call's writes and entries are checked.
        standin::clear_records();
        m_object.OutputVarToIDXY(x, -1, POINT_VALUE{v, 0});
        EXPECT_EQ(monitorEntries(), kXFailed);
        // The integer fallback fails without a write call, so only the refused real write is
        // recorded and x keeps 11.
        ASSERT_EQ(standin::variable_writes().size(), 1u);
        EXPECT_EQ(standin::variable_writes()[0].function, "Rtdb_SvrSetFloat");
        EXPECT_EQ(standin::variable(x).integer, 11);
    }
    // The edges that still fit: -2^31 exactly, and 2147483520, the largest float below 2^31; they
    // go through Y while X is skipped.
    for (float v : {-2147483648.0f, 2147483520.0f}) {
        SCOPED_TRACE(v);
        standin::clear_records();
        m_object.OutputVarToIDXY(-1, x, POINT_VALUE{0, v});
        EXPECT_TRUE(monitorEntries().empty());
        EXPECT_EQ(standin::variable(x).integer, static_cast<int>(v));
    }
}

} // namespace
