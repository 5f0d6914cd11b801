// The string source end to end: X/Y lists and XY pair lists held in string
// variables (or given as literal text), split by the first separator that
// splits them.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "folvane_source_test_support.h"

namespace {

using namespace folvane_test;
namespace standin = qovi::standin;

// Every load in this fixture writes to curve 3; loadXY sends one pair list with the separate flag
// false, while loadSeparate sends an X list and a Y list with the flag true and an optional step
// variable name.
class StringSource : public SourceTest {
protected:
    int loadXY(const std::string &xy, int count = 0)
    {
        // With count 0, the later tests show every pair is taken, up to 20480 points.
        return m_object.SvrAddXYDataFromString(3, count, "", "", addText(xy), "", false);
    }
    int loadSeparate(const std::string &x, const std::string &y, const char *step = "", int count = 0)
    {
        return m_object.SvrAddXYDataFromString(3, count, addText(x), addText(y), "", step, true);
    }
    // A text variable holding `value`; answers its name.
    std::string addText(const std::string &value)
    {
        // The name is built from the variable count plus one, so each call gets a new name as long
        // as each addition raises the count by one; with two variables already held, the name is
        // "s3".
        const std::string name = "s" + std::to_string(standin::variable_count() + 1);
        standin::add_variable(name, standin::VariableType::text, value);
        return name;
    }
};

TEST_F(StringSource, XYPairsDropAnOddLastNumber)
{
    // "1,2,3,4,5" makes the pairs (1,2) and (3,4); the 5 has no partner, so it is dropped without
    // any monitor entry.
    ASSERT_EQ(loadXY("1,2,3,4,5"), 0);
    EXPECT_TRUE(stored(3, {1, 3}, {2, 4}));
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(StringSource, XYCountAbovePairsFails)
{
    // Count 3 asks for three pairs when only two exist: the call gives 2, leaves two monitor
    // entries (573, then 565) and stores nothing.
    EXPECT_EQ(loadXY("1,2,3,4,5", 3), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{573, "ParseXYString函数，Count超过了可供读取的数量"},
                                         {565, "SvrAddXYDataFromString函数，XY字符串转换失败"}}));
    EXPECT_EQ(store(3), nullptr);
    ASSERT_EQ(loadXY("1,2,3,4,5", 1), 0);
    EXPECT_TRUE(stored(3, {1}, {2}));
}

TEST_F(StringSource, OneNumberHasNoSeparatorThatSplitsIt)
{
    // "7" has no separator that splits it, so the Y parse fails and the call gives 6, not 2.
    EXPECT_EQ(loadSeparate("1,2", "7"), 6);
    EXPECT_EQ(monitorEntries(), (Entries{{560, "ParseXYString函数，数据格式错误"},
                                         {567, "SvrAddXYDataFromString函数，Y字符串转换失败"}}));
    EXPECT_EQ(folvane_test::logLines().front(),
              (LogLine{"ParseStringBySeparator", 1, "ParseXYString函数，数据格式错误"}));
}

TEST_F(StringSource, SeparatorsAreTriedInOrder)
{
    // The cases show the split order: comma first, then CR LF, CR alone, and LF. "1,2\n3" splits
    // at the comma into "1" and "2\n3", and the second part reads as 0.
    const struct {
        const char *text;
        std::vector<float> values;
    } cases[] = {
        {"1\r\n2\r\n3\r\n", {1, 2, 3}}, // no comma: split at CR LF
        {"1\r2\r3", {1, 2, 3}}, // CR alone
        {"1\n2\n\n3\n", {1, 2, 3}}, // LF, empty parts dropped
        {"1,2\n3", {1, 0}}, // commas win; "2\n3" is no number
        {",,4,,5,", {4, 5}}, // empty parts dropped
        {"1.5,abc, 2 ,-0.25e1", {1.5f, 0, 2, -2.5f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<float> out;
        ASSERT_EQ(m_object.ParseOneString(addText(c.text), out, 0), 0);
        EXPECT_TRUE(sameSeries(out, c.values));
    }
}

TEST_F(StringSource, SeparateListsOfDifferentLengthsStoreTheShorter)
{
    // Five X values and three Y values store three points.
    ASSERT_EQ(loadSeparate("1,2,3,4,5", "10,20,30"), 0);
    EXPECT_TRUE(stored(3, {1, 2, 3}, {10, 20, 30}));
}

TEST_F(StringSource, PositiveStepGeneratesX)
{
    standin::add_variable("step", standin::VariableType::integer, 3);
    // Integer step 3 generates X as 0, 3, 6 for the three Y values, even with the separate flag
    // false.
    ASSERT_EQ(m_object.SvrAddXYDataFromString(3, 0, "", addText("5,6,7"), "", "step", false), 0);
    EXPECT_TRUE(stored(3, {0, 3, 6}, {5, 6, 7}));
}

TEST_F(StringSource, LiteralListIsUsedAfterANotice)
{
    // "1;2" names no variable and is not split by any separator, so the call gives 6 after four
    // entries: 559 twice, 560 and 569.
    ASSERT_EQ(m_object.SvrAddXYDataFromString(3, 2, "1;2", "  4,5,6 ", "", "", true), 6);
    EXPECT_EQ(monitorEntries(), (Entries{{559, "ParseOneString函数，字符串转换失败"},
                                         {559, "ParseOneString函数，字符串转换失败"},
                                         {560, "ParseXYString函数，数据格式错误"},
                                         {569, "SvrAddXYDataFromString函数，X变量值转换失败"}}));
    standin::clear_records();
    // As literal text, "1\n2" is split at LF and used, with count 2 limiting Y to 4 and 5.
    ASSERT_EQ(m_object.SvrAddXYDataFromString(3, 2, "1\n2", "4,5,6", "", "", true), 0);
    EXPECT_TRUE(stored(3, {1, 2}, {4, 5}));
    const std::vector<LogLine> lines = folvane_test::logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (LogLine{"ParseOneString", 4, "ParseOneString函数，字符串转换失败"}));
    std::vector<float> x;
    std::vector<float> y;
    // A literal pair list is also accepted, with a notice logged at level 4.
    ASSERT_EQ(m_object.ParseXYString("8,9", x, y, 0), 0);
    EXPECT_EQ(folvane_test::logLines().back(), (LogLine{"ParseXYString", 4, "ParseXYString函数，字符串转换失败"}));
}

TEST_F(StringSource, CountAboveTheListFails)
{
    std::vector<float> out;
    // Count 4 against three values gives 2 and entry 563; count 2 takes the first two values.
    EXPECT_EQ(m_object.ParseOneString(addText("1,2,3"), out, 4), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{563, "ParseOneString函数，Count超过了可供读取的数量"}}));
    ASSERT_EQ(m_object.ParseOneString(addText("1,2,3"), out, 2), 0);
    EXPECT_TRUE(sameSeries(out, {1, 2}));
}

TEST_F(StringSource, CountZeroTakesAtMost20480)
{
    std::string list;
    // 20500 values exceed the limit, so count 0 keeps only the first 20480, the last being 20479.
    for (int i = 0; i < 20500; ++i)
        list += std::to_string(i) + ",";
    ASSERT_EQ(loadSeparate(list, list), 0);
    ASSERT_EQ(store(3)->GetYData().size(), 20480u);
    EXPECT_EQ(store(3)->GetYData().back(), 20479.0f);
}

// Splitting stops once it has what the points need: memory follows the
// points kept, not the length of the list.
TEST_F(StringSource, SplittingStopsAtThePartsNeeded)
{
    std::string list;
    for (int i = 0; i < 30000; ++i)
        list += std::to_string(i) + "\n";
    const struct {
        int most;
        int kept;
    } cases[] = {{40960, 30000}, {20480, 20480}, {3, 3}, {1, 2}, {0, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.most);
        QStringList parts;
        ASSERT_EQ(m_object.ParseStringBySeparator(list, parts, c.most), 0);
        ASSERT_EQ(parts.size(), c.kept);
        EXPECT_EQ(parts.back(), QString::number(c.kept - 1));
    }
    QStringList parts;
    // "12" has no separator, so the call gives 6 and leaves parts empty.
    EXPECT_EQ(m_object.ParseStringBySeparator("12", parts, 20480), 6);
    EXPECT_TRUE(parts.isEmpty());
}

TEST_F(StringSource, FailedLoadKeepsThePreviousData)
{
    ASSERT_EQ(loadXY("1,2"), 0);
    // A single number gives 6 and a negative step gives 2, yet the stored pair (1,2) from the
    // first load stays.
    EXPECT_EQ(loadXY("1"), 6);
    EXPECT_EQ(loadSeparate("1,2", "3,4", "-1"), 2);
    EXPECT_TRUE(stored(3, {1}, {2}));
}

struct SettingCase {
    int count;
    const char *x;
    const char *y;
    const char *xy;
    const char *step;
    bool separate;
    int code;
    const char *text;
};

// gtest prints each parameter by its code and message.
void PrintTo(const SettingCase &c, std::ostream *os)
{
    *os << c.code << " " << c.text;
}

class StringSourceSettings : public StringSource, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(StringSourceSettings, BadSettingReportsItsCodeAndGives2)
{
    const SettingCase &c = GetParam();
    // The "list" variable holds a valid "1,2", so only the setting under test can fail.
    standin::add_variable("list", standin::VariableType::text, "1,2");
    EXPECT_EQ(m_object.SvrAddXYDataFromString(3, c.count, c.x, c.y, c.xy, c.step, c.separate), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{c.code, c.text}}));
    EXPECT_EQ(store(3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringSourceSettings,
    ::testing::Values(
        SettingCase{-1, "list", "list", "list", "", true, 563, "SvrAddXYDataFromString函数，曲线点个数非法"},
        SettingCase{20481, "list", "list", "list", "", true, 563, "SvrAddXYDataFromString函数，曲线点个数非法"},
        SettingCase{0, "list", "list", "list", "-2", true, 568, "SvrAddXYDataFromString函数，X步进值转换失败"},
        SettingCase{0, "list", "", "list", "1", false, 566, "SvrAddXYDataFromString函数，Y字符串非法"},
        SettingCase{0, "list", " ", "list", "", true, 566, "SvrAddXYDataFromString函数，Y字符串非法"},
        SettingCase{0, "", "list", "list", "0", true, 570, "SvrAddXYDataFromString函数，X变量值非法"},
        SettingCase{0, "list", "list", "", "", false, 564, "SvrAddXYDataFromString函数，XY字符串非法"}));

} // namespace
