// What the data sources share: the variable-or-number rule, which curves a
// load reaches, and the store operations (store, clear, range filter).
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "csv_shared_text.h"
#include "folvane_source_test_support.h"

namespace {

using folvane_test::Entries;
using folvane_test::logLines;
using folvane_test::mixedText;
using folvane_test::monitorEntries;
using folvane_test::plainRows;
using folvane_test::sameBits;
using folvane_test::SourceTest;
using XYPictureDomain::Folvane;
namespace standin = qovi::standin;

// Tests the pieces the curve sources share: StringVariableToInt's rule for reading a setting as a
// variable or a number, LoadCurveData's choice of which curves to load and what it returns, and
// the store operations StoreCurveData, FilterOutPoints and ClearData. Loads go through the host
// standin, and the checks use the monitor reports it records. The last fixture builds two fresh
// Folvane objects from the same settings, loads one curve by curve and the other in a single pass,
// and requires identical results, reports, log lines and stored series bit for bit. That makes the
// per-curve call the reference for the combined CSV load.
const Entries k571{{571, "StringVariableToInt函数，字符串转int失败"}};

using FolvaneSources = SourceTest;

TEST_F(FolvaneSources, NumericSettingsAreVariablesOrNumbers)
{
    standin::add_variable("five", standin::VariableType::integer, 5);
    standin::add_variable("on", standin::VariableType::on_off, 1);
    standin::add_variable("real", standin::VariableType::real, 2.5);
    standin::add_variable("text", standin::VariableType::text, "7");
    const int refusing = standin::add_variable("refusing", standin::VariableType::integer, 3);
    standin::inject_variable_failure(refusing, standin::VariableOp::get);
    const struct {
        const char *text;
        int result;
        // Value starts at -99 in each case, so -99 afterwards means the output was not written.
        int value; // -99: left as it was
        bool reported;
    } cases[] = {
        {"5", 0, 5, false},
        {"-12", 0, -12, false},
        {"12abc", 0, 12, false},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"99999999999", 0, INT_MAX, false},
        {"-99999999999", 0, INT_MIN, false},
        {"five", 0, 5, false},
        {"on", 0, 1, false},
        {"real", 2, -99, true},
        {"text", 2, -99, true},
        {"refusing", 2, -99, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        standin::clear_records();
        int value = -99;
        EXPECT_EQ(m_object.StringVariableToInt(c.text, value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(monitorEntries(), c.reported ? k571 : Entries{});
    }
}

class LoadCurveData : public SourceTest {
protected:
    // Curve c: an XY string source of the points (c, 10 c), (c + 1, 10 c + 1).
    void useStrings(int c, int use = 1)
    {
        // Source type 2 is the XY string source, whose text alternates X and Y values.
        XYPictureDomain::_CURVE_PROP &prop = m_object.m_curves[c - 1];
        prop.m_bUse = use;
        prop.m_nSourceType = 2;
        prop.m_csvString.m_strXYValue = Kv::utils::String::format("%d,%d,%d,%d", c, 10 * c, c + 1, 10 * c + 1);
    }
};

TEST_F(LoadCurveData, AllCurvesLoadOnlyThoseInUseExactly1)
{
    useStrings(1);
    useStrings(2, 0);
    // m_bUse 2 is treated like 0 by the load, which takes only curves whose flag is exactly 1.
    useStrings(3, 2);
    useStrings(8);
    ASSERT_EQ(m_object.LoadCurveData(0), 0);
    EXPECT_TRUE(stored(1, {1, 2}, {10, 11}));
    EXPECT_TRUE(stored(8, {8, 9}, {80, 81}));
    EXPECT_EQ(store(2), nullptr);
    EXPECT_EQ(store(3), nullptr);
    EXPECT_EQ(m_object.m_mapCurveData.size(), 2u);
}

TEST_F(LoadCurveData, OneCurveLoadsOnlyThatCurve)
{
    useStrings(1);
    useStrings(5);
    ASSERT_EQ(m_object.LoadCurveData(5), 0);
    EXPECT_EQ(store(1), nullptr);
    EXPECT_TRUE(stored(5, {5, 6}, {50, 51}));
    // Curve numbers outside 1..8, such as 9 and -1, return 0 and load nothing.
    EXPECT_EQ(m_object.LoadCurveData(9), 0);
    EXPECT_EQ(m_object.LoadCurveData(-1), 0);
    EXPECT_EQ(m_object.m_mapCurveData.size(), 1u);
}

TEST_F(LoadCurveData, SkippedCurveKeepsItsData)
{
    useStrings(2);
    ASSERT_EQ(m_object.LoadCurveData(0), 0);
    useStrings(2, 0);
    m_object.m_curves[1].m_csvString.m_strXYValue = "100,200,300,400";
    ASSERT_EQ(m_object.LoadCurveData(0), 0);
    // A curve taken out of use is skipped by the load, so its earlier store survives even though
    // its text changed.
    EXPECT_TRUE(stored(2, {2, 3}, {20, 21}));
}

TEST_F(LoadCurveData, ResultIsThatOfTheLastCurveLoaded)
{
    useStrings(1);
    useStrings(4);
    m_object.m_curves[3].m_nSourceType = 3; // no such source
    // Source type 3 is unknown, so curve 4 gives 2. Curve 1 was already loaded and keeps its
    // store.
    EXPECT_EQ(m_object.LoadCurveData(0), 2);
    EXPECT_TRUE(stored(1, {1, 2}, {10, 11}));
    EXPECT_EQ(store(4), nullptr);
    // A single value is not a whole X,Y pair, so curve 1's new text does not replace its store.
    // The overall result is still 0 because the last curve loaded, curve 4, succeeded.
    m_object.m_curves[0].m_csvString.m_strXYValue = "1";
    m_object.m_curves[3].m_nSourceType = 2;
    EXPECT_EQ(m_object.LoadCurveData(0), 0);
    EXPECT_TRUE(stored(1, {1, 2}, {10, 11}));
    EXPECT_TRUE(stored(4, {4, 5}, {40, 41}));
}

TEST_F(LoadCurveData, EachSourceKindReadsItsOwnSettings)
{
    const std::string file = m_folder.write("c.csv", "1,2\n3,4\n");
    standin::add_variable("table", standin::VariableType::text, "5,6\n");
    standin::define_group("g", {{"y", QOVI_VT_DOUBLE}});
    standin::add_history_record("g", QDateTime::fromString("2026-1-1 00:00:00", "yyyy-M-d hh:mm:ss").toSecsSinceEpoch(),
                                {9.0});
    for (int c : {1, 2, 3})
        m_object.m_curves[c - 1].m_bUse = 1;
    XYPictureDomain::_CURVE_PROP &fromFile = m_object.m_curves[0];
    fromFile.m_nSourceType = 1;
    // The stored points show that curve 1 takes X from column 2 and Y from column 1 of the file,
    // starting at row 1.
    fromFile.m_csvFile = {file.c_str(), "1", "2", "", "1"};
    fromFile.m_csvTable.m_strVariable = "table"; // not used: the CSV kind is a file
    XYPictureDomain::_CURVE_PROP &fromTable = m_object.m_curves[1];
    fromTable.m_nSourceType = 1;
    fromTable.m_csvFile.m_strFilePath = file.c_str(); // not used: the CSV kind is a table
    // Leading 1 makes the table variable the CSV source. Its text "5,6" gives the single point (5,
    // 6).
    fromTable.m_csvTable = {1, "table", "1", "1", "", "2"};
    XYPictureDomain::_CURVE_PROP &fromHistory = m_object.m_curves[2];
    fromHistory.m_nSourceType = 0;
    fromHistory.m_group = {"g", "", "3", "y", "2026-1-1 00:00:00", "-1"};
    ASSERT_EQ(m_object.LoadCurveData(0), 0);
    EXPECT_TRUE(stored(1, {2, 4}, {1, 3}));
    EXPECT_TRUE(stored(2, {5}, {6}));
    // One history record with an empty X and a step gives one point whose generated X is 0.
    EXPECT_TRUE(stored(3, {0}, {9}));
}

// Eight curves naming one file during one load: the host's splitter, which
// sees each parse of every data line, rewrites the file at its first call.
// Curve 1 keeps the first text, parsed once for each start row the load
// expects; curve 2 finds the file changed and reads it again; curves 3 to 6
// share that read, and 7 and 8, which start past the first line, take their
// own rows of it. The next load reads the file as it is then.
TEST_F(LoadCurveData, CurvesNamingOneFileReadItOncePerLoad)
{
    const std::string file = m_folder.write("one.csv", "\"1\",10\n2,20\n");
    std::vector<std::string> parsed;
    // Strips quotes from the first field only and splits at the first comma. On its first call it
    // rewrites the file with three new rows.
    standin::set_csv_splitter([&](const std::string &line, std::vector<std::string> &out, char) {
        parsed.push_back(line);
        const size_t comma = line.find(',');
        std::string first = line.substr(0, comma);
        first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
        out = {first, line.substr(comma + 1)};
        if (parsed.size() == 1)
            m_folder.write("one.csv", "\"5\",50\n6,60\n7,70\n");
    });
    for (int c = 1; c <= XYPictureDomain::kCurveCount; ++c) {
        XYPictureDomain::_CURVE_PROP &prop = m_object.m_curves[c - 1];
        prop.m_bUse = 1;
        prop.m_nSourceType = 1;
        // Curves 1 to 6 start at row 1 and curves 7 and 8 at row 2, all with X in column 1 and Y
        // in column 2.
        prop.m_csvFile = {file.c_str(), c <= 6 ? "1" : "2", "1", "", "2"};
    }
    ASSERT_EQ(m_object.LoadCurveData(0), 0);
    EXPECT_TRUE(stored(1, {1, 2}, {10, 20}));
    for (int c = 2; c <= 6; ++c)
        EXPECT_TRUE(stored(c, {5, 6, 7}, {50, 60, 70})) << c;
    EXPECT_TRUE(stored(7, {6, 7}, {60, 70}));
    EXPECT_TRUE(stored(8, {6, 7}, {60, 70}));
    // "2,20" appears twice because curve 1's text is parsed once for each start row the load
    // expects, before the changed file is read again.
    EXPECT_EQ(parsed,
              (std::vector<std::string>{"\"1\",10", "2,20", "2,20", "\"5\",50", "6,60", "7,70", "6,60", "7,70"}));

    m_folder.write("one.csv", "\"9\",90\n");
    // The new file has one line, so row 2 is past the end for curves 7 and 8, and curve 8, the
    // last one loaded, sets the result to 4.
    EXPECT_EQ(m_object.LoadCurveData(0), 4); // curve 8's start row is past the end
    EXPECT_TRUE(stored(1, {9}, {90}));
    EXPECT_TRUE(stored(6, {9}, {90}));
    EXPECT_TRUE(stored(7, {6, 7}, {60, 70})); // kept
    // Only one new parse is recorded, so each curve starting at row 1 takes the same read of the
    // new file.
    EXPECT_EQ(parsed.size(), 9u);
}

TEST_F(FolvaneSources, StoreCurveDataRefusesEmptyOrUnequalSeries)
{
    m_object.m_curves[0].m_bUse = 1;
    // Empty series, unequal lengths and curve numbers 0 and 9 are each refused without creating a
    // store.
    m_object.StoreCurveData(1, {}, {}, false, 0);
    m_object.StoreCurveData(1, {1, 2}, {1}, false, 0);
    m_object.StoreCurveData(1, {1}, {}, false, 0);
    m_object.StoreCurveData(0, {1}, {1}, false, 0);
    m_object.StoreCurveData(9, {1}, {1}, false, 0);
    EXPECT_TRUE(m_object.m_mapCurveData.empty());
    m_object.StoreCurveData(1, {1, 2}, {3, 4}, false, 0);
    XYPictureDomain::CPicDataManger *first = store(1);
    m_object.StoreCurveData(1, {5}, {6}, true, 3);
    // Storing again reuses the existing store object and replaces its points rather than adding to
    // them.
    EXPECT_EQ(store(1), first);
    EXPECT_EQ(first->GetCurveIndex(), 1);
    EXPECT_TRUE(stored(1, {5}, {6}));
}

// Curve 1 sees Y 0..10, curve 2 Y 100..200; both X 0..10.
class FilterOutPoints : public SourceTest {
protected:
    // The X range 0..10 and per-curve Y ranges are set before any store, since StoreCurveData
    // already selects points when it stores them.
    void SetUp() override
    {
        SourceTest::SetUp();
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 10;
        m_object.m_fCurveYMin = {0, 100, 0, 0, 0, 0, 0, 0};
        m_object.m_fCurveYMax = {10, 200, 0, 0, 0, 0, 0, 0};
        m_object.m_curves[0].m_bUse = 1;
        m_object.m_curves[1].m_bUse = 1;
    }
};

TEST_F(FilterOutPoints, AllCurvesUseTheirOwnYRange)
{
    m_object.StoreCurveData(1, {1, 2, 3}, {5, 5, 5}, false, 0);
    m_object.StoreCurveData(2, {1, 2, 3}, {150, 150, 150}, false, 0);
    EXPECT_EQ(store(1)->GetSelectedCount(), 3u);
    EXPECT_EQ(store(2)->GetSelectedCount(), 3u);
    // Raising curve 2's minimum to 160 puts Y 150 below its range, so a refilter selects none of
    // its points.
    m_object.m_fCurveYMin[1] = 160;
    m_object.FilterOutPoints(0);
    EXPECT_EQ(store(1)->GetSelectedCount(), 3u);
    EXPECT_EQ(store(2)->GetSelectedCount(), 0u);
}

TEST_F(FilterOutPoints, OneCurveOrNoneAndOnlyCurvesInUse)
{
    m_object.StoreCurveData(1, {1, 2}, {5, 5}, false, 0);
    m_object.StoreCurveData(2, {1, 2}, {150, 150}, false, 0);
    m_object.m_fXMin = 5;
    // Curve 9 is out of range, so nothing is refiltered even though X min has moved to 5.
    m_object.FilterOutPoints(9);
    EXPECT_EQ(store(1)->GetSelectedCount(), 2u);
    EXPECT_EQ(store(2)->GetSelectedCount(), 2u);
    // Only curve 2 is refiltered: its X values 1 and 2 now fall below 5, while curve 1 keeps the
    // selection made at store time.
    m_object.FilterOutPoints(2);
    EXPECT_EQ(store(1)->GetSelectedCount(), 2u);
    EXPECT_EQ(store(2)->GetSelectedCount(), 0u);
    m_object.m_curves[0].m_bUse = 0;
    // Curve 1 is out of use and is skipped, so its stale count of 2 stands.
    m_object.FilterOutPoints(0);
    EXPECT_EQ(store(1)->GetSelectedCount(), 2u);
}

TEST_F(FolvaneSources, ClearData)
{
    for (int c : {1, 3, 5})
        m_object.StoreCurveData(c, {1}, {1}, false, 0);
    EXPECT_EQ(m_object.ClearData(3), 0);
    EXPECT_EQ(store(3), nullptr);
    // Clearing a curve with no store is not an error and still returns 0.
    EXPECT_EQ(m_object.ClearData(3), 0);
    EXPECT_EQ(m_object.m_mapCurveData.size(), 2u);
    EXPECT_TRUE(monitorEntries().empty());
    for (int bad : {9, -1}) {
        standin::clear_records();
        // Numbers outside 0..8 give 1 and report 585, and leave the other stores alone.
        EXPECT_EQ(m_object.ClearData(bad), 1);
        EXPECT_EQ(monitorEntries(), (Entries{{585, "ClearData函数，曲线索引非法"}}));
    }
    EXPECT_EQ(m_object.m_mapCurveData.size(), 2u);
    // Curve 0 clears every store, and does so again on an empty map without error.
    EXPECT_EQ(m_object.ClearData(0), 0);
    EXPECT_TRUE(m_object.m_mapCurveData.empty());
    EXPECT_EQ(m_object.ClearData(0), 0);
}

TEST_F(FolvaneSources, OutputFlagAndStepKind)
{
    EXPECT_EQ(m_object.calcOutputFlag(), 0);
    m_object.m_curves[6].m_nOutputYId = 0;
    EXPECT_EQ(m_object.calcOutputFlag(), 0);
    m_object.m_curves[6].m_bUse = 2;
    // The flag becomes 1 only once curve 7 has both m_nOutputYId 0 and m_bUse 2.
    EXPECT_EQ(m_object.calcOutputFlag(), 1);
    // The step kind follows the sign of the step: negative −1, zero 0, positive 1.
    EXPECT_EQ(Folvane::getCurveTypeByFuncXStep(-3), -1);
    EXPECT_EQ(Folvane::getCurveTypeByFuncXStep(0), 0);
    EXPECT_EQ(Folvane::getCurveTypeByFuncXStep(7), 1);
}

// Curves on different columns of one CSV file, loaded together, each end
// with what loading alone gives them: the same values, codes, reports and
// log lines.
// What one load of the curves left: its result, the reports and the stores.
struct LoadOutcome {
    int result;
    folvane_test::Entries reports;
    std::vector<folvane_test::LogLine> logs;
    std::vector<std::vector<float>> xs, ys;
};

class LoadCurveDataOnePass : public folvane_test::SourceTest {
protected:
    // Curves 1 to 8 from the shared file, or another one, with the settings of `curves`.
    struct CurveSetting {
        const char *file;
        const char *xColumn, *yColumn, *startRow, *step;
        int count;
    };

    // m_nCsvSource 0 selects the file kind, and m_nMaxRows carries the count. Curves past the
    // list's size keep the object's defaults.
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
        // Takes the reports and logs before clearing the records, so the second load starts with
        // empty lists. A curve with no store is recorded as two empty series.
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
        // A fresh object for each run, so neither load sees stores left by the other.
        XYPictureDomain::Folvane object;
        configure(object, curves);
        int result = 0;
        for (int c = 1; c <= static_cast<int>(curves.size()); ++c) {
            const XYPictureDomain::_CURVE_PROP &p = object.m_curves[c - 1];
            const XYPictureDomain::_CSV_FILE &f = p.m_csvFile;
            // Calls the per-curve loader in curve order. The result kept is the last curve's,
            // matching LoadCurveData's rule of returning the last curve loaded.
            result = object.SvrAddXYDataFromCSV(c, p.m_nMaxRows, f.m_strXColumn, f.m_strYColumn, f.m_strFilePath, false,
                                                f.m_strStartLine, f.m_strStep);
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
        // Clears what the fixture's construction recorded, so alone.reports holds only the first
        // load's reports.
        qovi::standin::clear_records();
        const LoadOutcome alone = loadAlone(curves);
        const LoadOutcome together = loadTogether(curves);
        EXPECT_EQ(together.result, alone.result);
        EXPECT_EQ(together.reports, alone.reports);
        EXPECT_EQ(together.logs, alone.logs);
        for (size_t k = 0; k < alone.xs.size(); ++k) {
            SCOPED_TRACE("curve " + std::to_string(k + 1));
            // Compared with sameBits rather than float equality.
            EXPECT_TRUE(sameBits(together.xs[k], alone.xs[k]));
            EXPECT_TRUE(sameBits(together.ys[k], alone.ys[k]));
        }
    }

    // Initialized after the SourceTest base is constructed, so m_folder exists when these files
    // are written.
    std::map<std::string, std::string> m_files{
        {"shared", m_folder.write("shared.csv", mixedText())},
        {"other", m_folder.write("other.csv", plainRows(12, 1))},
    };
};

TEST_F(LoadCurveDataOnePass, CurvesOnEveryColumnLoadAsEachAlone)
{
    // All eight curves share X column 1 and start row 2, each with its own Y column from 2 to 9.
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

TEST_F(LoadCurveDataOnePass, MixedSettingsFilesAndFaultsLoadAsEachAlone)
{
    expectSameLoads({
        {"shared", "1", "9", "2", "", 30},
        {"shared", "1", "abc", "2", "", 0}, // no Y column: reported, nothing read
        {"other", "1", "3", "1", "", 0},
        {"shared", "1", "9", "2", "", 30}, // equal settings
        {"shared", "1", "3", "2", "2", 0}, // generated X
        {"shared", "2", "12", "2", "", 0}, // a column no line holds
        {"shared", "1", "2", "1", "", 0}, // the header as a data line
        {"shared", "1", "2", "900", "", 0}, // too few lines
    });
}

} // namespace
