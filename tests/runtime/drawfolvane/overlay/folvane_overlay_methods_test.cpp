// The free curve's overlay script methods through SvrRunFunc, 14 to 45: one
// table per family (colours and widths, drawing commands), then the command
// list and layout. Each row gives the arguments in script order and what
// the call must answer.
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <limits>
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

using namespace folvane_test::methods;
namespace standin = qovi::standin;

// Non-finite values feed the width and coordinate rows, where each must be refused like an
// out-of-range number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using FolvaneOverlayMethods = MethodTest;

// ---------------------------------------------------------------------------
// Overlay colours and widths, 14 to 19

struct ColorCase {
    const char *name;
    int method;
    std::vector<Arg> args;
    Answer expected;
    std::optional<QColor> color; // of the appended command, or of the global setting
};

// Opacity is a percentage turned into alpha by opacity * 255 / 100, truncated: 1 gives 2.55 and so
// 2, 50 gives 127.5 and so 127, and 101 gives 257, which is past 255 and refused. Any channel
// outside 0..255 is refused too. In these rows the third answer field is 0 when the call is
// accepted and 1 when it is refused.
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

// Lets gtest print a case by its name instead of dumping its bytes.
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
    // Adds one command of each kind, brush colour, line, line colour and line width, which show up
    // as types 1, 0, 2 and 4.
    appendStateCommands();
    EXPECT_EQ(call(c.method, c.args), c.expected);
    // Methods 17 and 18 change the object's global colours instead of appending a command.
    const bool global = c.method >= 17;
    std::vector<int> types = {1, 0, 2, 4};
    if (c.color && !global) {
        // An accepted 14 appends a brush colour command (type 1) and an accepted 15 appends a line
        // colour command (type 2), after the four already there.
        types.push_back(c.method == 14 ? 1 : 2);
        EXPECT_EQ(paintedColor(*m_object.m_listGraph.back(), c.method == 14), *c.color);
    }
    if (c.color && c.method == 17) {
        // Setting the global brush also removes the brush colour command already in the list, so
        // only the line, the line colour and the width are left.
        types = {0, 2, 4};
        EXPECT_EQ(m_object.m_bGlobalBrush, 1);
        EXPECT_EQ(m_object.m_clrGlobalBrush, *c.color);
    }
    if (c.color && c.method == 18) {
        // Likewise, the global line colour removes the existing line colour command.
        types = {1, 0, 4};
        EXPECT_EQ(m_object.m_clrGlobalLine, *c.color);
    }
    // A refused call must leave the globals at their defaults: no global brush and a black line
    // colour.
    if (!c.color) {
        EXPECT_EQ(m_object.m_bGlobalBrush, 0);
        EXPECT_EQ(m_object.m_clrGlobalLine, QColor(Qt::black));
    }
    EXPECT_EQ(commandTypes(), types);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorMethods, ::testing::ValuesIn(kColorCases), caseName<ColorCase>);

// Method 16 appends a width command, and it accepts 0 but not a negative or NaN width. Method 19
// sets the global width and removes the existing width command, so the list ends at three. A
// refused call leaves both the list and the global width of 1.0 unchanged.
TEST_F(FolvaneOverlayMethods, WidthsInPixels)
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
        // Every case starts from an empty list and a global width of 1.0, so the expected global
        // width is either 1.0 or the new value.
        clearList();
        m_object.m_dGlobalLineWidth = 1.0;
        appendStateCommands();
        EXPECT_EQ(call(c.method, {N(c.width)}), (Answer{c.ret, false, std::nullopt}));
        EXPECT_EQ(commandTypes(), c.types);
        EXPECT_EQ(m_object.m_dGlobalLineWidth, c.global);
        // Five types means a width command was appended, and its pen must carry the width exactly
        // as it was passed.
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

// Takes min and max X, then min and max Y, with no object attached.
GRect box(double minX, double maxX, double minY, double maxY)
{
    return GRect{minX, maxX, minY, maxY, nullptr};
}

// A command that merges no bounds leaves the default-constructed GRect as it was, so refused rows
// and rows without bounds before a paint compare with this.
const GRect kNoBounds;

// Y counts upward here. A length of 1 at 90 degrees from (0, 0) ends at (0, -1). A rectangle given
// as (1, 5) with width 2 and height 3 spans x 1..3 and y 2..5, since its height runs down from y.
// A point of width 10 covers 5 each way. Polylines and polygons use the shortest of the two arrays
// and n, so (5, 3, 10) keeps three points. A polygon needs at least three points.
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

// The command table joins the same call helpers through the gtest parameter interface.
class CommandMethods : public MethodTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandMethods, AppendedOrRefused)
{
    const CommandCase &c = GetParam();
    // The four state commands go in first, so each new command must come after them and not
    // replace them.
    appendStateCommands();
    // The size before the call lets a refused row check that nothing at all was appended.
    const size_t before = m_object.m_listGraph.size();
    EXPECT_EQ(call(c.method, c.args), (Answer{c.made ? 1 : 0, false, std::nullopt}));
    if (!c.made) {
        EXPECT_EQ(m_object.m_listGraph.size(), before);
        return;
    }
    ASSERT_EQ(m_object.m_listGraph.size(), before + 1);
    Graph &made = *m_object.m_listGraph.back();
    // Graph is polymorphic, so typeid of the dereferenced command gives its dynamic type.
    EXPECT_EQ(typeid(made), *c.made);
    // Every drawing command reports type 0, the same type as the line among the state commands.
    EXPECT_EQ(made.type(), 0);
    GRect bounds;
    // The object is set so that commands which map through the object's scale can reach it while
    // merging.
    bounds.object = &m_object;
    made.caclRect(bounds);
    EXPECT_NEAR(bounds.minX, c.bounds.minX, 1e-12);
    EXPECT_NEAR(bounds.maxX, c.bounds.maxX, 1e-12);
    EXPECT_NEAR(bounds.minY, c.bounds.minY, 1e-12);
    EXPECT_NEAR(bounds.maxY, c.bounds.maxY, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandMethods, ::testing::ValuesIn(kCommandCases), caseName<CommandCase>);

// With delayed drawing turned on by 42 with 1, drawing and colour calls answer 0 yet still append,
// and the colour answer keeps its accepted 0. Once 42 with 0 turns it off, a line answers 1 again.
TEST_F(FolvaneOverlayMethods, DelayedDrawingAppendsAndAnswers0)
{
    EXPECT_EQ(call(42, {N(1)}).ret, 0);
    EXPECT_EQ(m_object.m_bDelayDraw, 1);
    EXPECT_EQ(call(20, numbers({0, 0, 1, 1})).ret, 0);
    EXPECT_EQ(call(14, {N(1), N(1), N(1), N(100)}), (Answer{0, false, 0}));
    EXPECT_EQ(call(19, {N(2)}).ret, 0);
    // The line from 20 and the brush colour from 14 were appended; 19 only sets the global width.
    EXPECT_EQ(m_object.m_listGraph.size(), 2u);
    EXPECT_EQ(call(43, {}).ret, 1);
    EXPECT_EQ(call(42, {N(0)}).ret, 0);
    EXPECT_EQ(m_object.m_bDelayDraw, 0);
    EXPECT_EQ(call(20, numbers({0, 0, 1, 1})).ret, 1);
}

// Uses 2^20 points with n at INT_MAX, so n only caps the count. Every point must stay, which makes
// the largest X 1048575.
TEST_F(FolvaneOverlayMethods, DrawingArraysKeepEveryPoint)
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

TEST_F(FolvaneOverlayMethods, ClearGraphDeletesEveryCommandAndTheGlobals)
{
    // Each Counted adds to the shared counter when it is destroyed, so the count shows whether the
    // clear deleted every command.
    int deleted = 0;
    for (int i = 0; i < 3; ++i)
        m_object.m_listGraph.push_back(new Counted(deleted, i));
    // All three globals are set first so the clear can be seen resetting them.
    ASSERT_EQ(call(17, {N(1), N(2), N(3), N(50)}).ret, 1);
    ASSERT_EQ(call(18, {N(4), N(5), N(6), N(50)}).ret, 1);
    ASSERT_EQ(call(19, {N(7)}).ret, 1);
    EXPECT_EQ(call(31, {}), (Answer{1, false, std::nullopt}));
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(m_object.m_listGraph.empty());
    EXPECT_EQ(m_object.m_bGlobalBrush, 0);
    EXPECT_EQ(m_object.m_dGlobalLineWidth, 1.0);
    // After the clear the globals are back at their defaults: no global brush, a width of 1.0 and
    // opaque black for both colours.
    EXPECT_EQ(m_object.m_clrGlobalBrush, QColor(0, 0, 0, 255));
    EXPECT_EQ(m_object.m_clrGlobalLine, QColor(0, 0, 0, 255));
}

// Method 32 drops the last command and still answers 1 on an empty list. Method 33 deletes by
// zero-based index and answers 0 for an index outside the list.
TEST_F(FolvaneOverlayMethods, UndoAndDeleteByIndex)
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
    // All four commands end up destroyed, through either undo or delete.
    EXPECT_EQ(deleted, 4);
}

// Method 36 grows the shorter side of the region to match the longer: 202 x 102 becomes 202 x 202.
// A second call before the paint must not grow it again, and after the paint the grid itself is
// square.
TEST_F(FolvaneOverlayMethods, SetRectSquaresOncePerPaint)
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

// Method 40 sets the Y decimals and 41 sets the X decimals; each accepts 0..6 and refuses 7 and
// -1. Methods 37 and 38 hide the X and Y marks for 0 and show them for any other value, even -4.
// Each change must move the region so that the painted grid stays where it was.
TEST_F(FolvaneOverlayMethods, MarkVisibilityAndDecimalsMoveTheRegion)
{
    // Marks shown: a paint lays them out, then each change keeps the grid in place.
    m_object.m_bNoXMark = m_object.m_bNoYMark = 0;
    m_object.set_region(20, 20, 419, 279);
    paint();
    // The reference grid, taken after the first layout with the marks shown.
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

TEST_F(FolvaneOverlayMethods, MoveCenterFitsTheOverlayAndRefiltersTheCurves)
{
    m_object.m_curves[0].m_bUse = 1;
    m_object.StoreCurveData(1, {0, 5, 10}, {0, 2, 5}, false, 0);
    m_object.m_fXMin = 100; // the curve lies outside the X range
    m_object.m_fXMax = 200;
    m_object.FilterOutPoints(0);
    // The curve lies wholly outside X 100..200, so before the fit no point is selected.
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
TEST_F(FolvaneOverlayMethods, AHiddenCurveShowsInTheRangesSetWhileHidden)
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
    // Method 3 reads this text as x,y pairs, giving the points (2, 5) and (8, 5) for curve 1.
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
        // Method 7 hides curve 1 here and shows it again after the range has changed.
        ASSERT_EQ(call(7, {N(1), N(0)}).ret, 1);
        // With X 0..20 there are 10 pixels per unit, so x 2 and 8 land at 20 and 80. With Y 0..20
        // there are 5 pixels per unit, so y 5 lands at 100 - 25 = 75.
        ASSERT_EQ(call(c.rangeMethod, c.range).ret, 1);
        ASSERT_EQ(call(7, {N(1), N(1)}).ret, 1);
        const QPoint *after = store(1)->GenerateDrawPoints(rect, n);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(after[0], c.first);
        EXPECT_EQ(after[1], c.second);
    }
}

// Before its first paint the wide arc has no bounds, so 39 answers 0 and X max keeps its earlier
// 300. Once painted, the arc's band does give bounds and 39 then succeeds.
TEST_F(FolvaneOverlayMethods, MoveCenterIgnoresAWideArcBeforeItsFirstPaint)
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

} // namespace
