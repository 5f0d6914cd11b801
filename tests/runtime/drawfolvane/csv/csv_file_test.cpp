// The CSV reader: start row, columns, row counts and limits, number parsing,
// and hostile input, read from a file and from text alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "csv/csv_file.h"
#include "csv/csv_number.h"
#include "csv/platform_calls.h"
#include "csv_shared_text.h"
#include "folvane_source_test_support.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::describe;
using folvane_test::mixedText;
using folvane_test::sameBits;
using folvane_test::HostTest;
using folvane_test::sameSeries;
using folvane_test::TempFolder;
using XYPictureDomain::CCsvFile;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CsvCase {
    const char *name;
    QByteArray text;
    int xColumn;
    int yColumn;
    int startRow;
    int rowCount;
    int xStep;
    int result;
    std::vector<float> x; // checked only for result 0
    std::vector<float> y;
};

void PrintTo(const CsvCase &c, std::ostream *os)
{
    *os << c.name;
}

enum class Source { file, text };

std::vector<CsvCase> csvCases()
{
    return {
        {"start row 1 uses the first line", "1,2\n3,4\n", 1, 2, 1, 0, 0, 0, {1, 3}, {2, 4}},
        {"start row 3 drops two lines of numbers", "1,1\n2,2\n3,3\n4,4", 1, 2, 3, 0, 0, 0, {3, 4}, {3, 4}},
        {"columns in any order", "1,2,3\n4,5,6\n", 3, 1, 1, 0, 0, 0, {3, 6}, {1, 4}},
        {"5 lines, start row 7", "1,1\n2,2\n3,3\n4,4\n5,5\n", 1, 2, 7, 0, 0, 4, {}, {}},
        {"empty file or text past start row", "\n", 1, 1, 2, 0, 0, 4, {}, {}},
        {"10 lines, count 20", folvane_test::numberedRows(10), 1, 2, 1, 20, 0, 2, {}, {}},
        {"10 lines, count 10",
         folvane_test::numberedRows(10),
         1,
         2,
         1,
         10,
         0,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"10 lines, count 4", folvane_test::numberedRows(10), 1, 2, 1, 4, 0, 0, {0, 1, 2, 3}, {0, 10, 20, 30}},
        {"count counts data lines after the start row",
         folvane_test::numberedRows(10),
         1,
         2,
         8,
         3,
         0,
         0,
         {7, 8, 9},
         {70, 80, 90}},
        {"a line with two fields for column 3", "1,2,3\n4,5\n", 2, 3, 1, 0, 0, 2, {}, {}},
        {"X column below 1", "1,2\n", 0, 2, 1, 0, 0, 2, {}, {}},
        {"Y column below 1 with a step", "1,2\n", 0, 0, 1, 0, 1, 2, {}, {}},
        {"step 5 generates X", "7\n8\n9\n", 9, 1, 1, 0, 5, 0, {0, 5, 10}, {7, 8, 9}},
        {"step ignores a short X column", "7,1\n", 5, 2, 1, 0, 1, 0, {0}, {1}},
        {"a short line after the start row fails the read", "1,2\nx\n3,4\n", 1, 2, 1, 0, 0, 2, {}, {}},
        {"a short line before the start row is dropped", "x\n3,4\n", 1, 2, 2, 0, 0, 0, {3}, {4}},
        {"blank line with two columns fails", "1,2\n\n3,4\n", 1, 2, 1, 0, 0, 2, {}, {}},
        {"blank line in column 1 is 0", "1\n\n3\n", 1, 1, 1, 0, 0, 0, {1, 0, 3}, {1, 0, 3}},
        {"CRLF line ends", "1,2\r\n3,4\r\n", 2, 1, 1, 0, 0, 0, {2, 4}, {1, 3}},
        {"CRLF blank line is one empty field", "1,2\r\n\r\n", 1, 2, 1, 0, 0, 2, {}, {}},
        {"a last line without its end", "1,2\n3,4", 1, 2, 1, 0, 0, 0, {1, 3}, {2, 4}},
        {"a lone CR ends a line", "1,2\r3,4\r", 1, 2, 1, 0, 0, 0, {1, 3}, {2, 4}},
        {"CR, CR LF and LF mixed", "1\r\r\n3\n\r5", 1, 1, 1, 0, 0, 0, {1, 0, 3, 0, 5}, {1, 0, 3, 0, 5}},
        {"only commas separate", "1;2\n", 1, 2, 1, 0, 0, 2, {}, {}},
        {"blanks around numbers", " 1 ,\t2 \n", 1, 2, 1, 0, 0, 0, {1}, {2}},
        {"a number followed by letters", "12abc,5kg\n", 1, 2, 1, 0, 0, 0, {12}, {5}},
        {"empty fields and words are 0", ",abc\n", 1, 2, 1, 0, 0, 0, {0}, {0}},
        {"C-number forms", "-1.5e2,0x10\n+.25,1e-1\n", 1, 2, 1, 0, 0, 0, {-150, 0.25f}, {16, 0.1f}},
        {"NaN and infinities",
         "nan,inf\n-INF,1e400\n-1e400,NAN(7)\n",
         1,
         2,
         1,
         0,
         0,
         0,
         {kNaN, -kInf, -kInf},
         {kInf, kInf, kNaN}},
        {"binary bytes",
         QByteArray("\x01\xff\xfe,\x80\x00z\n5\0"
                    "9,7\n",
                    14),
         1,
         2,
         1,
         0,
         0,
         0,
         {0, 5},
         {0, 7}},
        {"an invalid UTF-8 sequence before a number",
         "\xc3,\xe2\x82"
         "4\n",
         1,
         2,
         1,
         0,
         0,
         0,
         {0},
         {0}},
    };
}

// The table's cases read the file or the text its parameter names; the others
// take no parameter.
class CsvFile : public HostTest, public ::testing::WithParamInterface<std::tuple<CsvCase, Source>> {
protected:
    int read(CCsvFile &reader, const QByteArray &text)
    {
        if (std::get<1>(GetParam()) == Source::file)
            return reader.ReadFromFile(QString::fromStdString(m_folder.write("data.csv", text)));
        return reader.ReadFromCSVTable(QString::fromUtf8(text.constData(), text.size()));
    }

    TempFolder m_folder;
};

TEST_P(CsvFile, ResultAndValues)
{
    const CsvCase &c = std::get<0>(GetParam());
    CCsvFile reader(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
    ASSERT_EQ(read(reader, c.text), c.result);
    if (c.result == 0) {
        EXPECT_TRUE(sameSeries(reader.GetXValue(), c.x));
        EXPECT_TRUE(sameSeries(reader.GetYValue(), c.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvFile,
                         ::testing::Combine(::testing::ValuesIn(csvCases()),
                                            ::testing::Values(Source::file, Source::text)),
                         [](const auto &info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + (std::get<1>(info.param) == Source::file ? "_file" : "_text");
                         });

TEST_F(CsvFile, EmptyTextFailsAndEmptyFileHasTooFewLines)
{
    CCsvFile reader(1, 2, 1, 0, 0);
    EXPECT_EQ(reader.ReadFromCSVTable(QString()), 2);
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.write("empty.csv", ""))), 4);
}

TEST_F(CsvFile, FilesThatCannotBeOpenedGive3)
{
    CCsvFile reader(1, 2, 1, 0, 0);
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.path() + "/missing.csv")), 3);
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.path())), 3);
    EXPECT_EQ(reader.ReadFromFile(QString()), 3);
    // A NUL ends no name early: the name before it is an existing file.
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.write("a.csv", "1,2\n") + std::string("\0x", 2))), 3);
}

// Every data line reaches the host's SplitCsvStr once, quoted or not, and
// its fields are the host's: here it answers "1.5" and "2.5" for every line it
// gets, or one field only for a line starting with "short". The lines before
// the start row are dropped unsplit.
TEST_F(CsvFile, EveryDataLineIsSplitByTheHost)
{
    std::vector<std::string> split;
    qovi::standin::set_csv_splitter([&](const std::string &line, std::vector<std::string> &out, char separator) {
        split.push_back(line + " @" + separator);
        out.push_back("1.5");
        if (line.rfind("short", 0) != 0)
            out.push_back("2.5");
    });
    CCsvFile reader(1, 2, 2, 0, 0);
    EXPECT_EQ(reader.ReadFromCSVTable("0,0\n1,2\n\"3\",4\r\n5,6\n7,\"\""), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {1.5, 1.5, 1.5, 1.5}));
    EXPECT_TRUE(sameSeries(reader.GetYValue(), {2.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(split, (std::vector<std::string>{"1,2 @,", "\"3\",4 @,", "5,6 @,", "7,\"\" @,"}));

    split.clear();
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.write("quoted.csv", "short\n1,2\nshort,3\n1,2\n"))),
              2);
    EXPECT_EQ(split, (std::vector<std::string>{"1,2 @,", "short,3 @,"}));
}

TEST_F(CsvFile, MoreThan20480RowsStopAtTheLimit)
{
    const QByteArray rows = folvane_test::numberedRows(30000);
    for (int count : {0, 20480}) {
        SCOPED_TRACE(count);
        CCsvFile reader(1, 3, 1, count, 0);
        ASSERT_EQ(reader.ReadFromCSVTable(QString::fromUtf8(rows)), 0);
        ASSERT_EQ(reader.GetXValue().size(), 20480u);
        ASSERT_EQ(reader.GetYValue().size(), 20480u);
        EXPECT_EQ(reader.GetXValue().back(), 20479.0f);
        EXPECT_EQ(reader.GetYValue().back(), 2047900.0f);
    }
}

TEST_F(CsvFile, HugeDataLineIsRefusedInBoundedMemory)
{
    const QByteArray huge(3 << 20, '7');
    const std::string path = m_folder.write("huge.csv", "1,2\n" + huge + ",1\n3,4\n");
    CCsvFile reader(1, 2, 1, 0, 0);
    EXPECT_EQ(reader.ReadFromFile(QString::fromStdString(path)), 2);
    EXPECT_EQ(reader.ReadFromCSVTable(QString::fromLatin1("1,2\n" + huge + ",1\n")), 2);
    // One endless line without a line end.
    CCsvFile one(1, 1, 1, 0, 0);
    EXPECT_EQ(one.ReadFromFile(QString::fromStdString(m_folder.write("endless.csv", huge))), 2);
}

TEST_F(CsvFile, HugeLinesThatAreNotParsedAreSkipped)
{
    const QByteArray huge(3 << 20, ',');
    // Before the start row, and past the row count.
    const std::string path = m_folder.write("skip.csv", huge + "\n1,2\n3,4\n" + huge + "\n");
    CCsvFile reader(1, 2, 2, 2, 0);
    ASSERT_EQ(reader.ReadFromFile(QString::fromStdString(path)), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {1, 3}));
    EXPECT_TRUE(sameSeries(reader.GetYValue(), {2, 4}));
    // A huge line without a line end still counts as one line.
    const std::string last = m_folder.write("last.csv", "1,2\n" + huge);
    CCsvFile tooFew(1, 2, 3, 0, 0);
    EXPECT_EQ(tooFew.ReadFromFile(QString::fromStdString(last)), 4);
    CCsvFile enough(1, 2, 1, 1, 0);
    ASSERT_EQ(enough.ReadFromFile(QString::fromStdString(last)), 0);
    EXPECT_TRUE(sameSeries(enough.GetXValue(), {1}));
}

TEST_F(CsvFile, LinesAcrossChunkBoundaries)
{
    // Lines long enough that many of them straddle the reader's chunks.
    QByteArray text;
    std::vector<float> x;
    std::vector<float> y;
    for (int i = 0; i < 3000; ++i) {
        text += QByteArray(i % 97, ' ') + QByteArray::number(i) + ",\t" + QByteArray::number(i * 2) + "\r\n";
        x.push_back(static_cast<float>(i));
        y.push_back(static_cast<float>(i * 2));
    }
    CCsvFile reader(1, 2, 1, 0, 0);
    ASSERT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.write("long.csv", text))), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), x));
    EXPECT_TRUE(sameSeries(reader.GetYValue(), y));
}

TEST_F(CsvFile, ByteOrderMarksSelectTheEncoding)
{
    const QString text = QStringLiteral("1.5,2\n3,4\n");
    QByteArray utf16(QByteArray("\xff\xfe", 2));
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    for (const QByteArray &bytes : {QByteArray("\xef\xbb\xbf") + text.toUtf8(), utf16}) {
        CCsvFile reader(1, 2, 1, 0, 0);
        ASSERT_EQ(reader.ReadFromFile(QString::fromStdString(m_folder.write("bom.csv", bytes))), 0);
        EXPECT_TRUE(sameSeries(reader.GetXValue(), {1.5f, 3}));
        EXPECT_TRUE(sameSeries(reader.GetYValue(), {2, 4}));
    }
}

TEST_F(CsvFile, EachReadStartsEmptyAndClearAllEmpties)
{
    CCsvFile reader(1, 2, 1, 0, 0);
    ASSERT_EQ(reader.ReadFromCSVTable("1,2\n3,4"), 0);
    ASSERT_EQ(reader.ReadFromCSVTable("5,6"), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {5}));
    EXPECT_TRUE(sameSeries(reader.GetYValue(), {6}));
    reader.ClearAll();
    EXPECT_TRUE(reader.GetXValue().empty());
    EXPECT_TRUE(reader.GetYValue().empty());
}

#ifdef _WIN32
// Windows has its locales built in; German writes a comma decimal point.
#define FOLVANE_TEST_LOCPATH "the system"
bool useCommaDecimalLocale()
{
    return std::setlocale(LC_NUMERIC, "German") != nullptr;
}
#else
// A locale of nothing but a comma decimal point, built by the build
// (comma_locale.def) so that none needs to be installed and the emulated
// program needs no localedef of its own; LOCPATH points setlocale at it.
bool useCommaDecimalLocale()
{
    qputenv("LOCPATH", FOLVANE_TEST_LOCPATH);
    return std::setlocale(LC_NUMERIC, "comma") != nullptr;
}
#endif

TEST_F(CsvFile, NumbersIgnoreACommaDecimalLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!useCommaDecimalLocale()) {
        qunsetenv("LOCPATH");
        FAIL() << "the comma-decimal locale of " FOLVANE_TEST_LOCPATH " does not load";
    }
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0); // the locale is in force
    CCsvFile reader(1, 2, 1, 0, 0);
    const int result = reader.ReadFromCSVTable("1.5,2.25");
    const char hex[] = "0x1.8p1"; // read by strtod, not by the plain-decimal path
    const float hexValue = XYPictureDomain::CsvFieldNumber(hex);
    std::setlocale(LC_NUMERIC, saved.c_str());
    qunsetenv("LOCPATH");
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {1.5f}));
    EXPECT_TRUE(sameSeries(reader.GetYValue(), {2.25f}));
    EXPECT_EQ(hexValue, 3.0f);
}

// Curves on different columns of one file, parsed in one pass: each reader
// ends with what reading alone gives it, the same values and codes.
struct ReaderCase {
    int xColumn, yColumn, startRow, rowCount, xStep;
};

// Every Y column beside X; other start rows, counts, generated X, the X
// column read as Y, columns no line or not every line holds, and more rows
// than there are.
const ReaderCase kReaders[] = {
    {1, 2, 2, 0, 0},   {1, 3, 2, 0, 0},  {1, 4, 2, 0, 0},   {1, 5, 2, 0, 0},   {1, 6, 2, 0, 0},
    {1, 7, 2, 0, 0},   {1, 8, 2, 0, 0},  {1, 9, 2, 0, 0},   {1, 2, 1, 0, 0},   {1, 3, 1, 0, 0},
    {2, 2, 2, 0, 0},   {9, 3, 2, 0, 4},  {1, 9, 2, 0, 3},   {1, 2, 2, 30, 0},  {1, 3, 2, 30, 0},
    {3, 5, 50, 10, 0}, {1, 10, 2, 0, 0}, {1, 2, 2, 500, 0}, {1, 2, 500, 0, 0}, {0, 2, 2, 0, 0},
};

TEST_F(CsvFile, EveryReaderOfOnePassReadsWhatItReadsAlone)
{
    const QByteArray text = mixedText();
    std::vector<CCsvFile> together;
    for (const ReaderCase &c : kReaders)
        together.emplace_back(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
    std::vector<CCsvFile *> readers;
    for (CCsvFile &r : together)
        readers.push_back(&r);
    std::vector<int> codes;
    CCsvFile::ReadFromFileText(text, readers, codes);
    ASSERT_EQ(codes.size(), std::size(kReaders));

    std::vector<int> ownCodes;
    for (size_t i = 0; i < std::size(kReaders); ++i) {
        const ReaderCase &c = kReaders[i];
        SCOPED_TRACE(describe(c));
        CCsvFile alone(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        ownCodes.push_back(alone.ReadFromFileText(text));
        EXPECT_EQ(codes[i], ownCodes.back());
        EXPECT_TRUE(sameBits(together[i].GetXValue(), alone.GetXValue()));
        EXPECT_TRUE(sameBits(together[i].GetYValue(), alone.GetYValue()));
    }
    // The fixture reaches every outcome: read, bad data and too few lines.
    for (const int outcome :
         {XYPictureDomain::kCsvRead, XYPictureDomain::kCsvBadData, XYPictureDomain::kCsvTooFewLines})
        EXPECT_NE(std::find(ownCodes.begin(), ownCodes.end(), outcome), ownCodes.end()) << outcome;
    // A few values by hand: the last line's third column, the quoted line's
    // second and third (kept quotes make no number), and the columns the
    // short line lacks, which end their readers there.
    EXPECT_EQ(together[1].GetYValue().back(), 3099.0f);
    EXPECT_EQ(together[0].GetYValue()[40], 2041.0f);
    EXPECT_EQ(together[1].GetYValue()[40], 0.0f);
    EXPECT_EQ(together[2].GetYValue().size(), 46u);
    EXPECT_EQ(together[7].GetYValue().size(), 46u);
}

} // namespace
