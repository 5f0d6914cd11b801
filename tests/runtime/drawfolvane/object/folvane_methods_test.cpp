// The free curve's script methods through SvrRunFunc: the dispatch, the
// table of the data and range methods, and hostile arguments to every
// method (the overlay's methods: overlay/folvane_overlay_methods_test.cpp).
// Each row gives the arguments in script order and what the call must
// answer: the return value, the handled flag, the integer result and the
// monitor reports.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "folvane_method_test_support.h"

namespace {

using folvane_test::Entries;
using folvane_test::monitorEntries;
using namespace folvane_test::methods;
using XYPictureDomain::Folvane;
namespace standin = qovi::standin;

// NaN and infinity reach the methods as plain numeric arguments: the range setters must refuse
// them and the hostile loop feeds them to every method.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Dispatch

using FolvaneMethods = MethodTest;

// SvrRunFunc answers 0 for a null record, for a record with no arguments (handled stays 0) and for
// any method number outside 0..45, with no integer result set.
TEST_F(FolvaneMethods, DispatchRefusesNoRecordAndUnknownNumbers)
{
    EXPECT_EQ(m_object.SvrRunFunc(nullptr), 0);
    ScriptCallRecord noArgs;
    noArgs.method = 4;
    EXPECT_EQ(m_object.SvrRunFunc(&noArgs), 0);
    EXPECT_EQ(noArgs.handled, 0);
    for (int method : {46, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(method);
        const Answer a = call(method, {N(1)});
        EXPECT_EQ(a.ret, 0);
        EXPECT_FALSE(a.handled);
        EXPECT_FALSE(a.result);
    }
    // Reports in call order: 542 once for the null record and once for the record without
    // arguments, then 543 for each of the three unknown numbers.
    const std::pair<int, std::string> nullRecord{542, "SvrRunFunc函数，函数句柄为NULL"};
    const std::pair<int, std::string> unknown{543, "SvrRunFunc函数，函数ID不存在"};
    EXPECT_EQ(monitorEntries(), (Entries{nullRecord, nullRecord, unknown, unknown, unknown}));
}

// ---------------------------------------------------------------------------
// Data and range methods, 0 to 13

struct DataCase {
    const char *name;
    // Runs before the monitor and log records are cleared, so anything reported while preparing
    // the object is not compared.
    std::function<void(MethodTest &)> setUp;
    int method;
    std::vector<Arg> args;
    Answer expected;
    // Monitor reports the call must leave, as code and text pairs in order; empty when the call
    // reports nothing.
    Entries reports;
    // Inspects the object or host variables after the call; rows with nothing further to check
    // pass nothing.
    std::function<void(MethodTest &)> check;
};

constexpr const char *kStart = "2026-3-1 08:00:00";
// Both time notices appear even on a successful group load, so this pair does not mark a failure.
const Entries kTimeNotices{{554, "SvrAddXYDataFromGroupObject函数，起始时间转换失败"},
                           {554, "SvrAddXYDataFromGroupObject函数，终点时间转换失败"}};

// The path names no variable: it is used as it is, with a notice.
const Entries kLiteralPath{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"}};

void nothing(MethodTest &) {}

void trendObject(MethodTest &t)
{
    // Curve type 1 is what the rows call a trend object: a file load then refuses a step of 0.
    t.m_object.m_nCurveType = 1;
}

// Curves 1 and 2 hold data.
void twoStores(MethodTest &t)
{
    // Both curves are enabled and given two points each, so clearing, hiding and filtering rows
    // can see whether each store survives.
    t.m_object.m_curves[0].m_bUse = t.m_object.m_curves[1].m_bUse = 1;
    t.m_object.StoreCurveData(1, {0, 1}, {0, 1}, false, 0);
    t.m_object.StoreCurveData(2, {0, 1}, {0, 1}, false, 0);
}

// A refused call must leave the curve both disabled and without a store, showing nothing was half
// applied.
void curveUnused(MethodTest &t, int curve)
{
    EXPECT_EQ(t.m_object.m_curves[curve - 1].m_bUse, 0);
    EXPECT_EQ(t.store(curve), nullptr);
}

const DataCase kDataCases[] = {
    {"ClearData one curve", twoStores, 0, {N(2)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Only curve 2 loses its store; curve 1's stays, while the next row passes curve 0 to
         // clear every store.
         EXPECT_EQ(t.store(2), nullptr);
         EXPECT_NE(t.store(1), nullptr);
     }},
    {"ClearData all curves", twoStores, 0, {N(0)}, {1, true, 0}, {},
     [](MethodTest &t) { EXPECT_TRUE(t.m_object.m_mapCurveData.empty()); }},
    {"ClearData bad curve", twoStores, 0, {N(9)}, {1, true, 1}, {{585, "ClearData函数，曲线索引非法"}},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_mapCurveData.size(), 2u); }},

    {"group object: names from ids, history loaded", nothing, 1,
     {N(1), N(0), V(MethodTest::kGroup), V(MethodTest::kXMember), V(MethodTest::kYMember), T(kStart), N(0)},
     {1, true, 0}, kTimeNotices,
     [](MethodTest &t) {
         // With valid variable ids the group, X and Y names are resolved from the ids, the source
         // type becomes 0 and the step is stored as the text "0".
         const auto &p = t.m_object.m_curves[0];
         EXPECT_EQ(p.m_nSourceType, 0);
         EXPECT_EQ(p.m_bUse, 1);
         EXPECT_EQ(p.m_group.m_strGroup.str(), "plant");
         EXPECT_EQ(p.m_group.m_strXValue.str(), "count");
         EXPECT_EQ(p.m_group.m_strYValue.str(), "level");
         EXPECT_EQ(p.m_group.m_strStartTime.str(), kStart);
         EXPECT_EQ(p.m_group.m_strStep.str(), "0");
         EXPECT_TRUE(t.stored(1, {0, 10, 20}, {0, 1, 2}));
     }},
    {"group object: names fetched before the bad curve", nothing, 1,
     {N(9), N(0), V(-1), V(-1), V(-1), T(kStart), N(0)}, {1, true, 1},
     {{547, "SvrAddXYDataFromGroupObject函数，根据ID获取组对象名字失败"},
      {548, "SvrAddXYDataFromGroupObject函数，根据ID获取X变量名字失败"},
      {549, "SvrAddXYDataFromGroupObject函数，根据ID获取Y变量名字失败"},
      {546, "SvrAddXYDataFromGroupObject函数，曲线索引非法"}},
     nothing},
    {"group object: XY curves take no step", nothing, 1,
     {N(1), N(0), V(MethodTest::kGroup), V(MethodTest::kXMember), V(MethodTest::kYMember), T(kStart), N(3)},
     {0, false, 7}, {}, [](MethodTest &t) { curveUnused(t, 1); }},
    {"group object: step checked before the curve", nothing, 1, {N(9), N(0), V(-1), V(-1), V(-1), T(""), N(-1)},
     {0, false, 7}, {}, nothing},

    {"file: trend curves need a step", trendObject, 2, {N(1), N(0), N(1), N(2), T("data.csv"), N(1), N(0)},
     {0, false, 7}, {}, [](MethodTest &t) { curveUnused(t, 1); }},
    {"file: bad curve", nothing, 2, {N(9), N(0), N(1), N(2), T("data.csv"), N(1), N(0)}, {1, true, 1},
     {{572, "SvrAddXYDataFromFile函数，曲线索引非法"}}, nothing},
    {"file: columns, start row and step as numbers", nothing, 2,
     {N(2), N(0), N(1), N(3), T(MethodTest::kCsvFile), N(2), N(0)}, {1, true, 0}, kLiteralPath,
     [](MethodTest &t) {
         // A file load sets source type 1 and CSV source 0, and keeps the column, start row and
         // step numbers as their decimal text.
         const auto &p = t.m_object.m_curves[1];
         EXPECT_EQ(p.m_nSourceType, 1);
         EXPECT_EQ(p.m_csvTable.m_nCsvSource, 0);
         EXPECT_EQ(p.m_csvFile.m_strXColumn.str(), "1");
         EXPECT_EQ(p.m_csvFile.m_strYColumn.str(), "3");
         EXPECT_EQ(p.m_csvFile.m_strStartLine.str(), "2");
         EXPECT_EQ(p.m_csvFile.m_strStep.str(), "0");
         // Columns 1 and 3 of kCsvFile from row 2 on give X 1, 2 against Y 100, 200.
         EXPECT_TRUE(t.stored(2, {1, 2}, {100, 200}));
     }},
    {"file: trend curve with a step", trendObject, 2,
     {N(2), N(0), N(1), N(2), T(MethodTest::kCsvFile), N(2), N(5)}, {1, true, 0}, kLiteralPath,
     [](MethodTest &t) { EXPECT_TRUE(t.stored(2, {0, 5}, {10, 20})); }},

    {"strings: one XY list, its name trimmed", nothing, 3, {N(3), N(0), T(""), T(""), T(" xy "), N(0)},
     {1, true, 0}, {},
     [](MethodTest &t) {
         // The XY list name is trimmed, marks the lists as combined with m_bXYSeparate 0 and sets
         // source type 2.
         const auto &s = t.m_object.m_curves[2].m_csvString;
         EXPECT_EQ(s.m_strXYValue.str(), "xy");
         EXPECT_EQ(s.m_bXYSeparate, 0);
         EXPECT_EQ(t.m_object.m_curves[2].m_nSourceType, 2);
         EXPECT_TRUE(t.stored(3, {1, 2}, {10, 20}));
     }},
    {"strings: separate lists when the XY name is blank", nothing, 3, {N(3), N(0), T("xs"), T("ys"), T("  "), N(0)},
     {1, true, 0}, {},
     [](MethodTest &t) {
         // A name of spaces only counts as blank, so the separate X and Y list variables are read
         // instead: X 5, 6, 7 against Y 50, 60, 70.
         EXPECT_EQ(t.m_object.m_curves[2].m_csvString.m_bXYSeparate, 1);
         EXPECT_TRUE(t.stored(3, {5, 6, 7}, {50, 60, 70}));
     }},
    {"strings: bad curve", nothing, 3, {N(0), N(0), T(""), T(""), T("xy"), N(0)}, {1, true, 1},
     {{562, "SvrAddXYDataFromString函数，曲线索引非法"}}, nothing},
    {"strings: an unknown curve type refuses every step", [](MethodTest &t) { t.m_object.m_nCurveType = 2; }, 3,
     {N(3), N(0), T(""), T(""), T("xy"), N(1)}, {0, false, 7}, {}, [](MethodTest &t) { curveUnused(t, 3); }},

    {"CSV text: from the variable", nothing, 13, {N(4), N(0), N(1), N(2), T("table"), N(1), N(0)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Method 13 reads its CSV text from the named variable: CSV source 1 with the variable
         // name kept.
         const auto &c = t.m_object.m_curves[3].m_csvTable;
         EXPECT_EQ(c.m_nCsvSource, 1);
         EXPECT_EQ(c.m_strVariable.str(), "table");
         EXPECT_TRUE(t.stored(4, {0, 1}, {5, 6}));
     }},
    {"CSV text: bad curve is logged only", nothing, 13, {N(9), N(0), N(1), N(2), T("table"), N(1), N(0)},
     {1, true, 1}, {},
     [](MethodTest &t) {
         // A bad curve here only writes a log line, with no monitor report, unlike the bad curve
         // rows of methods 0 to 3.
         ASSERT_EQ(standin::log_lines().size(), 1u);
         EXPECT_EQ(standin::log_lines()[0].text, "LoadXYDataFromCSVString函数，曲线索引非法");
     }},
    {"CSV text: refused step", nothing, 13, {N(4), N(0), N(1), N(2), T("table"), N(1), N(2)}, {0, false, 7}, {},
     nothing},

    {"Refresh: one bit per failing curve",
     [](MethodTest &t) {
         // Curves 2 and 5 get a source the object does not know and fail, while curve 1 loads from
         // its XY list; the result sets bit curve - 1 for each failure, 2 + 16 = 18.
         for (int curve : {1, 2, 5}) {
             t.m_object.m_curves[curve - 1].m_bUse = 1;
             t.m_object.m_curves[curve - 1].m_nSourceType = curve == 1 ? 2 : 9; // 9: no such source
         }
         t.m_object.m_curves[0].m_csvString.m_strXYValue = "xy";
     },
     4, {}, {1, true, 18}, {}, [](MethodTest &t) { EXPECT_TRUE(t.stored(1, {1, 2}, {10, 20})); }},

    {"SetTrendRange", twoStores, 5, {N(2), N(-10), N(30)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Each curve's trend range sits at index curve - 1 of the minimum and maximum arrays.
         EXPECT_EQ(t.m_object.m_fCurveYMin[1], -10);
         EXPECT_EQ(t.m_object.m_fCurveYMax[1], 30);
     }},
    {"SetTrendRange: upper not above lower", nothing, 5, {N(1), N(10), N(10)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_fCurveYMax[0], 100); }},
    {"SetTrendRange: equal once narrowed to float", nothing, 5, {N(1), N(1.0), N(1.0000000001)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_fCurveYMin[0], 0); }},
    {"SetTrendRange: beyond float", nothing, 5, {N(1), N(-1e39), N(1)}, {1, true, 1}, {}, nothing},
    {"SetTrendRange: NaN", nothing, 5, {N(1), N(kNaN), N(1)}, {1, true, 1}, {}, nothing},
    {"SetTrendRange: bad curve", nothing, 5, {N(9), N(0), N(1)}, {1, true, 1}, {}, nothing},

    {"GetTrendRange: real variables", nothing, 6, {N(3), V(MethodTest::kLow), V(MethodTest::kHigh)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Curve 3's range here is -5.5 to 7.25, both exact in float, so the real variables get
         // them unchanged.
         EXPECT_EQ(standin::variable(MethodTest::kLow).real, -5.5);
         EXPECT_EQ(standin::variable(MethodTest::kHigh).real, 7.25);
     }},
    {"GetTrendRange: an integer variable takes the truncation", nothing, 6,
     {N(3), V(MethodTest::kLowInt), V(MethodTest::kHighInt)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Integer variables get the bounds truncated toward zero: -5.5 becomes -5 and 7.25
         // becomes 7.
         EXPECT_EQ(standin::variable(MethodTest::kLowInt).integer, -5);
         EXPECT_EQ(standin::variable(MethodTest::kHighInt).integer, 7);
     }},
    {"GetTrendRange: upper not written, lower left alone", nothing, 6,
     {N(3), V(MethodTest::kLow), V(MethodTest::kRefusing)}, {1, true, 1},
     {{588, "GetTrendRange函数，获取曲线最大值失败！"}},
     [](MethodTest &t) { EXPECT_EQ(standin::variable(MethodTest::kLow).real, 0); }},
    {"GetTrendRange: lower not written", nothing, 6, {N(3), V(MethodTest::kRefusing), V(MethodTest::kHigh)},
     {1, true, 1}, {{589, "GetTrendRange函数，获取曲线最小值失败！"}}, nothing},
    {"GetTrendRange: no lower variable", nothing, 6, {N(3), V(-1), V(MethodTest::kHigh)}, {1, true, 0}, {},
     [](MethodTest &t) { EXPECT_EQ(standin::variable(MethodTest::kHigh).real, 7.25); }},
    {"GetTrendRange: bad curve", nothing, 6, {N(0), V(MethodTest::kLow), V(MethodTest::kHigh)}, {1, true, 1}, {},
     nothing},

    {"SetTrendVisible on", nothing, 7, {N(2), N(5)}, {1, true, 0}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_curves[1].m_bUse, 1); }},
    {"SetTrendVisible off", twoStores, 7, {N(2), N(0)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Showing takes any non-zero value and stores 1 (the row before passes 5); hiding with 0
         // clears only the flag and keeps curve 2's store.
         EXPECT_EQ(t.m_object.m_curves[1].m_bUse, 0);
         EXPECT_NE(t.store(2), nullptr); // hidden, not cleared
     }},
    {"SetTrendVisible: bad curve", nothing, 7, {N(9), N(1)}, {1, true, 1}, {}, nothing},
    {"GetTrendVisible: any non-zero flag", [](MethodTest &t) { t.m_object.m_curves[1].m_bUse = 3; }, 8, {N(2)},
     {1, true, 1}, {}, nothing},
    {"GetTrendVisible: hidden", nothing, 8, {N(2)}, {1, true, 0}, {}, nothing},
    {"GetTrendVisible: bad curve", nothing, 8, {N(0)}, {1, true, -1}, {}, nothing},

    {"GetXRange", nothing, 9, {V(MethodTest::kLow), V(MethodTest::kHighInt)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // Writes the default X range of -20 to 300, to a real variable and an integer one alike.
         EXPECT_EQ(standin::variable(MethodTest::kLow).real, -20);
         EXPECT_EQ(standin::variable(MethodTest::kHighInt).integer, 300);
     }},
    {"GetXRange: no minimum variable", nothing, 9, {V(-1), V(MethodTest::kHigh)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(standin::variable(MethodTest::kHigh).real, 300); }},
    {"GetXRange: a failed maximum is a failure", nothing, 9, {V(MethodTest::kLow), V(MethodTest::kRefusing)},
     {1, true, 1}, {{586, "GetXRange脚本函数，设置最大值"}},
     [](MethodTest &t) { EXPECT_EQ(standin::variable(MethodTest::kLow).real, -20); }},
    {"GetXRange: failed minimum", nothing, 9, {V(MethodTest::kRefusing), V(MethodTest::kHigh)}, {1, true, 1},
     {{587, "GetXRange脚本函数，设置最小值"}}, nothing},

    {"SetXRange filters the curves again", twoStores, 10, {N(5), N(6)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // New bounds are stored and the stores are filtered again: curve 1's X values 0 and 1
         // both lie outside 5..6, so none stays selected.
         EXPECT_EQ(t.m_object.m_fXMin, 5);
         EXPECT_EQ(t.m_object.m_fXMax, 6);
         EXPECT_EQ(t.store(1)->GetSelectedCount(), 0u);
     }},
    {"SetXRange: equal once narrowed to float", nothing, 10, {N(5), N(5.0000000001)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_fXMax, 300); }},
    {"SetXRange: maximum below minimum", nothing, 10, {N(6), N(5)}, {1, true, 1}, {}, nothing},
    {"SetXRange: infinite", nothing, 10, {N(0), N(kInf)}, {1, true, 1}, {}, nothing},

    {"ShowYaxis takes the curve's range", nothing, 11, {N(3)}, {1, true, 0}, {},
     [](MethodTest &t) {
         // ShowYaxis copies the chosen curve's trend range, -5.5 to 7.25 for curve 3, into the Y
         // axis range.
         EXPECT_EQ(t.m_object.m_fYMin, -5.5f);
         EXPECT_EQ(t.m_object.m_fYMax, 7.25f);
     }},
    {"ShowYaxis: bad curve", nothing, 11, {N(9)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_fYMax, 100); }},

    {"SetDrawMode", nothing, 12, {N(2), N(2)}, {1, true, 0}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_nDrawMode[1], 2); }},
    {"SetDrawMode: unknown mode", nothing, 12, {N(2), N(3)}, {1, true, 1}, {},
     [](MethodTest &t) { EXPECT_EQ(t.m_object.m_nDrawMode[1], 0); }},
    {"SetDrawMode: negative mode", nothing, 12, {N(2), N(-1)}, {1, true, 1}, {}, nothing},
    {"SetDrawMode: bad curve", nothing, 12, {N(9), N(1)}, {1, true, 1}, {}, nothing},
};

// Failure messages print the row's name instead of the raw bytes of a struct holding functions.
void PrintTo(const DataCase &c, std::ostream *os)
{
    *os << c.name;
}

class DataMethods : public MethodTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataMethods, AnswerAndEffect)
{
    const DataCase &c = GetParam();
    c.setUp(*this);
    // Reports from setUp are dropped here, so only what the call itself reports is compared
    // against the row.
    standin::clear_records();
    EXPECT_EQ(call(c.method, c.args), c.expected);
    EXPECT_EQ(monitorEntries(), c.reports);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Table, DataMethods, ::testing::ValuesIn(kDataCases), caseName<DataCase>);

// ---------------------------------------------------------------------------
// Outside input: every method with hostile numbers, texts and arrays, then a
// paint. Nothing may crash, hang, or allocate beyond the input (the sanitizer
// run checks the arithmetic).

TEST_F(FolvaneMethods, HostileArgumentsLeaveTheObjectWorking)
{
    // The values cover NaN, both infinities, the double extremes, a value near the float limit,
    // the int minimum, 2^32 just past the unsigned range and a value far below float precision.
    const double hostile[] = {kNaN, kInf, -kInf, 1e308, -1e308, 3e38, -2147483648.0, 4294967296.0, 1e-300};
    const auto everyMethod = [&] {
        for (int method = 0; method < 46; ++method) {
            for (double v : hostile) {
                SCOPED_TRACE(std::to_string(method) + " " + std::to_string(v));
                std::vector<Arg> args;
                // Eight numeric arguments, except the fifth argument of method 2, its file path,
                // which becomes a 5000-character text.
                for (int i = 0; i < 8; ++i)
                    args.push_back(i == 4 && method == 2 ? T(std::string(5000, 'x')) : N(v));
                call(method, args);
                // The second form passes arrays holding the hostile value; the third passes a
                // fixed prefix with the value as its last two numbers.
                call(method, {A({v, 0, v}), A({v, v, 1}), N(v)});
                call(method, {N(1), N(0), N(0), N(1), N(v), N(v)});
            }
        }
        paint();
    };
    everyMethod();
    // Again on a plot of tiny ranges, where mapped points overflow.
    ASSERT_EQ(call(31, {}).ret, 1);
    ASSERT_EQ(call(10, {N(0), N(1e-10)}).result, 0);
    ASSERT_EQ(call(5, {N(1), N(0), N(1e-10)}).result, 0);
    ASSERT_EQ(call(11, {N(1)}).result, 0);
    everyMethod();
    // One call adds one command at most.
    EXPECT_LE(m_object.m_listGraph.size(), 46u * 27u);

    // Still drawing: a line after all that.
    EXPECT_EQ(call(31, {}).ret, 1);
    // Method 42 with 0 answers 0; then the X range is reset to 0..10 so the line from (0, 0) to
    // (10, 10) given to method 20 lies inside the plot and is accepted with 1.
    EXPECT_EQ(call(42, {N(0)}).ret, 0);
    EXPECT_EQ(call(10, {N(0), N(10)}).result, 0);
    EXPECT_EQ(call(20, numbers({0, 0, 10, 10})).ret, 1);
}

} // namespace
