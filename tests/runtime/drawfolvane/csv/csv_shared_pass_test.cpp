// Curves on different columns of one CSV file, parsed in one pass: each
// reader, and each curve of a load, ends with what reading alone gives it:
// the same values, codes, reports and log lines.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "csv/csv_file.h"
#include "csv/csv_file_cache.h"
#include "csv_file_cache_probe.h"
#include "folvane_source_test_support.h"

namespace {

using folvane_test::FileReads;
using folvane_test::HostTest;
using folvane_test::logLines;
using folvane_test::monitorEntries;
using folvane_test::TempFolder;
using XYPictureDomain::CCsvFile;
using XYPictureDomain::CsvFileCache;

// Plain 9-column rows, each column its own values, so that a reader given
// its neighbour's column reads other numbers.
QByteArray plainRows(int count, int first)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i) {
        text += QByteArray::number(i);
        for (int column = 2; column <= 9; ++column)
            text += ',' + QByteArray::number(column * 1000 + i) + '.' + QByteArray::number(column);
        text += '\n';
    }
    return text;
}

// Plain rows between lines whose fields the quick number reading declines
// or that some readers cannot read: a quoted field, a short line, blanks,
// hexadecimal, infinity and exponents, an empty field, a CRLF end, and a
// last line without its end.
QByteArray mixedText()
{
    return "time,a,b,c,d,e,f,g,h\n" + plainRows(40, 1) + "41,2041,\"3041\",4041,5041,6041,7041,8041,9041\n" +
           plainRows(5, 42) + "47,2047,3047\n" + plainRows(30, 48) +
           "78, 2078,0x1F,inf,-7e2,6078,,8078,9078\r\n" + plainRows(20, 79) + "99,2099,3099,4099,5099,6099,7099,8099,9099";
}

bool sameBits(const std::vector<float> &a, const std::vector<float> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

struct ReaderCase {
    int xColumn, yColumn, startRow, rowCount, xStep;
};

// Every Y column beside X; other start rows, counts, generated X, the X
// column read as Y, columns no line or not every line holds, and more rows
// than there are.
const ReaderCase kReaders[] = {
    {1, 2, 2, 0, 0}, {1, 3, 2, 0, 0}, {1, 4, 2, 0, 0}, {1, 5, 2, 0, 0}, {1, 6, 2, 0, 0},
    {1, 7, 2, 0, 0}, {1, 8, 2, 0, 0}, {1, 9, 2, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 1, 0, 0},
    {2, 2, 2, 0, 0}, {9, 3, 2, 0, 4}, {1, 9, 2, 0, 3}, {1, 2, 2, 30, 0}, {1, 3, 2, 30, 0},
    {3, 5, 50, 10, 0}, {1, 10, 2, 0, 0}, {1, 2, 2, 500, 0}, {1, 2, 500, 0, 0}, {0, 2, 2, 0, 0},
};

std::string describe(const ReaderCase &c)
{
    return "columns " + std::to_string(c.xColumn) + ", " + std::to_string(c.yColumn) + ", start " +
           std::to_string(c.startRow) + ", count " + std::to_string(c.rowCount) + ", step " + std::to_string(c.xStep);
}

TEST(CsvSharedPass, EveryReaderOfOnePassReadsWhatItReadsAlone)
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
    for (const int outcome : {XYPictureDomain::kCsvRead, XYPictureDomain::kCsvBadData, XYPictureDomain::kCsvTooFewLines})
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

// What one load of the curves left: its result, the reports and the stores.
struct LoadOutcome {
    int result;
    folvane_test::Entries reports;
    std::vector<folvane_test::LogLine> logs;
    std::vector<std::vector<float>> xs, ys;
};

class CsvSharedLoad : public folvane_test::SourceTest {
protected:
    // Curves 1 to 8 from the shared file, or another one, with the settings of `curves`.
    struct CurveSetting {
        const char *file;
        const char *xColumn, *yColumn, *startRow, *step;
        int count;
    };

    void configure(XYPictureDomain::Folvane &object, const std::vector<CurveSetting> &curves)
    {
        for (size_t k = 0; k < curves.size(); ++k) {
            XYPictureDomain::_CURVE_PROP &prop = object.m_curves[k];
            prop.m_bUse = 1;
            prop.m_nSourceType = 1;
            prop.m_csvTable.m_nCsvSource = 0;
            prop.m_nMaxRows = curves[k].count;
            prop.m_csvFile.m_strFilePath = m_files.at(curves[k].file);
            prop.m_csvFile.m_strXColumn = curves[k].xColumn;
            prop.m_csvFile.m_strYColumn = curves[k].yColumn;
            prop.m_csvFile.m_strStartLine = curves[k].startRow;
            prop.m_csvFile.m_strStep = curves[k].step;
        }
    }

    LoadOutcome outcome(XYPictureDomain::Folvane &object, int result)
    {
        LoadOutcome o{result, monitorEntries(), logLines(), {}, {}};
        for (int curve = 1; curve <= XYPictureDomain::kCurveCount; ++curve) {
            const auto found = object.m_mapCurveData.find(curve);
            o.xs.push_back(found == object.m_mapCurveData.end() ? std::vector<float>{} : found->second->GetXData());
            o.ys.push_back(found == object.m_mapCurveData.end() ? std::vector<float>{} : found->second->GetYData());
        }
        qovi::standin::clear_records();
        return o;
    }

    // Each curve read on its own, file by file, in curve order.
    LoadOutcome loadAlone(const std::vector<CurveSetting> &curves)
    {
        XYPictureDomain::Folvane object;
        configure(object, curves);
        int result = 0;
        for (int c = 1; c <= static_cast<int>(curves.size()); ++c) {
            const XYPictureDomain::_CURVE_PROP &p = object.m_curves[c - 1];
            const XYPictureDomain::_CSV_FILE &f = p.m_csvFile;
            result = object.SvrAddXYDataFromCSV(c, p.m_nMaxRows, f.m_strXColumn, f.m_strYColumn, f.m_strFilePath,
                                                false, f.m_strStartLine, f.m_strStep);
        }
        return outcome(object, result);
    }

    LoadOutcome loadTogether(const std::vector<CurveSetting> &curves)
    {
        XYPictureDomain::Folvane object;
        configure(object, curves);
        const int result = object.LoadCurveData(0);
        return outcome(object, result);
    }

    void expectSameLoads(const std::vector<CurveSetting> &curves)
    {
        qovi::standin::clear_records();
        const LoadOutcome alone = loadAlone(curves);
        const LoadOutcome together = loadTogether(curves);
        EXPECT_EQ(together.result, alone.result);
        EXPECT_EQ(together.reports, alone.reports);
        EXPECT_EQ(together.logs, alone.logs);
        for (size_t k = 0; k < alone.xs.size(); ++k) {
            SCOPED_TRACE("curve " + std::to_string(k + 1));
            EXPECT_TRUE(sameBits(together.xs[k], alone.xs[k]));
            EXPECT_TRUE(sameBits(together.ys[k], alone.ys[k]));
        }
    }

    std::map<std::string, std::string> m_files{
        {"shared", m_folder.write("shared.csv", mixedText())},
        {"other", m_folder.write("other.csv", plainRows(12, 1))},
    };
};

TEST_F(CsvSharedLoad, CurvesOnEveryColumnLoadAsEachAlone)
{
    expectSameLoads({
        {"shared", "1", "2", "2", "", 0},
        {"shared", "1", "3", "2", "", 0},
        {"shared", "1", "4", "2", "", 0}, // the short line: bad data, reported
        {"shared", "1", "5", "2", "", 0},
        {"shared", "1", "6", "2", "", 0},
        {"shared", "1", "7", "2", "", 0},
        {"shared", "1", "8", "2", "", 0},
        {"shared", "1", "9", "2", "", 0},
    });
}

TEST_F(CsvSharedLoad, MixedSettingsFilesAndFaultsLoadAsEachAlone)
{
    expectSameLoads({
        {"shared", "1", "9", "2", "", 30},
        {"shared", "1", "abc", "2", "", 0}, // no Y column: reported, nothing read
        {"other", "1", "3", "1", "", 0},
        {"shared", "1", "9", "2", "", 30},  // equal settings
        {"shared", "1", "3", "2", "2", 0},  // generated X
        {"shared", "2", "12", "2", "", 0},  // a column no line holds
        {"shared", "1", "2", "1", "", 0},   // the header as a data line
        {"shared", "1", "2", "900", "", 0}, // too few lines
    });
}

// Readers that a load expected but that never ask, and readers it did not
// expect, get what they read alone from one read of the file.
class CsvExpectedReaders : public HostTest {};

TEST_F(CsvExpectedReaders, AreGuessesOnly)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.write("rows.csv", mixedText()));
    CsvFileCache cache;
    cache.Expect({{1, 3, 2, 0, 0}, {1, 4, 2, 0, 0}, {1, 9, 7, 5, 0}});
    for (const ReaderCase &c : {ReaderCase{1, 2, 2, 0, 0}, ReaderCase{1, 4, 2, 0, 0}, ReaderCase{2, 8, 2, 0, 3}}) {
        SCOPED_TRACE(describe(c));
        CCsvFile cached(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        CCsvFile alone(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        EXPECT_EQ(cache.Read(path, cached), alone.ReadFromFile(path));
        EXPECT_TRUE(sameBits(cached.GetXValue(), alone.GetXValue()));
        EXPECT_TRUE(sameBits(cached.GetYValue(), alone.GetYValue()));
    }
    EXPECT_EQ(FileReads(cache), 1);
}

// A result handed over to the one reader expected to ask for it, parsed for
// it or along with another, is read again for a reader that asks after all.
TEST_F(CsvExpectedReaders, AskingAgainAfterAHandOverReadsTheSame)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.write("rows.csv", mixedText()));
    CsvFileCache cache;
    cache.Expect({{1, 3, 2, 0, 0}, {1, 5, 2, 30, 0}});
    for (const ReaderCase &c : {ReaderCase{1, 3, 2, 0, 0}, ReaderCase{1, 5, 2, 30, 0}}) {
        CCsvFile alone(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        const int code = alone.ReadFromFile(path);
        ASSERT_FALSE(alone.GetYValue().empty());
        for (int ask = 1; ask <= 3; ++ask) {
            SCOPED_TRACE(describe(c) + ", ask " + std::to_string(ask));
            CCsvFile cached(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
            EXPECT_EQ(cache.Read(path, cached), code);
            EXPECT_TRUE(sameBits(cached.GetXValue(), alone.GetXValue()));
            EXPECT_TRUE(sameBits(cached.GetYValue(), alone.GetYValue()));
        }
    }
    EXPECT_EQ(FileReads(cache), 1);
}

} // namespace
