// The host's run-and-draw codes on a free-curve object: initialisation
// (loading, emptying unused records, the output switch), the visibility
// program, touches writing curve values, and codes it does not serve.
#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "folvane_source_test_support.h"
#include "folvane_new_fields.h"
#include "store/curve_store.h"
#include "store/pic_types.h"

namespace {

using folvane_test::Entries;
using folvane_test::FolvaneFields;
using folvane_test::FolvaneStreamWriter;
using folvane_test::monitorEntries;
using folvane_test::SourceTest;
using XYPictureDomain::_CURVE_PROP;
using XYPictureDomain::CPicDataManger;
using XYPictureDomain::Folvane;
using XYPictureDomain::GRID_RECT;
namespace standin = qovi::standin;

// The event codes passed to RunAndDrawObj: initialise -2, the visibility program 0, press 22222
// and move 66666. Codes next to these are shown below to do nothing.
constexpr int kInitialise = -2;
constexpr int kVisibility = 0;
constexpr int kPress = 22222;
constexpr int kMove = 66666;

// One write as "function id value".
std::vector<std::string> writes()
{
    // Each write is flattened into one string so a whole sequence, including its order, can be
    // compared with a single EXPECT_EQ.
    std::vector<std::string> out;
    for (const auto &w : standin::variable_writes())
        out.push_back(w.function + " " + std::to_string(w.id) + " " + w.value);
    return out;
}

// A real write as the host records it: the shortest "%g" form from 15 digits on that reads back.
std::string floatWrite(int id, double value)
{
    char text[64];
    // Tries 15, 16 and then 17 significant digits and keeps the first text that strtod reads back
    // exactly. If none round-trips, the 17-digit text stays. For example, 100 gives "100" at 15
    // digits, while a float widened to double, such as 99.9368421f, may need 16 or 17.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return "Rtdb_SvrSetFloat " + std::to_string(id) + " " + text;
}

// Curve 1 reads a CSV file of the test folder.
void useCsvFile(_CURVE_PROP &curve, const std::string &path, const char *xColumn = "1", const char *yColumn = "2")
{
    // Source type 1 is the CSV file. Start line "1" reads from the first line, and columns count
    // from 1. For example, columns 1 and 3 of rows.csv give X 0, 1, 2 and Y 100, 200, 300.
    curve.m_bUse = 1;
    curve.m_nSourceType = 1;
    curve.m_csvFile.m_strFilePath = path;
    curve.m_csvFile.m_strStartLine = "1";
    curve.m_csvFile.m_strXColumn = xColumn;
    curve.m_csvFile.m_strYColumn = yColumn;
}

// Every source setting given a value, so emptying shows.
void fillSources(_CURVE_PROP &curve)
{
    // Every text is non-empty, and both numbers are 1. After initialisation, each field that was
    // emptied shows as "" or a reset value in sourceTexts.
    curve.m_group = {"group", "gx", "1", "gy", "2024-1-1 00:00:00", "2024-1-2 00:00:00"};
    curve.m_csvFile = {"file.csv", "2", "1", "3", "2"};
    curve.m_csvTable.m_nCsvSource = 1;
    curve.m_csvTable.m_strVariable = "table";
    curve.m_csvTable.m_strStartLine = "2";
    curve.m_csvTable.m_strXColumn = "1";
    curve.m_csvTable.m_strStep = "4";
    curve.m_csvTable.m_strYColumn = "2";
    curve.m_csvString.m_bXYSeparate = 1;
    curve.m_csvString.m_strXYValue = "xy";
    curve.m_csvString.m_strXValue = "xs";
    curve.m_csvString.m_strStep = "5";
    curve.m_csvString.m_strYValue = "ys";
}

// All source texts in record order, with the two kinds as numbers.
std::vector<std::string> sourceTexts(const _CURVE_PROP &c)
{
    // Returns 22 entries: six for the group, five for the file, six for the table (its source
    // number first), and five for the string (its separate flag first). kFilled, kEmptied and
    // kStepsEmptied follow this order.
    const auto &g = c.m_group;
    const auto &f = c.m_csvFile;
    const auto &t = c.m_csvTable;
    const auto &s = c.m_csvString;
    return {g.m_strGroup.str(),    g.m_strXValue.str(),    g.m_strStep.str(),
            g.m_strYValue.str(),   g.m_strStartTime.str(), g.m_strEndTime.str(),
            f.m_strFilePath.str(), f.m_strStartLine.str(), f.m_strXColumn.str(),
            f.m_strStep.str(),     f.m_strYColumn.str(),   std::to_string(t.m_nCsvSource),
            t.m_strVariable.str(), t.m_strStartLine.str(), t.m_strXColumn.str(),
            t.m_strStep.str(),     t.m_strYColumn.str(),   std::to_string(s.m_bXYSeparate),
            s.m_strXYValue.str(),  s.m_strXValue.str(),    s.m_strStep.str(),
            s.m_strYValue.str()};
}

const std::vector<std::string> kFilled{"group",
                                       "gx",
                                       "1",
                                       "gy",
                                       "2024-1-1 00:00:00",
                                       "2024-1-2 00:00:00",
                                       "file.csv",
                                       "2",
                                       "1",
                                       "3",
                                       "2",
                                       "1",
                                       "table",
                                       "2",
                                       "1",
                                       "4",
                                       "2",
                                       "1",
                                       "xy",
                                       "xs",
                                       "5",
                                       "ys"};
// Emptying clears every text except the group's end time, which becomes "-1". The table source and
// the separate flag both become 0.
const std::vector<std::string> kEmptied{"",  "", "", "", "", "-1", "",  "", "", "", "",
                                        "0", "", "", "", "", "",   "0", "", "", "", ""};
// The same as kFilled except the four step texts, at positions 3, 10, 16 and 21, which are empty.
const std::vector<std::string> kStepsEmptied{"group",
                                             "gx",
                                             "",
                                             "gy",
                                             "2024-1-1 00:00:00",
                                             "2024-1-2 00:00:00",
                                             "file.csv",
                                             "2",
                                             "1",
                                             "",
                                             "2",
                                             "1",
                                             "table",
                                             "2",
                                             "1",
                                             "",
                                             "2",
                                             "1",
                                             "xy",
                                             "xs",
                                             "",
                                             "ys"};

// --- initialisation ----------------------------------------------------------

class RunInitialise : public SourceTest {
protected:
    // Three rows of three columns, written into the test folder. m_rows holds the path that write
    // returns, and the tests use it as a full path.
    std::string m_rows = m_folder.write("rows.csv", "0,10,100\n1,20,200\n2,30,300\n");
};

TEST_F(RunInitialise, CsvFileInTheAllowedFolderFillsTheStore)
{
    // Curve index 0 is curve 1, and the store map is keyed by curve number, so the data lands
    // under key 1.
    useCsvFile(m_object.m_curves[0], "rows.csv", "1", "3");
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(stored(1, {0, 1, 2}, {100, 200, 300}));
    // Exactly one store exists, because only curves in use get one.
    EXPECT_EQ(m_object.m_mapCurveData.size(), 1u);
    // The path names no string variable: it is used as it is, after a report.
    EXPECT_EQ(monitorEntries(), (Entries{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"}}));
}

TEST_F(RunInitialise, EveryCurveInUseIsLoaded)
{
    // Indices 0 and 5 are curves 1 and 6. Curve 6 reads columns 2 and 3, so its X values are the
    // middle column.
    useCsvFile(m_object.m_curves[0], m_rows, "1", "2");
    useCsvFile(m_object.m_curves[5], m_rows, "2", "3");
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(stored(1, {0, 1, 2}, {10, 20, 30}));
    EXPECT_TRUE(stored(6, {10, 20, 30}, {100, 200, 300}));
}

// A file outside the allowed folders fails the whole initialisation, which answers 0. No store is
// kept, and reports 577 and 581 are made in that order.
TEST_F(RunInitialise, FileOutsideTheAllowedFoldersFailsTheInitialisation)
{
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.filePath("rows.csv").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(m_rows), QString::fromStdString(outside)));
    useCsvFile(m_object.m_curves[0], outside);
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 0);
    EXPECT_TRUE(m_object.m_mapCurveData.empty());
    EXPECT_EQ(monitorEntries(), (Entries{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"},
                                         {581, "SvrAddXYDataFromCSV函数，文件路径校验失败!"}}));
}

// With no curve in use there is nothing to load. The answer is still 1, and nothing is reported.
TEST_F(RunInitialise, NoCurveInUseLoadsNothingAndSucceeds)
{
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(m_object.m_mapCurveData.empty());
    EXPECT_TRUE(monitorEntries().empty());
}

// XY curves lose their steps before loading: the X column is read, not generated.
TEST_F(RunInitialise, XYCurvesLoadWithoutTheirStep)
{
    // The curve type is left at its default, the XY type. The step "5" is erased from the record
    // itself, and X comes from column 2, giving 10, 20, 30.
    useCsvFile(m_object.m_curves[0], m_rows, "2", "3");
    m_object.m_curves[0].m_csvFile.m_strStep = "5";
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(stored(1, {10, 20, 30}, {100, 200, 300}));
    EXPECT_EQ(m_object.m_curves[0].m_csvFile.m_strStep.str(), "");
}

TEST_F(RunInitialise, TrendCurvesKeepTheirStepAndGenerateX)
{
    // Trend type with an empty X column: X is generated from the step as 0, 5, 10, one value per
    // row. The step text is kept in the record.
    m_object.m_nCurveType = 1;
    useCsvFile(m_object.m_curves[0], m_rows, "", "3");
    m_object.m_curves[0].m_csvFile.m_strStep = "5";
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(stored(1, {0, 5, 10}, {100, 200, 300}));
    EXPECT_EQ(m_object.m_curves[0].m_csvFile.m_strStep.str(), "5");
}

TEST_F(RunInitialise, HistoryOfAGroupIsLoaded)
{
    // Three history records 60 s apart, with t = i and v = 1.5 i. Curve index 2 stores under key
    // 3. With these start and end texts, all three records are loaded, giving X 0, 1, 2 and Y 0,
    // 1.5, 3.
    standin::define_group("line", {{"t", QOVI_VT_INT32}, {"v", QOVI_VT_DOUBLE}});
    for (int i = 0; i < 3; ++i)
        standin::add_history_record("line", 1700000000 + 60 * i, {double(i), 1.5 * i});
    _CURVE_PROP &curve = m_object.m_curves[2];
    curve.m_bUse = 1;
    curve.m_nSourceType = 0;
    curve.m_group = {"line", "t", "", "v", "2000-1-1 00:00:00", "-1"};
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_TRUE(stored(3, {0, 1, 2}, {0, 1.5, 3}));
}

TEST_F(RunInitialise, LastLoadedCurveDecidesTheAnswer)
{
    // Curve 1 names a file that does not exist, and curve 2 loads. The answer follows curve 2 with
    // 1, although curve 1 gets no store.
    useCsvFile(m_object.m_curves[0], "missing.csv");
    useCsvFile(m_object.m_curves[1], m_rows);
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_EQ(store(1), nullptr);
    EXPECT_TRUE(stored(2, {0, 1, 2}, {10, 20, 30}));
}

// What becomes of a curve record's sources, by in-use flag and curve type.
struct ResetCase {
    const char *label;
    int use;
    int curveType;
    const std::vector<std::string> *after;
};

class RunInitialiseReset : public SourceTest, public ::testing::WithParamInterface<ResetCase> {};

// Every curve is filled and given the same flag. Source type 7 makes each load fail without
// touching the record, so only the emptying by initialisation is seen. The return value is ignored
// for the same reason.
TEST_P(RunInitialiseReset, SourcesAreEmptiedOrKept)
{
    for (int i = 0; i < XYPictureDomain::kCurveCount; ++i) {
        _CURVE_PROP &curve = m_object.m_curves[i];
        fillSources(curve);
        curve.m_bUse = GetParam().use;
        curve.m_nSourceType = 7; // loads fail with 2 and touch nothing
        curve.m_nMaxRows = 12;
        curve.m_strOutputX = "ox";
        curve.m_strOutputY = "oy";
        curve.m_nOutputXId = 4;
        curve.m_nOutputYId = 5;
    }
    m_object.m_nCurveType = GetParam().curveType;
    m_object.RunAndDrawObj(kInitialise, 0, 0);
    for (int i = 0; i < XYPictureDomain::kCurveCount; ++i) {
        SCOPED_TRACE(i + 1);
        const _CURVE_PROP &curve = m_object.m_curves[i];
        // The name keeps its default of "曲线" plus the 1-based curve number. Source type, row
        // limit, output names and output ids are never emptied.
        EXPECT_EQ(sourceTexts(curve), *GetParam().after);
        EXPECT_EQ(curve.m_strName.str(), "曲线" + std::to_string(i + 1));
        EXPECT_EQ(curve.m_bUse, GetParam().use);
        EXPECT_EQ(curve.m_nSourceType, 7);
        EXPECT_EQ(curve.m_nMaxRows, 12);
        EXPECT_EQ(curve.m_strOutputX.str(), "ox");
        EXPECT_EQ(curve.m_strOutputY.str(), "oy");
        EXPECT_EQ(curve.m_nOutputXId, 4);
        EXPECT_EQ(curve.m_nOutputYId, 5);
    }
}

// Any in-use flag other than 1 empties all sources, including 2 and -1. Flag 1 empties only the
// steps for the XY type, and keeps everything for the trend type and for the unknown type 3.
INSTANTIATE_TEST_SUITE_P(
    Table, RunInitialiseReset,
    ::testing::Values(ResetCase{"UnusedXY", 0, 0, &kEmptied}, ResetCase{"UnusedTrend", 0, 1, &kEmptied},
                      ResetCase{"FlagTwo", 2, 0, &kEmptied}, ResetCase{"FlagMinusOne", -1, 1, &kEmptied},
                      ResetCase{"UsedXY", 1, 0, &kStepsEmptied}, ResetCase{"UsedTrend", 1, 1, &kFilled},
                      ResetCase{"UsedUnknownType", 1, 3, &kFilled}),
    [](const auto &info) { return std::string(info.param.label); });

// The output switch, from the curves' flags and output ids.
struct OutputCase {
    const char *label;
    int use;
    int xId;
    int yId;
    int expected;
};

class RunInitialiseOutput : public SourceTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(RunInitialiseOutput, OutputIsOnForACurveInUseWithAnId)
{
    // The switch is preset to the opposite of the expected result, so every case shows that
    // initialisation overwrites it.
    m_object.m_bOutput = 1 - GetParam().expected; // the stream's value does not count
    // Only curve index 4 is configured; the other curves keep their defaults.
    _CURVE_PROP &curve = m_object.m_curves[4];
    curve.m_bUse = GetParam().use;
    curve.m_nSourceType = 7;
    curve.m_nOutputXId = GetParam().xId;
    curve.m_nOutputYId = GetParam().yId;
    m_object.RunAndDrawObj(kInitialise, 0, 0);
    EXPECT_EQ(m_object.m_bOutput, GetParam().expected);
}

// Output turns on when a curve's flag is non-zero and at least one of its ids is 0 or more. So
// flags 2 and -3 count here, unlike in the source emptying, while ids -1, -2 and -7 do not.
INSTANTIATE_TEST_SUITE_P(Table, RunInitialiseOutput,
                         ::testing::Values(OutputCase{"NoIds", 1, -1, -1, 0}, OutputCase{"XId", 1, 3, -1, 1},
                                           OutputCase{"YIdZero", 1, -1, 0, 1}, OutputCase{"BothIds", 1, 2, 3, 1},
                                           OutputCase{"NotInUse", 0, 2, 3, 0}, OutputCase{"FlagTwoCounts", 2, 2, -1, 1},
                                           OutputCase{"NegativeFlagCounts", -3, -1, 6, 1},
                                           OutputCase{"IdBelowMinusOne", 1, -2, -7, 0}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(RunInitialise, UnknownCurveTypeIsReportedAndTheLoadGoesOn)
{
    // Curve type 2 is neither XY nor trend, so report 591 is made and logged under the object's
    // tag. The path "rows" names a text variable holding the real path, so no 577 report is made,
    // unlike the relative file name above.
    m_object.m_nCurveType = 2;
    standin::add_variable("rows", standin::VariableType::text, m_rows);
    useCsvFile(m_object.m_curves[0], "rows");
    m_object.m_curves[0].m_csvFile.m_strStep = "5";
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_EQ(monitorEntries(), (Entries{{591, "RunAndDrawObj函数，曲线类型不存在"}}));
    ASSERT_FALSE(standin::log_lines().empty());
    EXPECT_EQ(standin::log_lines().front().text, "RunAndDrawObj函数，曲线类型不存在");
    EXPECT_EQ(standin::log_lines().front().tag, "Folvane");
    // Neither XY nor trend: the step stays and generates X.
    EXPECT_TRUE(stored(1, {0, 5, 10}, {10, 20, 30}));
}

TEST_F(RunInitialise, NegativeCurveTypeCountsAsUnknown)
{
    // A negative type is reported with the same 591 as type 2. The initialisation still answers 1.
    m_object.m_nCurveType = -1;
    EXPECT_EQ(m_object.RunAndDrawObj(kInitialise, 0, 0), 1);
    EXPECT_EQ(monitorEntries(), (Entries{{591, "RunAndDrawObj函数，曲线类型不存在"}}));
}

// The whole way from the property stream: deserialize, then the initialisation.
TEST_F(RunInitialise, RestoredObjectLoadsItsConfiguredCsvFile)
{
    // Curve index 1 stores as key 2. Start line "2" skips the first row, giving X {1, 2} and Y
    // {200, 300}. The XY type drops step "1" before loading. outputOn 0 in the stream is
    // overridden because curve 2 is in use with Y id 2. The unused curve 4 loses its group text.
    FolvaneFields fields = folvane_test::newFields();
    fields.outputOn = 0;
    auto &c = fields.curves[1];
    c.use = 1;
    c.sourceType = 1;
    c.filePath = "rows.csv";
    c.fileStartLine = "2";
    c.fileXColumn = "1";
    c.fileYColumn = "3";
    c.fileStep = "1";
    c.outputY = "y";
    c.outputYId = 2;
    fields.curves[3].group = "left over"; // unused: emptied
    Kv::utils::MemoryBuffer source(FolvaneStreamWriter().stream(fields));
    Folvane object;
    // deserialize answers 1 once the whole stream has been read into the object.
    ASSERT_EQ(object.deserialize(&source), 1);
    EXPECT_EQ(object.RunAndDrawObj(kInitialise, 0, 0), 1);
    const auto found = object.m_mapCurveData.find(2);
    ASSERT_NE(found, object.m_mapCurveData.end());
    EXPECT_TRUE(folvane_test::sameSeries(found->second->GetXData(), {1, 2}));
    EXPECT_TRUE(folvane_test::sameSeries(found->second->GetYData(), {200, 300}));
    EXPECT_EQ(object.m_bOutput, 1);
    EXPECT_EQ(object.m_curves[3].m_group.m_strGroup.str(), "");
}

// --- visibility --------------------------------------------------------------

struct VisibilityCase {
    const char *label;
    int mode;
    double result;
    int visible;
};

class RunVisibility : public SourceTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RunVisibility, ResultSetsTheVisibilityWord)
{
    // The word is preset to 55, so each expected value can only have come from the forced script
    // result.
    m_object.m_nVisibleMode = GetParam().mode;
    m_object.m_nVisible = 55;
    standin::force_next_script_result(Script::ValueType(GetParam().result));
    EXPECT_EQ(m_object.RunAndDrawObj(kVisibility, 0, 0), 1);
    EXPECT_EQ(m_object.m_nVisible, GetParam().visible);
    EXPECT_EQ(m_object.get_draw_object_visible(), GetParam().visible);
    EXPECT_TRUE(monitorEntries().empty());
}

// Mode 0 truncates toward zero: 2.7 gives 2 and -3.9 gives -3. Mode 1 gives 1 for a truncated zero
// and 0 otherwise, so -0.5 gives 1. Other modes act like mode 0. Out-of-range results saturate at
// the int limits, and NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RunVisibility,
    ::testing::Values(VisibilityCase{"PlainTruncates", 0, 2.7, 2}, VisibilityCase{"PlainZero", 0, 0.0, 0},
                      VisibilityCase{"PlainNegative", 0, -3.9, -3}, VisibilityCase{"PlainFractionIsZero", 0, 0.4, 0},
                      VisibilityCase{"InvertedNonZero", 1, 2.7, 0}, VisibilityCase{"InvertedZero", 1, 0.0, 1},
                      VisibilityCase{"InvertedSmallFraction", 1, -0.5, 1}, VisibilityCase{"InvertedOne", 1, 1.0, 0},
                      VisibilityCase{"OtherModeIsPlain", 2, 0.0, 0}, VisibilityCase{"OtherModeKeepsValue", 2, 5.0, 5},
                      VisibilityCase{"HugeSaturates", 0, 1e20, std::numeric_limits<int>::max()},
                      VisibilityCase{"HugeNegativeSaturates", 0, -1e20, std::numeric_limits<int>::min()},
                      VisibilityCase{"NaNIsZero", 0, std::nan(""), 0},
                      VisibilityCase{"NaNInvertedIsShown", 1, std::nan(""), 1}),
    [](const auto &info) { return std::string(info.param.label); });

using FolvaneRun = SourceTest;

TEST_F(FolvaneRun, VisibilityRunsTheStoredProgramWithTheObjectsHost)
{
    // An empty IHost is enough, because only its address is compared.
    struct Host : Script::IHost {
    } host;
    m_object.set_draw_object_host(&host);
    m_object.m_bufVisibleProg = Kv::utils::MemoryBuffer({0x11, 0x22, 0x33});
    standin::force_next_script_result(Script::ValueType(1.0));
    EXPECT_EQ(m_object.RunAndDrawObj(kVisibility, 0, 0), 1);
    ASSERT_EQ(standin::script_calls().size(), 1u);
    EXPECT_EQ(standin::script_calls()[0].host, &host);
    EXPECT_EQ(standin::script_calls()[0].code, (std::vector<uint8_t>{0x11, 0x22, 0x33}));
}

struct FailedRunCase {
    const char *label;
    std::function<void(Folvane &)> arrange;
};

class RunVisibilityFails : public SourceTest, public ::testing::WithParamInterface<FailedRunCase> {};

TEST_P(RunVisibilityFails, FailedRunKeepsTheVisibilityAndReports)
{
    // Mode 1 is set so that any value reaching the word would change it from 7. It stays 7, and
    // the answer is 0.
    m_object.m_nVisible = 7;
    m_object.m_nVisibleMode = 1;
    GetParam().arrange(m_object);
    EXPECT_EQ(m_object.RunAndDrawObj(kVisibility, 0, 0), 0);
    EXPECT_EQ(m_object.m_nVisible, 7);
    // A failed run and an empty program produce the same 541 report. The log line also names
    // RunAndDrawObj as the function.
    EXPECT_EQ(monitorEntries(), (Entries{{541, "RunAndDrawObj函数，可见度表达式解析失败"}}));
    ASSERT_EQ(standin::log_lines().size(), 1u);
    EXPECT_EQ(standin::log_lines()[0].text, "RunAndDrawObj函数，可见度表达式解析失败");
    EXPECT_EQ(standin::log_lines()[0].tag, "Folvane");
    EXPECT_EQ(standin::log_lines()[0].function, "RunAndDrawObj");
}

INSTANTIATE_TEST_SUITE_P(Table, RunVisibilityFails,
                         ::testing::Values(FailedRunCase{"ForcedFailure",
                                                         [](Folvane &o) {
                                                             o.m_bufVisibleProg = Kv::utils::MemoryBuffer({1, 2});
                                                             standin::force_next_script_failure();
                                                         }},
                                           FailedRunCase{"NoProgram", [](Folvane &) {}}),
                         [](const auto &info) { return std::string(info.param.label); });

// --- touches on XY curves ----------------------------------------------------

// Plot (10, 20) 101 x 51: the curve rectangle (10, 20)-(111, 71) with a thin
// frame; X 0..202 and Y 0..102 give two plot units per pixel.
class XYTouch : public SourceTest {
protected:
    // Output is switched on directly here, not by running initialisation. x and y are real
    // variables, and curve 1 writes to them. For example, a press at (60, 61) gives X = (60 - 10)
    // × 2 = 100 and Y = (71 - 61) × 2 = 20, with Y counted up from the bottom edge.
    void SetUp() override
    {
        SourceTest::SetUp();
        m_object.m_rcPlot = QRectF(10, 20, 101, 51);
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 202;
        m_object.m_fYMin = 0;
        m_object.m_fYMax = 102;
        m_object.m_logLinePen.lopnWidth.x = 1;
        m_object.m_bOutput = 1;
        m_x = standin::add_variable("x", standin::VariableType::real, 0.0);
        m_y = standin::add_variable("y", standin::VariableType::real, 0.0);
        _CURVE_PROP &first = m_object.m_curves[0];
        first.m_bUse = 1;
        first.m_nOutputXId = m_x;
        first.m_nOutputYId = m_y;
    }

    int m_x = -1;
    int m_y = -1;
};

TEST_F(XYTouch, PressWritesThePlotCoordinates)
{
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 60, 61), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 100), floatWrite(m_y, 20)}));
    EXPECT_EQ(standin::variable(m_x).real, 100.0);
    EXPECT_EQ(standin::variable(m_y).real, 20.0);
    EXPECT_EQ(m_object.m_ptTouch, QPoint(60, 61));
    EXPECT_TRUE(monitorEntries().empty());
}

TEST_F(XYTouch, MoveWritesLikeAPress)
{
    // A move at (11, 70) is served like a press. It gives X = (11 - 10) × 2 = 2 and Y = (71 - 70)
    // × 2 = 2.
    EXPECT_EQ(m_object.RunAndDrawObj(kMove, 11, 70), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 2), floatWrite(m_y, 2)}));
    EXPECT_EQ(m_object.m_ptTouch, QPoint(11, 70));
}

TEST_F(XYTouch, EveryCurveInUseGetsTheSameValue)
{
    const int y3 = standin::add_variable("y3", standin::VariableType::real, 0.0);
    const int x2 = standin::add_variable("x2", standin::VariableType::real, 0.0);
    m_object.m_curves[1].m_bUse = 0; // not in use: no writes
    m_object.m_curves[1].m_nOutputXId = x2;
    // Flag 2 counts as in use. Curve 3 has only a Y id, so it adds one write after curve 1's pair.
    // Curve 2's flag 0 blocks its X write. At (20, 71) the values are X 20 and Y 0.
    m_object.m_curves[2].m_bUse = 2;
    m_object.m_curves[2].m_nOutputYId = y3;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 20, 71), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 20), floatWrite(m_y, 0), floatWrite(y3, 0)}));
}

// A wide frame insets the curve rectangle by (w + 1) / 2: (13, 23)-(108, 68) for width 5.
TEST_F(XYTouch, WideFrameInsetsTheRectangle)
{
    // Inset (5 + 1) / 2 = 3 on each side. The float literals mean the written doubles are float
    // results widened, so the texts must match at float precision.
    m_object.m_logLinePen.lopnWidth.x = 5;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 60, 61), 1);
    // 47 of 95 pixels across X 0..202 and 7 of 45 up Y 0..102, worked out by hand.
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 99.9368421f), floatWrite(m_y, 15.8666667f)}));
}

struct PointCase {
    int x;
    int y;
};

class XYTouchOutside : public XYTouch, public ::testing::WithParamInterface<PointCase> {};

TEST_P(XYTouchOutside, TouchOutsideThePlotWritesNothing)
{
    // The touch point is preset to (1, 2), so it can show that a refused touch does not store its
    // position. Both press and move answer 0.
    m_object.m_ptTouch = QPoint(1, 2);
    for (int code : {kPress, kMove}) {
        EXPECT_EQ(m_object.RunAndDrawObj(code, GetParam().x, GetParam().y), 0) << code;
        EXPECT_TRUE(standin::variable_writes().empty()) << code;
        EXPECT_EQ(m_object.m_ptTouch, QPoint(1, 2)) << code;
    }
}

// Points one pixel past each edge (9, 112, 19 and 72), plus two far away.
INSTANTIATE_TEST_SUITE_P(Table, XYTouchOutside,
                         ::testing::Values(PointCase{9, 40}, PointCase{112, 40}, PointCase{60, 19}, PointCase{60, 72},
                                           PointCase{-60, -61}, PointCase{200, 200}));

TEST_F(XYTouch, EdgesOfThePlotCountAsInside)
{
    // Records are cleared for each corner, so each press must write exactly its own X and Y.
    for (const PointCase p : {PointCase{10, 20}, PointCase{111, 71}}) {
        standin::clear_records();
        EXPECT_EQ(m_object.RunAndDrawObj(kPress, p.x, p.y), 1);
        EXPECT_EQ(standin::variable_writes().size(), 2u);
    }
}

TEST_F(XYTouch, OutputOffWritesNothing)
{
    // With output off, the press answers 0 and neither writes nor stores the point, which stays at
    // its default (0, 0).
    m_object.m_bOutput = 0;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 60, 61), 0);
    EXPECT_TRUE(standin::variable_writes().empty());
    EXPECT_EQ(m_object.m_ptTouch, QPoint(0, 0));
}

TEST_F(FolvaneRun, PressBeforeAnyOutputVariableAnswersZero)
{
    // No output ids are set on curve 1, so initialisation turns output off. The press then answers
    // 0 even though the point is inside the plot.
    m_object.m_rcPlot = QRectF(0, 0, 100, 100);
    m_object.m_curves[0].m_bUse = 1;
    m_object.m_curves[0].m_nSourceType = 7;
    m_object.RunAndDrawObj(kInitialise, 0, 0);
    standin::clear_records();
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 50, 50), 0);
    EXPECT_TRUE(standin::variable_writes().empty());
}

// A plot 4 pixels wide with a frame of width 3 leaves a rectangle without
// width: the value (0, 0) is written instead of a division by zero.
TEST_F(XYTouch, RectangleWithoutWidthWritesZero)
{
    // The right edge is 10 + 4 = 14, and the inset is (3 + 1) / 2 = 2, so both sides meet at 12
    // and leave zero width. Both X and Y are written as 0, not just X.
    m_object.m_rcPlot = QRectF(10, 20, 4, 51);
    m_object.m_logLinePen.lopnWidth.x = 3;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 12, 40), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 0), floatWrite(m_y, 0)}));
}

TEST_F(XYTouch, InitialisationDecidesTheOutput)
{
    // Output starts off, but initialisation finds curve 1 in use with ids and turns it on. Source
    // type 7 keeps the load out of the way.
    m_object.m_bOutput = 0;
    m_object.m_curves[0].m_nSourceType = 7;
    m_object.RunAndDrawObj(kInitialise, 0, 0);
    standin::clear_records();
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 60, 61), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(m_x, 100), floatWrite(m_y, 20)}));
}

// --- touches on trend curves -------------------------------------------------

// Trend samples X = 0, 1, ..., 10 and Y = 10 X, painted into (0, 0)-(100, 100):
// ten pixels per sample.
class TrendTouch : public SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        // Per-curve Y ranges are filled for every curve, so any curve added later maps 0..100 onto
        // the plot height.
        m_object.m_nCurveType = 1;
        m_object.m_rcPlot = QRectF(0, 0, 101, 101);
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 10;
        m_object.m_fCurveYMin.fill(0);
        m_object.m_fCurveYMax.fill(100);
        m_object.m_bOutput = 1;
    }

    // Curve `curve` in use with its own two real output variables.
    std::pair<int, int> addCurve(int curve, bool paint = true)
    {
        // Each curve gets 11 samples and its own pair of real variables. With paint set, draw
        // points are generated for (0, 0)-(100, 100), which the look-up needs. n only receives the
        // count.
        const std::string n = std::to_string(curve);
        const int x = standin::add_variable("x" + n, standin::VariableType::real, 0.0);
        const int y = standin::add_variable("y" + n, standin::VariableType::real, 0.0);
        _CURVE_PROP &prop = m_object.m_curves[curve - 1];
        prop.m_bUse = 1;
        prop.m_nOutputXId = x;
        prop.m_nOutputYId = y;
        std::vector<float> xs, ys;
        for (int i = 0; i <= 10; ++i) {
            xs.push_back(float(i));
            ys.push_back(float(10 * i));
        }
        m_object.StoreCurveData(curve, xs, ys, true, 1);
        if (paint) {
            int n = 0;
            store(curve)->GenerateDrawPoints(GRID_RECT{0, 0, 100, 100}, n);
        }
        return {x, y};
    }
};

TEST_F(TrendTouch, PressWritesTheSampleUnderTheTouch)
{
    const auto [x, y] = addCurve(1);
    // x 30 lands on sample 3, so X 3 and Y 30 are written. The touch's y of 99 plays no part in
    // choosing the sample.
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 30, 99), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(x, 3), floatWrite(y, 30)}));
    EXPECT_EQ(m_object.m_ptTouch, QPoint(30, 99));
}

// The curve's pen width is the tolerance, halved for lines: 5 pixels past a
// sample picks the next one with a thin line, the same one with wide points.
struct ToleranceCase {
    const char *label;
    int penWidth;
    int drawMode;
    float x;
};

class TrendTolerance : public TrendTouch, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(TrendTolerance, PenAndDrawModeOfTheCurveSetTheTolerance)
{
    // x 35 is 5 pixels past sample 3 at 30. For draw mode 0 the tolerance is half the width: 10
    // gives 5, so sample 3 is kept, while 9 gives 4 and 1 gives 0, so sample 4 is picked. Modes 1
    // and 2 use the full width: 6 and 5 keep sample 3, and 4 moves on. Index 1 of the curves and
    // draw modes belongs to curve 2.
    const auto [x, y] = addCurve(2);
    m_object.m_curves[1].m_pen.setWidth(GetParam().penWidth);
    m_object.m_nDrawMode[1] = GetParam().drawMode;
    EXPECT_EQ(m_object.RunAndDrawObj(kMove, 35, 50), 1);
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(x, GetParam().x), floatWrite(y, 10 * GetParam().x)}));
}

INSTANTIATE_TEST_SUITE_P(Table, TrendTolerance,
                         ::testing::Values(ToleranceCase{"ThinLine", 1, 0, 4}, ToleranceCase{"WideLine", 10, 0, 3},
                                           ToleranceCase{"LineOfNine", 9, 0, 4}, ToleranceCase{"WidePoints", 6, 1, 3},
                                           ToleranceCase{"NarrowPoints", 4, 1, 4},
                                           ToleranceCase{"WideLinesWithPoints", 5, 2, 3}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(TrendTouch, EachCurveWritesItsOwnValue)
{
    const auto [x1, y1] = addCurve(1);
    const auto [x4, y4] = addCurve(4);
    // Curve 4's Y data is changed after its points were painted, and -7 is still written. The
    // written Y is therefore read from the stored data at the time of the touch.
    for (int i = 0; i <= 10; ++i)
        store(4)->GetYData()[i] = float(-i);
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 70, 0), 1);
    EXPECT_EQ(writes(),
              (std::vector<std::string>{floatWrite(x1, 7), floatWrite(y1, 70), floatWrite(x4, 7), floatWrite(y4, -7)}));
}

// A curve whose look-up answers false writes nothing: not painted yet, or
// touched right of its last sample. The other curves still write theirs.
struct FailedLookUpCase {
    const char *label;
    bool paintSecond;
    size_t secondSamples;
    int touchX;
    float firstX; // what curve 1 writes at the touch
};

// Makes gtest print the case's label instead of raw bytes when a parameter is shown.
void PrintTo(const FailedLookUpCase &c, std::ostream *os)
{
    *os << c.label;
}

class TrendFailedLookUp : public TrendTouch, public ::testing::WithParamInterface<FailedLookUpCase> {};

TEST_P(TrendFailedLookUp, WritesNothingForThatCurve)
{
    const auto [x1, y1] = addCurve(1);
    addCurve(2, GetParam().paintSecond);
    // The second curve is cut after painting. With 3 samples its last X is 2 at pixel 20, so a
    // touch at 90 finds nothing. With 4 samples its last is at pixel 30, so 37 finds nothing while
    // curve 1 picks sample 4.
    store(2)->GetXData().resize(GetParam().secondSamples);
    store(2)->GetYData().resize(GetParam().secondSamples);
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, GetParam().touchX, 50), 1);
    const float x = GetParam().firstX;
    EXPECT_EQ(writes(), (std::vector<std::string>{floatWrite(x1, x), floatWrite(y1, 10 * x)}));
}

INSTANTIATE_TEST_SUITE_P(Table, TrendFailedLookUp,
                         ::testing::Values(FailedLookUpCase{"NotPaintedYet", false, 11, 50, 5},
                                           FailedLookUpCase{"RightOfTheLastSample", true, 3, 90, 9},
                                           FailedLookUpCase{"PastTheLastSampleOfAShortCurve", true, 4, 37, 4}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(TrendTouch, HiddenCurveWritesNothing)
{
    addCurve(1);
    // Flag 0 hides the curve from output. The press still answers 1.
    m_object.m_curves[0].m_bUse = 0;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 30, 30), 1);
    EXPECT_TRUE(standin::variable_writes().empty());
}

TEST_F(TrendTouch, MissingStoreAndBadIndexAreReportedAndSkipped)
{
    const auto [x1, y1] = addCurve(1);
    const auto [x6, y6] = addCurve(6);
    // Key 3 holds no store, and key 5 holds a store whose index 9 is not its key. The reports come
    // in key order, 3 and then 5. Curves 1 and 6 still write sample 2 for x 20.
    m_object.m_mapCurveData[3] = nullptr;
    auto *stray = new CPicDataManger; // owned by the object from here on
    stray->SetCurveIndex(9);
    m_object.m_mapCurveData[5] = stray;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 20, 0), 1);
    EXPECT_EQ(monitorEntries(), (Entries{{545, "趋势图检视输出无此曲线"}, {545, "趋势图检视输出index错误"}}));
    std::vector<std::string> logged;
    for (const auto &line : standin::log_lines())
        logged.push_back(line.function + " " + line.tag + " " + line.text);
    EXPECT_EQ(logged, (std::vector<std::string>{"RunAndDrawObj Folvane 趋势图检视输出无此曲线",
                                                "RunAndDrawObj Folvane 趋势图检视输出index错误"}));
    EXPECT_EQ(writes(),
              (std::vector<std::string>{floatWrite(x1, 2), floatWrite(y1, 20), floatWrite(x6, 2), floatWrite(y6, 20)}));
}

TEST_F(TrendTouch, StoreWithIndexZeroIsReported)
{
    auto *stray = new CPicDataManger; // owned by the object from here on
    // The store keeps its default index, which the test name puts at 0, under key 2. Only the
    // index report is made.
    m_object.m_mapCurveData[2] = stray;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 20, 0), 1);
    EXPECT_EQ(monitorEntries(), (Entries{{545, "趋势图检视输出index错误"}}));
}

TEST_F(TrendTouch, OtherCurveTypesWriteNothing)
{
    addCurve(1);
    // Type 2 writes nothing, yet the press answers 1 and stores its point, unlike a refused XY
    // touch.
    m_object.m_nCurveType = 2;
    EXPECT_EQ(m_object.RunAndDrawObj(kPress, 30, 30), 1);
    EXPECT_TRUE(standin::variable_writes().empty());
    EXPECT_EQ(m_object.m_ptTouch, QPoint(30, 30));
}

// --- codes not served ----------------------------------------------------------

class OtherCodes : public XYTouch, public ::testing::WithParamInterface<int> {};

TEST_P(OtherCodes, AnswerZeroAndChangeNothing)
{
    m_object.m_nVisible = 3;
    m_object.m_curves[1].m_csvFile.m_strStep = "4";
    // The XY fixture gives the codes every chance to act: a point inside the plot, output on, and
    // a step that initialisation would erase. Every effect is then checked as absent.
    EXPECT_EQ(m_object.RunAndDrawObj(GetParam(), 60, 61), 0);
    EXPECT_EQ(m_object.m_nVisible, 3);
    EXPECT_EQ(m_object.m_ptTouch, QPoint(0, 0));
    EXPECT_EQ(m_object.m_curves[1].m_csvFile.m_strStep.str(), "4");
    EXPECT_EQ(m_object.m_bOutput, 1);
    EXPECT_TRUE(standin::variable_writes().empty());
    EXPECT_TRUE(standin::script_calls().empty());
    EXPECT_TRUE(monitorEntries().empty());
}

// Each code sits next to a served one (-2, 0, 22222, 66666, 88888) or is simply not served.
INSTANTIATE_TEST_SUITE_P(Table, OtherCodes, ::testing::Values(-1, -3, 1, 2, 11111, 22223, 33333, 66665, 88887, 99999));

// 88888 answers 1 yet changes nothing and writes nothing: no visibility, no touch point, no script
// run and no reports.
TEST_F(XYTouch, CodeEightyEightThousandAnswersOneAndChangesNothing)
{
    m_object.m_nVisible = 3;
    EXPECT_EQ(m_object.RunAndDrawObj(88888, 60, 61), 1);
    EXPECT_EQ(m_object.m_nVisible, 3);
    EXPECT_EQ(m_object.m_ptTouch, QPoint(0, 0));
    EXPECT_TRUE(standin::variable_writes().empty());
    EXPECT_TRUE(standin::script_calls().empty());
    EXPECT_TRUE(monitorEntries().empty());
}

} // namespace
