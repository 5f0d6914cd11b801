// The CSV source end to end: settings, paths through the host, CSV text in
// string variables, and what reaches the curve store.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "csv/csv_file_cache.h"

#include "folvane_source_test_support.h"

namespace {

using folvane_test::Entries;
using folvane_test::LogLine;
using folvane_test::monitorEntries;
using folvane_test::SourceTest;
namespace standin = qovi::standin;

// Fixture for loads from a file: the member initializer writes rows.csv into the test folder
// before any test body runs, and loadFile fills in default settings so each test passes only what
// differs.
class CsvSource : public SourceTest {
protected:
    // Defaults are x column "1", y column "2", start row "1", an empty step, count 0 and curve 1;
    // the false argument makes the string a path or a variable holding one, not CSV text.
    int loadFile(const std::string &path, const char *x = "1", const char *y = "2", const char *start = "1",
                 const char *step = "", int count = 0, int curve = 1)
    {
        return m_object.SvrAddXYDataFromCSV(curve, count, x, y, path, false, start, step);
    }

    // Three rows of three columns, so the default columns 1 and 2 store x {1, 2, 3} and y {10, 20,
    // 30}, and y column 3 gives {100, 200, 300}.
    std::string m_rows = m_folder.write("rows.csv", "1,10,100\n2,20,200\n3,30,300\n");
};

TEST_F(CsvSource, FileLoadsIntoTheStore)
{
    // The string passed to the load is the name of a text variable that holds the path, and a path
    // found that way adds no monitor entry.
    standin::add_variable("path", standin::VariableType::text, m_rows);
    ASSERT_EQ(loadFile("path", "1", "3"), 0);
    EXPECT_TRUE(stored(1, {1, 2, 3}, {100, 200, 300}));
    EXPECT_EQ(store(1)->GetCurveIndex(), 1);
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(CsvSource, LiteralPathIsUsedAfterAReport)
{
    // A string that names no variable adds a 577 entry and is then used as the path itself; the
    // blanks around it do not stop the load.
    ASSERT_EQ(loadFile("  " + m_rows + "\t"), 0);
    EXPECT_TRUE(stored(1, {1, 2, 3}, {10, 20, 30}));
    EXPECT_EQ(monitorEntries(), (Entries{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"}}));
}

TEST_F(CsvSource, RelativePathIsMadeAbsoluteByTheHost)
{
    // A bare file name resolves to m_rows, so the host roots relative paths in the test folder.
    ASSERT_EQ(loadFile("rows.csv"), 0);
    EXPECT_TRUE(stored(1, {1, 2, 3}, {10, 20, 30}));
}

TEST_F(CsvSource, RefusedPathsStoreNothing)
{
    // A readable copy of rows.csv outside the test folder is still refused, as are a missing file,
    // the folder itself and a path that climbs out through "..".
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.filePath("rows.csv").toStdString();
    QFile(QString::fromStdString(m_rows)).copy(QString::fromStdString(outside));
    // One line only, while every case loads from start row 3: a valid path with too few lines
    // gives 4, not 2.
    const std::string fewLines = m_folder.write("few.csv", "1,2\n");
    const struct {
        std::string path;
        int result;
        const char *text;
    } cases[] = {
        {m_folder.path() + "/missing.csv", 2, "SvrAddXYDataFromCSV函数，文件路径校验失败!"},
        {outside, 2, "SvrAddXYDataFromCSV函数，文件路径校验失败!"},
        {m_folder.path(), 2, "SvrAddXYDataFromCSV函数，文件路径校验失败!"},
        {m_folder.path() + "/../" + QFileInfo(elsewhere.path()).fileName().toStdString() + "/rows.csv", 2,
         "SvrAddXYDataFromCSV函数，文件路径校验失败!"},
        {fewLines, 4, "SvrAddXYDataFromCSV函数，文件打开失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Records are cleared for each case, so the list holds just this case's two entries: the
        // 577 entry of trying the literal as a variable, then 581 with the case's own text.
        standin::clear_records();
        EXPECT_EQ(loadFile(c.path, "1", "2", "3"), c.result);
        EXPECT_EQ(store(1), nullptr);
        EXPECT_EQ(monitorEntries(), (Entries{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"}, {581, c.text}}));
    }
}

TEST_F(CsvSource, HostRefusingTheAbsolutePathStopsTheLoad)
{
    // Once conversion to an absolute path is made to fail, the load gives 2 and reports the
    // conversion text with its "!", unlike the 577 text.
    standin::inject_path_failure(standin::PathCall::convert_to_abs_path, 2);
    EXPECT_EQ(loadFile(m_rows), 2);
    EXPECT_EQ(monitorEntries().back(),
              (std::pair<int, std::string>{581, "SvrAddXYDataFromCSV函数，文件路径转换失败!"}));
    EXPECT_EQ(store(1), nullptr);
    // Setting the conversion failure back to 0 leaves only get_file_path failing, which reports
    // the validation text instead.
    standin::inject_path_failure(standin::PathCall::convert_to_abs_path, 0);
    standin::inject_path_failure(standin::PathCall::get_file_path, -1);
    EXPECT_EQ(loadFile(m_rows), 2);
    EXPECT_EQ(monitorEntries().back(),
              (std::pair<int, std::string>{581, "SvrAddXYDataFromCSV函数，文件路径校验失败!"}));
}

TEST_F(CsvSource, ReaderFailureIsLoggedAgainWithoutAMonitorEntry)
{
    // Column 4 lies past the three columns, so the reader fails: it logs a line of its own and the
    // caller logs another, yet only two monitor entries exist; lines[0] is not checked.
    EXPECT_EQ(loadFile(m_rows, "1", "4"), 2);
    const std::vector<LogLine> lines = folvane_test::logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (LogLine{"ReadCSVData", 1, "SvrAddXYDataFromCSV函数，文件打开失败"}));
    EXPECT_EQ(lines[2], (LogLine{"SvrAddXYDataFromCSV", 1, "SvrAddXYDataFromCSV函数，读取CSV数据失败!"}));
    EXPECT_EQ(monitorEntries().size(), 2u);
}

TEST_F(CsvSource, FailedLoadKeepsThePreviousData)
{
    // Each later load fails (missing file, column 9, four points asked of three rows) and the
    // store still holds the first load's values.
    ASSERT_EQ(loadFile(m_rows), 0);
    EXPECT_EQ(loadFile(m_folder.path() + "/missing.csv"), 2);
    EXPECT_EQ(loadFile(m_rows, "1", "9"), 2);
    EXPECT_EQ(loadFile(m_rows, "1", "2", "1", "", 4), 2);
    EXPECT_TRUE(stored(1, {1, 2, 3}, {10, 20, 30}));
}

TEST_F(CsvSource, PositiveStepIgnoresTheXColumn)
{
    // With a positive step the empty x column is not read: start row 2 takes rows 2 and 3 (y 20,
    // 30) and x counts from 0 by 2, giving {0, 2}.
    ASSERT_EQ(loadFile(m_rows, "", "2", "2", "2"), 0);
    EXPECT_TRUE(stored(1, {0, 2}, {20, 30}));
}

TEST_F(CsvSource, CountLimitsThePoints)
{
    // Count 2 keeps the first two rows from start row 1 and drops the third.
    ASSERT_EQ(loadFile(m_rows, "1", "2", "1", "", 2), 0);
    EXPECT_TRUE(stored(1, {1, 2}, {10, 20}));
}

// One bad call's count, x, y, start and step, with the single monitor code and text it must
// report.
struct SettingCase {
    int count;
    const char *x;
    const char *y;
    const char *start;
    const char *step;
    int code;
    const char *text;
};

// gtest prints parameters through PrintTo, so a failing case shows its code and text.
void PrintTo(const SettingCase &c, std::ostream *os)
{
    *os << c.code << " " << c.text;
}

class CsvSourceSettings : public CsvSource, public ::testing::WithParamInterface<SettingCase> {};

// Exactly one entry and no 577 entry: each bad setting stops the load before the path is looked
// up.
TEST_P(CsvSourceSettings, BadSettingReportsItsCodeAndGives2)
{
    const SettingCase &c = GetParam();
    EXPECT_EQ(m_object.SvrAddXYDataFromCSV(1, c.count, c.x, c.y, m_rows, false, c.start, c.step), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{c.code, c.text}}));
    EXPECT_EQ(store(1), nullptr);
}

// An empty x column is refused with step 0 but accepted with a positive step, as
// PositiveStepIgnoresTheXColumn shows; y 0, start row -3 and step -1 are refused by value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSourceSettings,
    ::testing::Values(SettingCase{-1, "1", "2", "1", "", 573, "SvrAddXYDataFromCSV数，曲线点个数非法"},
                      SettingCase{20481, "1", "2", "1", "", 573, "SvrAddXYDataFromCSV数，曲线点个数非法"},
                      SettingCase{0, "1", " ", "1", "", 574, "SvrAddXYDataFromCSV函数，Y索引值非法"},
                      SettingCase{0, "1", "0", "1", "", 575, "SvrAddXYDataFromCSV函数，Y索引值转换失败"},
                      SettingCase{0, "1", "abc", "1", "", 575, "SvrAddXYDataFromCSV函数，Y索引值转换失败"},
                      SettingCase{0, "1", "2", "", "", 578, "SvrAddXYDataFromCSV函数，起始行号非法"},
                      SettingCase{0, "1", "2", "-3", "", 579, "SvrAddXYDataFromCSV函数，起始行号转换失败"},
                      SettingCase{0, "1", "2", "1", "-1", 580, "SvrAddXYDataFromCSV函数，X步进值转换失败"},
                      SettingCase{0, "", "2", "1", "0", 583, "SvrAddXYDataFromCSV函数，X变量非法"},
                      SettingCase{0, "0", "2", "1", "", 584, "SvrAddXYDataFromCSV函数，X变量转换失败"}));

TEST_F(CsvSource, CountReportHasItsOwnLogText)
{
    // The refused count logs a single line, whose text differs from the monitor text listed for
    // the count cases above.
    EXPECT_EQ(loadFile(m_rows, "1", "2", "1", "", 20481), 2);
    EXPECT_EQ(folvane_test::logLines(),
              (std::vector<LogLine>{{"SvrAddXYDataFromCSV", 1, "SvrAddXYDataFromCSV函数，曲线点个数非法"}}));
}

TEST_F(CsvSource, NumericSettingsMayNameVariables)
{
    // Integer variables stand in for the y column (3), start row (2) and step (5): rows 2 and 3
    // give y {200, 300}, x runs {0, 5}, and "unused" is never resolved because the step is
    // positive.
    standin::add_variable("ycol", standin::VariableType::integer, 3);
    standin::add_variable("first", standin::VariableType::integer, 2);
    standin::add_variable("xstep", standin::VariableType::integer, 5);
    ASSERT_EQ(loadFile(m_rows, "unused", "ycol", "first", "xstep"), 0);
    EXPECT_TRUE(stored(1, {0, 5}, {200, 300}));
    // A variable is read afresh at every load.
    const int xcol = standin::add_variable("xcol", standin::VariableType::integer, 1);
    ASSERT_EQ(loadFile(m_rows, "xcol", "ycol"), 0);
    EXPECT_TRUE(stored(1, {1, 2, 3}, {100, 200, 300}));
    // Changing xcol to 2 moves x onto column 2, {10, 20, 30}, with no new variable added.
    standin::set_variable(xcol, 2.0);
    ASSERT_EQ(loadFile(m_rows, "xcol", "ycol"), 0);
    EXPECT_TRUE(stored(1, {10, 20, 30}, {100, 200, 300}));
}

TEST_F(CsvSource, UnreadableVariableFailsWith571AndTheSettingsCode)
{
    // A real-typed variable cannot be read as an int: 571 is reported first, then the setting's
    // own code, 575 for the y column here and 579 for the start row below.
    standin::add_variable("realcol", standin::VariableType::real, 2.0);
    EXPECT_EQ(loadFile(m_rows, "1", "realcol"), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{571, "StringVariableToInt函数，字符串转int失败"},
                                         {575, "SvrAddXYDataFromCSV函数，Y索引值转换失败"}}));
    standin::clear_records();
    const int id = standin::add_variable("row", standin::VariableType::integer, 1);
    standin::inject_variable_failure(id, standin::VariableOp::get);
    EXPECT_EQ(loadFile(m_rows, "1", "2", "row"), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{571, "StringVariableToInt函数，字符串转int失败"},
                                         {579, "SvrAddXYDataFromCSV函数，起始行号转换失败"}}));
}

// A host whose split drops empty fields and trims blanks: every data line of
// a file or of a variable's text reaches that split, and each curve reads its
// columns among the fields it gives.
std::vector<std::string> trimmingSplit(const std::string &line, char separator)
{
    // Splits on separator, trims spaces and tabs, and drops fields that are empty once trimmed:
    // "4,,6,7" gives {"4", "6", "7"} and ",, -9 ,10,11e1" gives {"-9", "10", "11e1"}.
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;) {
        const size_t at = std::min(line.find(separator, begin), line.size());
        const size_t first = line.find_first_not_of(" \t", begin);
        const size_t last = line.find_last_not_of(" \t", at == 0 ? std::string::npos : at - 1);
        // first < at keeps the first non-blank within this field; a blank field pushes first past
        // the separator and is dropped.
        if (first < at && last != std::string::npos && last >= first)
            fields.push_back(line.substr(first, last - first + 1));
        // The last field ends at the line's end, where the clamped find stops, so an empty line
        // gives no fields.
        if (at == line.size())
            return fields;
        begin = at + 1;
    }
}

class CsvSourceTrimmingHost : public SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        // Each line the host splits is recorded before its trimmed fields are appended to out, so
        // a test can check which lines reached the split.
        standin::set_csv_splitter([this](const std::string &line, std::vector<std::string> &out, char separator) {
            m_splitLines.push_back(line);
            for (std::string &field : trimmingSplit(line, separator))
                out.push_back(std::move(field));
        });
    }

    // The values of `column` that the host's fields of each line give.
    static std::vector<float> expected(const std::vector<std::string> &lines, int column)
    {
        std::vector<float> values;
        // Columns are 1-based among the trimmed fields, and at() throws on a short line; each of
        // m_lines gives at least three fields, so columns 1 to 3 are safe.
        for (const std::string &line : lines)
            values.push_back(static_cast<float>(std::strtod(trimmingSplit(line, ',').at(column - 1).c_str(), nullptr)));
        return values;
    }

    // Empty and blank-padded fields make the host's column positions differ from the raw ones:
    // column 2 of "4,,6,7" is "6", not empty.
    const std::vector<std::string> m_lines{"4,,6,7",   ",16,17,18",      " 1.5 , 2 ,\t3,4",
                                           "5,6,,7,8", ",, -9 ,10,11e1", "0.1,,,0.2,0.3"};
    std::vector<std::string> m_splitLines;
};

TEST_F(CsvSourceTrimmingHost, EachCurveReadsTheHostsFields)
{
    std::string text;
    for (const std::string &line : m_lines)
        text += line + "\n";
    const std::string path = m_folder.write("trimmed.csv", QByteArray::fromStdString(text));
    standin::add_variable("table", standin::VariableType::text, text);
    const struct {
        int curve, x, y;
    } curves[] = {{1, 1, 2}, {2, 1, 3}, {3, 2, 3}};
    // Four passes: the same lines read from a file or from the text variable, each curve alone or
    // through one shared cache.
    for (const bool fromVariable : {false, true}) {
        for (const bool throughLoad : {false, true}) {
            SCOPED_TRACE(std::string(fromVariable ? "text" : "file") + (throughLoad ? ", one load" : ", alone"));
            XYPictureDomain::CsvFileCache files; // the readers of one load share one pass over the file
            // One entry per curve; its first three numbers match that curve's x column, y column
            // and start row.
            files.Expect({{1, 2, 1, 0, 0}, {1, 3, 1, 0, 0}, {2, 3, 1, 0, 0}});
            for (const auto &c : curves) {
                m_splitLines.clear();
                ASSERT_EQ(m_object.SvrAddXYDataFromCSV(c.curve, 0, std::to_string(c.x), std::to_string(c.y),
                                                       fromVariable ? "table" : path, fromVariable, "1", "",
                                                       throughLoad ? &files : nullptr),
                          0);
                EXPECT_TRUE(stored(c.curve, expected(m_lines, c.x), expected(m_lines, c.y))) << "curve " << c.curve;
                // Alone, every curve splits every line; through the cache, only curve 1's call is
                // checked to split them all.
                if (!throughLoad || c.curve == 1)
                    EXPECT_EQ(m_splitLines, m_lines);
            }
        }
    }
}

class CsvSourceText : public SourceTest {
protected:
    // Passing true makes the name either a string variable holding CSV text or the CSV text
    // itself; curve 2 by default.
    int loadText(const char *name, int curve = 2)
    {
        return m_object.SvrAddXYDataFromCSV(curve, 0, "1", "2", name, true, "1", "");
    }
};

TEST_F(CsvSourceText, TextOfAStringVariableLoads)
{
    standin::add_variable("table", standin::VariableType::text, "1,2\r\n3,4\r\n");
    // Blanks around the name still find the variable, and "\r\n" line ends give the two rows.
    ASSERT_EQ(loadText(" table "), 0);
    EXPECT_TRUE(stored(2, {1, 3}, {2, 4}));
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(CsvSourceText, TextThatNamesNoVariableIsReadItself)
{
    // "5,6" names no variable, so a 577 entry is reported and the string is read as one row.
    ASSERT_EQ(loadText("5,6"), 0);
    EXPECT_TRUE(stored(2, {5}, {6}));
    EXPECT_EQ(monitorEntries(), (Entries{{577, "SvrAddXYDataFromCSV函数，CSV表格变量失败"}}));
}

TEST_F(CsvSourceText, MissingOrUnreadableText)
{
    // An empty name gives 576, while a variable whose text is empty gives 581.
    EXPECT_EQ(loadText(""), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{576, "SvrAddXYDataFromCSV函数，CSV表格变量为空"}}));
    standin::clear_records();
    standin::add_variable("empty", standin::VariableType::text, "");
    EXPECT_EQ(loadText("empty"), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{581, "SvrAddXYDataFromCSV函数，读取CSV表格变量失败"}}));
    standin::clear_records();
    EXPECT_EQ(loadText("1,2,3"), 0);
    // Start row 5 lies past the single row of "1,2", giving 4, and the point from the previous
    // load stays stored.
    EXPECT_EQ(m_object.SvrAddXYDataFromCSV(2, 0, "1", "2", "1,2", true, "5", ""), 4);
    EXPECT_EQ(monitorEntries().back(),
              (std::pair<int, std::string>{581, "SvrAddXYDataFromCSV函数，读取CSV表格变量失败"}));
    EXPECT_TRUE(stored(2, {1}, {2}));
}

TEST_F(CsvSourceText, FilePathIsMissing)
{
    // A path of blanks gives 576 alone, with no 577 entry: the blank check comes before any
    // variable lookup.
    EXPECT_EQ(m_object.SvrAddXYDataFromCSV(1, 0, "1", "2", "   ", false, "1", ""), 2);
    EXPECT_EQ(monitorEntries(), (Entries{{576, "SvrAddXYDataFromCSV函数，文件路径非法"}}));
}

} // namespace
