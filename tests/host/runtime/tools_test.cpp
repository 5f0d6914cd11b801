#include "qovi_tools.h"

#include <limits>
#include <unistd.h>

#include "standin_test.h"

using namespace qovi::standin;

namespace {

using ToolsTest = StandinTest;

TEST_F(ToolsTest, SplitCsvStrKeepsEveryField)
{
    const struct {
        const char *line;
        char separator;
        std::vector<std::string> fields;
    } cases[] = {
        {"1,2,3", ',', {"1", "2", "3"}},          {"", ',', {""}},
        {"a,,b,", ',', {"a", "", "b", ""}},       {",", ',', {"", ""}},
        {" x ;\"y,z\"", ';', {" x ", "\"y,z\""}}, {"no separator\r", ',', {"no separator\r"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> out;
        SplitCsvStr(c.line, out, c.separator);
        EXPECT_EQ(out, c.fields);
    }
}

TEST_F(ToolsTest, SplitCsvStrAppends)
{
    std::vector<std::string> out = {"kept"};
    SplitCsvStr("a,b", out, ',');
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "a", "b"}));
}

TEST_F(ToolsTest, IsEqualWithinTolerance)
{
    const struct {
        double a, b, tol;
        int equal;
    } cases[] = {
        {1.0, 1.0, 0.0, 1},   {1.0, 1.0000001, 1e-6, 1}, {1.0, 1.000002, 1e-6, 0}, {0.5, 0.75, 0.25, 1},
        {0.75, 0.5, 0.25, 1}, {0.5, 0.75, 0.125, 0},     {-3.0, 3.0, 1e-6, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.tol);
        EXPECT_EQ(Qovi_IsEqual(c.a, c.b, c.tol) != 0, c.equal != 0);
    }
}

TEST_F(ToolsTest, TickCounterIsSetAndAdvanced)
{
    EXPECT_EQ(Qovi_GetTickCount(), 0);
    set_tick_count(10000000000LL);
    EXPECT_EQ(Qovi_GetTickCount(), 10000000000LL);
    advance_tick(250);
    EXPECT_EQ(Qovi_GetTickCount(), 10000000250LL);
    reset();
    EXPECT_EQ(Qovi_GetTickCount(), 0);
}

TEST_F(ToolsTest, TickCounterSaturatesInsteadOfWrapping)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t start, advance, now;
    } cases[] = {
        {kMax - 10, 10, kMax},
        {kMax - 10, 11, kMax},
        {1, kMax, kMax},
        {kMax, kMax, kMax},
        {5, -5, 0},
        {5, -6, 0},
        {0, std::numeric_limits<int64_t>::min(), 0},
        {kMax, -kMax, 0},
        {-7, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.advance);
        set_tick_count(c.start);
        advance_tick(c.advance);
        EXPECT_EQ(Qovi_GetTickCount(), c.now);
    }
}

TEST_F(ToolsTest, DirectoryDefaultsToTheCurrentOne)
{
    // 4096 bytes hold the working-directory path for comparison.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(Qovi_GetDirectory(0), cwd);
    set_directory(0, "/opt/host");
    EXPECT_STREQ(Qovi_GetDirectory(0), "/opt/host");
    EXPECT_STREQ(Qovi_GetDirectory(1), cwd);
    const char *first = Qovi_GetDirectory(0);
    // Repeated reads of one index answer the same pointer while its directory is unchanged.
    EXPECT_EQ(Qovi_GetDirectory(0), first);
    EXPECT_STREQ(first, "/opt/host");
    reset();
    EXPECT_STREQ(Qovi_GetDirectory(0), cwd);
}

TEST_F(ToolsTest, StrategyRunsAreRecordedInCallOrder)
{
    EXPECT_EQ(Qovi_Stgy_RunUserStgy(4, 0), 0);
    ASSERT_EQ(gui_calls().size(), 1u);
    EXPECT_EQ(gui_calls()[0].function, "Qovi_Stgy_RunUserStgy");
    EXPECT_EQ(gui_calls()[0].numbers, (std::vector<int64_t>{4, 0}));
}

} // namespace
