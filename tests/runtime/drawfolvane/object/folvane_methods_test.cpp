// The free curve's script methods through SvrRunFunc: the dispatch, then one
// table per family (data and range, colours and widths, drawing commands,
// list and layout). Each row gives the arguments in script order and what
// the call must answer: the return value, the handled flag, the integer
// result and the monitor reports.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "folvane_method_test_support.h"
#include "overlay/graph_arcs.h"
#include "overlay/graph_lines.h"
#include "overlay/graph_shapes.h"
#include "overlay/graph_state.h"

namespace {

using folvane_test::Entries;
using folvane_test::monitorEntries;
using namespace folvane_test::methods;
using XYPictureDomain::Folvane;
namespace standin = qovi::standin;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Dispatch

using FolvaneMethods = MethodTest;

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
    const std::pair<int, std::string> nullRecord{542, "SvrRunFunc函数，函数句柄为NULL"};
    const std::pair<int, std::string> unknown{543, "SvrRunFunc函数，函数ID不存在"};
    EXPECT_EQ(monitorEntries(), (Entries{nullRecord, nullRecord, unknown, unknown, unknown}));
}

// ---------------------------------------------------------------------------
// Data and range methods, 0 to 13

struct DataCase {
    const char *name;
    std::function<void(MethodTest &)> setUp;
    int method;
    std::vector<Arg> args;
    Answer expected;
    Entries reports;
    std::function<void(MethodTest &)> check;
};

constexpr const char *kStart = "2026-3-1 08:00:00";
const Entries kTimeNotices{{554, "SvrAddXYDataFromGroupObject函数，起始时间转换失败"},
                           {554, "SvrAddXYDataFromGroupObject函数，终点时间转换失败"}};

// The path names no variable: it is used as it is, with a notice.
const Entries kLiteralPath{{577, "SvrAddXYDataFromCSV函数，文件路径转换失败"}};

void nothing(MethodTest &) {}

void trendObject(MethodTest &t)
{
    t.m_object.m_nCurveType = 1;
}

// Curves 1 and 2 hold data.
void twoStores(MethodTest &t)
{
    t.m_object.m_curves[0].m_bUse = t.m_object.m_curves[1].m_bUse = 1;
    t.m_object.StoreCurveData(1, {0, 1}, {0, 1}, false, 0);
    t.m_object.StoreCurveData(2, {0, 1}, {0, 1}, false, 0);
}

void curveUnused(MethodTest &t, int curve)
{
    EXPECT_EQ(t.m_object.m_curves[curve - 1].m_bUse, 0);
    EXPECT_EQ(t.store(curve), nullptr);
}

const DataCase kDataCases[] = {
    {"ClearData one curve", twoStores, 0, {N(2)}, {1, true, 0}, {},
     [](MethodTest &t) {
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
         const auto &p = t.m_object.m_curves[1];
         EXPECT_EQ(p.m_nSourceType, 1);
         EXPECT_EQ(p.m_csvTable.m_nCsvSource, 0);
         EXPECT_EQ(p.m_csvFile.m_strXColumn.str(), "1");
         EXPECT_EQ(p.m_csvFile.m_strYColumn.str(), "3");
         EXPECT_EQ(p.m_csvFile.m_strStartLine.str(), "2");
         EXPECT_EQ(p.m_csvFile.m_strStep.str(), "0");
         EXPECT_TRUE(t.stored(2, {1, 2}, {100, 200}));
     }},
    {"file: trend curve with a step", trendObject, 2,
     {N(2), N(0), N(1), N(2), T(MethodTest::kCsvFile), N(2), N(5)}, {1, true, 0}, kLiteralPath,
     [](MethodTest &t) { EXPECT_TRUE(t.stored(2, {0, 5}, {10, 20})); }},

    {"strings: one XY list, its name trimmed", nothing, 3, {N(3), N(0), T(""), T(""), T(" xy "), N(0)},
     {1, true, 0}, {},
     [](MethodTest &t) {
         const auto &s = t.m_object.m_curves[2].m_csvString;
         EXPECT_EQ(s.m_strXYValue.str(), "xy");
         EXPECT_EQ(s.m_bXYSeparate, 0);
         EXPECT_EQ(t.m_object.m_curves[2].m_nSourceType, 2);
         EXPECT_TRUE(t.stored(3, {1, 2}, {10, 20}));
     }},
    {"strings: separate lists when the XY name is blank", nothing, 3, {N(3), N(0), T("xs"), T("ys"), T("  "), N(0)},
     {1, true, 0}, {},
     [](MethodTest &t) {
         EXPECT_EQ(t.m_object.m_curves[2].m_csvString.m_bXYSeparate, 1);
         EXPECT_TRUE(t.stored(3, {5, 6, 7}, {50, 60, 70}));
     }},
    {"strings: bad curve", nothing, 3, {N(0), N(0), T(""), T(""), T("xy"), N(0)}, {1, true, 1},
     {{562, "SvrAddXYDataFromString函数，曲线索引非法"}}, nothing},
    {"strings: an unknown curve type refuses every step", [](MethodTest &t) { t.m_object.m_nCurveType = 2; }, 3,
     {N(3), N(0), T(""), T(""), T("xy"), N(1)}, {0, false, 7}, {}, [](MethodTest &t) { curveUnused(t, 3); }},

    {"CSV text: from the variable", nothing, 13, {N(4), N(0), N(1), N(2), T("table"), N(1), N(0)}, {1, true, 0}, {},
     [](MethodTest &t) {
         const auto &c = t.m_object.m_curves[3].m_csvTable;
         EXPECT_EQ(c.m_nCsvSource, 1);
         EXPECT_EQ(c.m_strVariable.str(), "table");
         EXPECT_TRUE(t.stored(4, {0, 1}, {5, 6}));
     }},
    {"CSV text: bad curve is logged only", nothing, 13, {N(9), N(0), N(1), N(2), T("table"), N(1), N(0)},
     {1, true, 1}, {},
     [](MethodTest &t) {
         ASSERT_EQ(standin::log_lines().size(), 1u);
         EXPECT_EQ(standin::log_lines()[0].text, "LoadXYDataFromCSVString函数，曲线索引非法");
     }},
    {"CSV text: refused step", nothing, 13, {N(4), N(0), N(1), N(2), T("table"), N(1), N(2)}, {0, false, 7}, {},
     nothing},

    {"Refresh: one bit per failing curve",
     [](MethodTest &t) {
         for (int curve : {1, 2, 5}) {
             t.m_object.m_curves[curve - 1].m_bUse = 1;
             t.m_object.m_curves[curve - 1].m_nSourceType = curve == 1 ? 2 : 9; // 9: no such source
         }
         t.m_object.m_curves[0].m_csvString.m_strXYValue = "xy";
     },
     4, {}, {1, true, 18}, {}, [](MethodTest &t) { EXPECT_TRUE(t.stored(1, {1, 2}, {10, 20})); }},

    {"SetTrendRange", twoStores, 5, {N(2), N(-10), N(30)}, {1, true, 0}, {},
     [](MethodTest &t) {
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
         EXPECT_EQ(standin::variable(MethodTest::kLow).real, -5.5);
         EXPECT_EQ(standin::variable(MethodTest::kHigh).real, 7.25);
     }},
    {"GetTrendRange: an integer variable takes the truncation", nothing, 6,
     {N(3), V(MethodTest::kLowInt), V(MethodTest::kHighInt)}, {1, true, 0}, {},
     [](MethodTest &t) {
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

void PrintTo(const DataCase &c, std::ostream *os)
{
    *os << c.name;
}

class DataMethods : public MethodTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataMethods, AnswerAndEffect)
{
    const DataCase &c = GetParam();
    c.setUp(*this);
    standin::clear_records();
    EXPECT_EQ(call(c.method, c.args), c.expected);
    EXPECT_EQ(monitorEntries(), c.reports);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Table, DataMethods, ::testing::ValuesIn(kDataCases), caseName<DataCase>);

// ---------------------------------------------------------------------------
// Overlay colours and widths, 14 to 19

struct ColorCase {
    const char *name;
    int method;
    std::vector<Arg> args;
    Answer expected;
    std::optional<QColor> color; // of the appended command, or of the global setting
};

const ColorCase kColorCases[] = {
    {"brush: opacity 100 is alpha 255", 14, {N(255), N(0), N(0), N(100)}, {1, false, 0}, QColor(255, 0, 0, 255)},
    {"brush: opacity 1 is alpha 2", 14, {N(1), N(2), N(3), N(1)}, {1, false, 0}, QColor(1, 2, 3, 2)},
    {"brush: opacity 101 is alpha 257", 14, {N(255), N(0), N(0), N(101)}, {0, false, 1}, std::nullopt},
    {"brush: negative opacity", 14, {N(0), N(0), N(0), N(-1)}, {0, false, 1}, std::nullopt},
    {"brush: huge opacity", 14, {N(0), N(0), N(0), N(2147483647)}, {0, false, 1}, std::nullopt},
    {"brush: red 256", 14, {N(256), N(0), N(0), N(50)}, {0, false, 1}, std::nullopt},
    {"line colour", 15, {N(0), N(128), N(255), N(50)}, {1, false, 0}, QColor(0, 128, 255, 127)},
    {"line colour: blue -1", 15, {N(0), N(0), N(-1), N(50)}, {0, false, 1}, std::nullopt},
    {"global brush", 17, {N(0), N(255), N(0), N(100)}, {1, false, 0}, QColor(0, 255, 0)},
    {"global brush refused", 17, {N(0), N(300), N(0), N(100)}, {0, false, 1}, std::nullopt},
    {"global line colour", 18, {N(9), N(8), N(7), N(0)}, {1, false, 0}, QColor(9, 8, 7, 0)},
    {"global line colour refused", 18, {N(9), N(8), N(7), N(200)}, {0, false, 1}, std::nullopt},
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColorMethods : public MethodTest, public ::testing::WithParamInterface<ColorCase> {};

// The list holds a brush colour, a line, a line colour and a line width
// before each call.
TEST_P(ColorMethods, AnswerAndCommand)
{
    const ColorCase &c = GetParam();
    appendStateCommands();
    EXPECT_EQ(call(c.method, c.args), c.expected);
    const bool global = c.method >= 17;
    std::vector<int> types = {1, 0, 2, 4};
    if (c.color && !global) {
        types.push_back(c.method == 14 ? 1 : 2);
        EXPECT_EQ(paintedColor(*m_object.m_listGraph.back(), c.method == 14), *c.color);
    }
    if (c.color && c.method == 17) {
        types = {0, 2, 4};
        EXPECT_EQ(m_object.m_bGlobalBrush, 1);
        EXPECT_EQ(m_object.m_clrGlobalBrush, *c.color);
    }
    if (c.color && c.method == 18) {
        types = {1, 0, 4};
        EXPECT_EQ(m_object.m_clrGlobalLine, *c.color);
    }
    if (!c.color) {
        EXPECT_EQ(m_object.m_bGlobalBrush, 0);
        EXPECT_EQ(m_object.m_clrGlobalLine, QColor(Qt::black));
    }
    EXPECT_EQ(commandTypes(), types);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorMethods, ::testing::ValuesIn(kColorCases), caseName<ColorCase>);

TEST_F(FolvaneMethods, WidthsInPixels)
{
    const struct {
        int method;
        double width;
        int ret;
        std::vector<int> types; // after the call, from brush colour, line, line colour, line width
        double global;
    } cases[] = {
        {16, 2.5, 1, {1, 0, 2, 4, 4}, 1.0}, {16, 0, 1, {1, 0, 2, 4, 4}, 1.0}, {16, -0.5, 0, {1, 0, 2, 4}, 1.0},
        {16, kNaN, 0, {1, 0, 2, 4}, 1.0},   {19, 3, 1, {1, 0, 2}, 3.0},       {19, -1, 0, {1, 0, 2, 4}, 1.0},
        {19, kInf, 0, {1, 0, 2, 4}, 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(c.width));
        clearList();
        m_object.m_dGlobalLineWidth = 1.0;
        appendStateCommands();
        EXPECT_EQ(call(c.method, {N(c.width)}), (Answer{c.ret, false, std::nullopt}));
        EXPECT_EQ(commandTypes(), c.types);
        EXPECT_EQ(m_object.m_dGlobalLineWidth, c.global);
        if (c.types.size() == 5)
            EXPECT_EQ(paintedPen(*m_object.m_listGraph.back()).widthF(), c.width);
    }
}

// ---------------------------------------------------------------------------
// Drawing commands, 20 to 30, 34, 35, 44 and 45

struct CommandCase {
    const char *name;
    int method;
    std::vector<Arg> args;
    const std::type_info *made; // null: refused
    GRect bounds; // of the command made, before any paint
};

GRect box(double minX, double maxX, double minY, double maxY)
{
    GRect r;
    r.minX = minX;
    r.maxX = maxX;
    r.minY = minY;
    r.maxY = maxY;
    return r;
}

const GRect kNoBounds;

std::vector<Arg> numbers(std::initializer_list<double> values)
{
    std::vector<Arg> args;
    for (double v : values)
        args.push_back(N(v));
    return args;
}

const CommandCase kCommandCases[] = {
    {"line", 20, numbers({0, 1, 4, 3}), &typeid(DrawlineByPoint), box(0, 4, 1, 3)},
    {"line: one X, two Ys", 20, numbers({1, 2, 1, 2.5}), &typeid(DrawlineByPoint), box(1, 1, 2, 2.5)},
    {"line: the same point", 20, numbers({1, 2, 1 + 1e-16, 2}), nullptr, kNoBounds},
    {"line: NaN", 20, numbers({kNaN, 0, 1, 1}), nullptr, kNoBounds},
    {"line by length: 90 degrees ends below", 21, numbers({0, 0, 1, 90}), &typeid(DrawLineByLength), box(0, 0, -1, 0)},
    {"line by length 0", 21, numbers({0, 0, 0, 0}), nullptr, kNoBounds},
    {"line by length, negative", 21, numbers({0, 0, -1, 0}), nullptr, kNoBounds},
    {"polyline: the shorter array and n", 22, {A({0, 1, 2}), A({5, 6}), N(9)}, &typeid(DrawLineByArr), box(0, 1, 5, 6)},
    {"polyline: n cuts", 22, {A({0, 1, 2}), A({5, 6, 7}), N(1)}, &typeid(DrawLineByArr), box(0, 0, 5, 5)},
    {"polyline: n 0", 22, {A({0, 1}), A({5, 6}), N(0)}, nullptr, kNoBounds},
    {"polyline: an empty array", 22, {A({}), A({5, 6}), N(2)}, nullptr, kNoBounds},
    {"polyline: no array", 22, {N(1), A({5, 6}), N(2)}, nullptr, kNoBounds},
    {"polyline: NaN inside", 22, {A({0, kNaN}), A({5, 6}), N(2)}, nullptr, kNoBounds},
    {"arc by rectangle", 23, numbers({0, 2, 4, 2, 0, 90, 0}), &typeid(DrawArcByRect), box(2, 4, 0, 1)},
    {"arc by rectangle: width 0", 23, numbers({0, 2, 0, 2, 0, 90, 0}), nullptr, kNoBounds},
    {"arc by rectangle: height -1", 23, numbers({0, 2, 4, -1, 0, 90, 0}), nullptr, kNoBounds},
    {"arc by points: nothing before a paint",
     24,
     {N(0), N(0), N(2), N(0), N(1), N(1)},
     &typeid(DrawArcByPoint),
     kNoBounds},
    {"arc by points: the same point", 24, {N(0), N(0), N(0), N(0), N(1), N(1)}, nullptr, kNoBounds},
    {"arc by points: radius 0", 24, {N(0), N(0), N(2), N(0), N(0), N(1)}, nullptr, kNoBounds},
    {"arc by three points", 25, numbers({0, 1, 1, 0, 0, -1}), &typeid(DrawArcBy3Points), kNoBounds},
    {"arc by three points on a line", 25, numbers({0, 0, 1, 1, 2, 2}), nullptr, kNoBounds},
    {"ellipse by rectangle", 26, numbers({0, 10, 4, 2, 0}), &typeid(DrawEllipseByRect), box(0, 4, 8, 10)},
    {"ellipse by rectangle: height 0", 26, numbers({0, 10, 4, 0, 0}), nullptr, kNoBounds},
    {"ellipse by centre", 27, numbers({5, 5, 2, 1, 0}), &typeid(DrawEllipseByCenter), box(3, 7, 4, 6)},
    {"ellipse by centre: half axis -2", 27, numbers({5, 5, -2, 1, 0}), nullptr, kNoBounds},
    {"point: its pixel width as a length", 28, numbers({0, 0, 10}), &typeid(DrawPoint), box(-5, 5, -5, 5)},
    {"point: width 0", 28, numbers({0, 0, 0}), nullptr, kNoBounds},
    {"point: infinite", 28, numbers({kInf, 0, 1}), nullptr, kNoBounds},
    {"rectangle", 29, numbers({1, 5, 2, 3, 0}), &typeid(DrawDRect), box(1, 3, 2, 5)},
    {"rectangle: width -1", 29, numbers({1, 5, -1, 3, 0}), nullptr, kNoBounds},
    {"rounded rectangle", 30, numbers({1, 5, 2, 3, 0.5, 0, 0}), &typeid(DrawDRoundedRect), box(1, 3, 2, 5)},
    {"rounded rectangle: radius -1", 30, numbers({1, 5, 2, 3, 0.5, -1, 0}), nullptr, kNoBounds},
    {"rounded rectangle: height 0", 30, numbers({1, 5, 2, 0, 0, 0, 0}), nullptr, kNoBounds},
    {"polygon: three of five and three values",
     34,
     {A({0, 1, 2, 3, 4}), A({0, 1, 0}), N(10)},
     &typeid(DrawPolygon),
     box(0, 2, 0, 1)},
    {"polygon: n 2", 34, {A({0, 1, 2}), A({0, 1, 0}), N(2)}, nullptr, kNoBounds},
    {"polygon: two values", 34, {A({0, 1}), A({0, 1, 0}), N(3)}, nullptr, kNoBounds},
    {"circle by three points", 35, numbers({1, 0, 0, 1, -1, 0}), &typeid(DrawCircleBy3Points), kNoBounds},
    {"circle by three points on a line", 35, numbers({0, 0, 1, 0, 2, 0}), nullptr, kNoBounds},
    {"wide arc: no box before a paint",
     44,
     {N(0), N(0), N(2), N(0), N(1), N(11)},
     &typeid(DrawArcByPointWidthLargeWidth),
     kNoBounds},
    {"wide arc: radius -1", 44, {N(0), N(0), N(2), N(0), N(-1), N(11)}, nullptr, kNoBounds},
    {"wide line: its ends before a paint", 45, numbers({0, 0, 10, 5}), &typeid(DrawlineByPointWidthLargeWidth),
     box(0, 10, 0, 5)},
    {"wide line: the same point", 45, numbers({3, 3, 3, 3}), nullptr, kNoBounds},
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandMethods : public MethodTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandMethods, AppendedOrRefused)
{
    const CommandCase &c = GetParam();
    appendStateCommands();
    const size_t before = m_object.m_listGraph.size();
    EXPECT_EQ(call(c.method, c.args), (Answer{c.made ? 1 : 0, false, std::nullopt}));
    if (!c.made) {
        EXPECT_EQ(m_object.m_listGraph.size(), before);
        return;
    }
    ASSERT_EQ(m_object.m_listGraph.size(), before + 1);
    Graph &made = *m_object.m_listGraph.back();
    EXPECT_EQ(typeid(made), *c.made);
    EXPECT_EQ(made.type(), 0);
    GRect bounds;
    bounds.object = &m_object;
    made.caclRect(bounds);
    EXPECT_NEAR(bounds.minX, c.bounds.minX, 1e-12);
    EXPECT_NEAR(bounds.maxX, c.bounds.maxX, 1e-12);
    EXPECT_NEAR(bounds.minY, c.bounds.minY, 1e-12);
    EXPECT_NEAR(bounds.maxY, c.bounds.maxY, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandMethods, ::testing::ValuesIn(kCommandCases), caseName<CommandCase>);

TEST_F(FolvaneMethods, DelayedDrawingAppendsAndAnswers0)
{
    EXPECT_EQ(call(42, {N(1)}).ret, 0);
    EXPECT_EQ(m_object.m_bDelayDraw, 1);
    EXPECT_EQ(call(20, numbers({0, 0, 1, 1})).ret, 0);
    EXPECT_EQ(call(14, {N(1), N(1), N(1), N(100)}), (Answer{0, false, 0}));
    EXPECT_EQ(call(19, {N(2)}).ret, 0);
    EXPECT_EQ(m_object.m_listGraph.size(), 2u);
    EXPECT_EQ(call(43, {}).ret, 1);
    EXPECT_EQ(call(42, {N(0)}).ret, 0);
    EXPECT_EQ(m_object.m_bDelayDraw, 0);
    EXPECT_EQ(call(20, numbers({0, 0, 1, 1})).ret, 1);
}

TEST_F(FolvaneMethods, DrawingArraysKeepEveryPoint)
{
    const size_t n = size_t{1} << 20;
    std::vector<double> xs(n), ys(n, 1.0);
    for (size_t i = 0; i < xs.size(); ++i)
        xs[i] = double(i);
    for (int method : {22, 34}) {
        SCOPED_TRACE(method);
        ASSERT_EQ(call(method, {A(xs), A(ys), N(2147483647)}).ret, 1);
        GRect bounds;
        m_object.m_listGraph.back()->caclRect(bounds);
        EXPECT_EQ(bounds.maxX, double(n - 1));
    }
}

// ---------------------------------------------------------------------------
// Command list and layout, 31 to 43

TEST_F(FolvaneMethods, ClearGraphDeletesEveryCommandAndTheGlobals)
{
    int deleted = 0;
    for (int i = 0; i < 3; ++i)
        m_object.m_listGraph.push_back(new Counted(deleted, i));
    ASSERT_EQ(call(17, {N(1), N(2), N(3), N(50)}).ret, 1);
    ASSERT_EQ(call(18, {N(4), N(5), N(6), N(50)}).ret, 1);
    ASSERT_EQ(call(19, {N(7)}).ret, 1);
    EXPECT_EQ(call(31, {}), (Answer{1, false, std::nullopt}));
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(m_object.m_listGraph.empty());
    EXPECT_EQ(m_object.m_bGlobalBrush, 0);
    EXPECT_EQ(m_object.m_dGlobalLineWidth, 1.0);
    EXPECT_EQ(m_object.m_clrGlobalBrush, QColor(0, 0, 0, 255));
    EXPECT_EQ(m_object.m_clrGlobalLine, QColor(0, 0, 0, 255));
}

TEST_F(FolvaneMethods, UndoAndDeleteByIndex)
{
    EXPECT_EQ(call(32, {}).ret, 1); // empty: nothing to undo
    EXPECT_EQ(call(33, {N(0)}).ret, 0);
    int deleted = 0;
    for (int i = 0; i < 4; ++i)
        m_object.m_listGraph.push_back(new Counted(deleted, i));
    const struct {
        int method;
        double index;
        int ret;
        std::vector<int> left;
    } steps[] = {
        {33, 4, 0, {0, 1, 2, 3}}, {33, -1, 0, {0, 1, 2, 3}}, {33, 1, 1, {0, 2, 3}},
        {32, 0, 1, {0, 2}},       {33, 0, 1, {2}},           {32, 0, 1, {}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::to_string(s.method) + " " + std::to_string(s.index));
        EXPECT_EQ(call(s.method, {N(s.index)}), (Answer{s.ret, false, std::nullopt}));
        EXPECT_EQ(countedIds(), s.left);
    }
    EXPECT_EQ(deleted, 4);
}

TEST_F(FolvaneMethods, SetRectSquaresOncePerPaint)
{
    const struct {
        CRect region;
        CRect squared;
    } cases[] = {
        {{0, 0, 202, 102}, {0, 0, 202, 202}}, // wide: the bottom grows
        {{0, 0, 102, 252}, {0, 0, 252, 252}}, // tall: the right grows
        {{0, 0, 202, 202}, {0, 0, 202, 202}}, // square already
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(folvane_test::rectText(c.region));
        m_object.set_region(c.region.left, c.region.top, c.region.right, c.region.bottom);
        paint();
        EXPECT_EQ(call(36, {}).ret, 1);
        EXPECT_EQ(call(36, {}).ret, 1); // before the paint: grows once only
        EXPECT_EQ(m_object.m_rcRegion, c.squared);
        paint();
        const XYPictureDomain::GRID_RECT r = m_object.GetRect();
        EXPECT_EQ(r.right - r.left, r.bottom - r.top);
        EXPECT_EQ(call(36, {}).ret, 1);
        EXPECT_EQ(m_object.m_rcRegion, c.squared);
    }
}

TEST_F(FolvaneMethods, MarkVisibilityAndDecimalsMoveTheRegion)
{
    // Marks shown: a paint lays them out, then each change keeps the grid in place.
    m_object.m_bNoXMark = m_object.m_bNoYMark = 0;
    m_object.set_region(20, 20, 419, 279);
    paint();
    const XYPictureDomain::GRID_RECT grid = m_object.GetRect();
    const struct {
        int method;
        double arg;
        int ret;
        int noX, noY, xDecimals, yDecimals;
    } steps[] = {
        {40, 3, 1, 0, 0, 1, 3}, {40, 7, 0, 0, 0, 1, 3}, {40, -1, 0, 0, 0, 1, 3},
        {41, 6, 1, 0, 0, 6, 3}, {41, 7, 0, 0, 0, 6, 3}, {37, 0, 1, 1, 0, 6, 3},
        {38, 0, 1, 1, 1, 6, 3}, {37, 2, 1, 0, 1, 6, 3}, {38, -4, 1, 0, 0, 6, 3},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::to_string(s.method) + " " + std::to_string(s.arg));
        EXPECT_EQ(call(s.method, {N(s.arg)}), (Answer{s.ret, false, std::nullopt}));
        EXPECT_EQ(m_object.m_bNoXMark, s.noX);
        EXPECT_EQ(m_object.m_bNoYMark, s.noY);
        EXPECT_EQ(m_object.m_nXDecimal, s.xDecimals);
        EXPECT_EQ(m_object.m_nYDecimal, s.yDecimals);
        paint();
        const XYPictureDomain::GRID_RECT now = m_object.GetRect();
        EXPECT_EQ(now.right, grid.right);
        EXPECT_EQ(now.top, grid.top);
        EXPECT_EQ(now.left, grid.left);
        EXPECT_EQ(now.bottom, grid.bottom);
    }
}

TEST_F(FolvaneMethods, MoveCenterFitsTheOverlayAndRefiltersTheCurves)
{
    m_object.m_curves[0].m_bUse = 1;
    m_object.StoreCurveData(1, {0, 5, 10}, {0, 2, 5}, false, 0);
    m_object.m_fXMin = 100; // the curve lies outside the X range
    m_object.m_fXMax = 200;
    m_object.FilterOutPoints(0);
    ASSERT_EQ(store(1)->GetSelectedCount(), 0u);
    m_object.m_rcPlot = QRectF(0, 0, 200, 100);

    EXPECT_EQ(call(39, {}), (Answer{0, false, std::nullopt})); // nothing to fit
    EXPECT_EQ(m_object.m_fXMin, 100);
    ASSERT_EQ(call(45, numbers({0, 0, 10, 5})).ret, 1); // wide, not painted yet
    EXPECT_EQ(call(39, {}).ret, 1);
    EXPECT_FLOAT_EQ(m_object.m_fXMin, -1);
    EXPECT_FLOAT_EQ(m_object.m_fXMax, 11);
    EXPECT_FLOAT_EQ(m_object.m_fYMin, -0.5);
    EXPECT_FLOAT_EQ(m_object.m_fYMax, 5.5);
    EXPECT_EQ(store(1)->GetSelectedCount(), 3u);
}

// A curve hidden while a range changes paints in the new range once shown.
TEST_F(FolvaneMethods, AHiddenCurveShowsInTheRangesSetWhileHidden)
{
    struct Case {
        const char *name;
        int rangeMethod;
        std::vector<Arg> range;
        QPoint first, second;
    };
    // X and Y from 0 to 10 mapped into (0, 0)-(200, 100): the points (2, 5)
    // and (8, 5) lie at x 40 and 160, y 50 before the change.
    const Case cases[] = {
        {"X range 0..20", 10, {N(0), N(20)}, {20, 50}, {80, 50}},
        {"Y range 0..20", 5, {N(1), N(0), N(20)}, {40, 75}, {160, 75}},
    };
    const XYPictureDomain::GRID_RECT rect{0, 0, 200, 100};
    qovi::standin::add_variable("pair", qovi::standin::VariableType::text, "2,5,8,5");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 10;
        m_object.m_fCurveYMin[0] = 0;
        m_object.m_fCurveYMax[0] = 10;
        ASSERT_EQ(call(3, {N(1), N(0), T(""), T(""), T("pair"), N(0)}).ret, 1);
        ASSERT_TRUE(stored(1, {2, 8}, {5, 5}));
        int n = 0;
        const QPoint *before = store(1)->GenerateDrawPoints(rect, n);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(before[0], QPoint(40, 50));
        EXPECT_EQ(before[1], QPoint(160, 50));
        ASSERT_EQ(call(7, {N(1), N(0)}).ret, 1);
        ASSERT_EQ(call(c.rangeMethod, c.range).ret, 1);
        ASSERT_EQ(call(7, {N(1), N(1)}).ret, 1);
        const QPoint *after = store(1)->GenerateDrawPoints(rect, n);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(after[0], c.first);
        EXPECT_EQ(after[1], c.second);
    }
}

TEST_F(FolvaneMethods, MoveCenterIgnoresAWideArcBeforeItsFirstPaint)
{
    ASSERT_EQ(call(44, {N(0), N(0), N(2), N(0), N(1), N(1)}).ret, 1);
    EXPECT_EQ(call(39, {}).ret, 0);
    EXPECT_EQ(m_object.m_fXMax, 300);
    paint();
    GRect bounds;
    bounds.object = &m_object;
    m_object.m_listGraph.back()->caclRect(bounds);
    // The band of the upper half circle over (0, 0)-(2, 0), a pen wide.
    EXPECT_NEAR(bounds.minX, 0, 2);
    EXPECT_NEAR(bounds.maxX, 2, 2);
    EXPECT_LT(bounds.minY, 0.1);
    EXPECT_GT(bounds.maxY, 0.9);
    EXPECT_EQ(call(39, {}).ret, 1);
}

// ---------------------------------------------------------------------------
// Outside input: every method with hostile numbers, texts and arrays, then a
// paint. Nothing may crash, hang, or allocate beyond the input (the sanitizer
// run checks the arithmetic).

TEST_F(FolvaneMethods, HostileArgumentsLeaveTheObjectWorking)
{
    const double hostile[] = {kNaN, kInf, -kInf, 1e308, -1e308, 3e38, -2147483648.0, 4294967296.0, 1e-300};
    const auto everyMethod = [&] {
        for (int method = 0; method < 46; ++method) {
            for (double v : hostile) {
                SCOPED_TRACE(std::to_string(method) + " " + std::to_string(v));
                std::vector<Arg> args;
                for (int i = 0; i < 8; ++i)
                    args.push_back(i == 4 && method == 2 ? T(std::string(5000, 'x')) : N(v));
                call(method, args);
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
    EXPECT_EQ(call(42, {N(0)}).ret, 0);
    EXPECT_EQ(call(10, {N(0), N(10)}).result, 0);
    EXPECT_EQ(call(20, numbers({0, 0, 10, 10})).ret, 1);
}

} // namespace
