// Folvane script methods 14 to 45: overlay colours and widths, the drawing
// commands, and the command list and layout. A drawing method checks its
// arguments, appends its command at the end of the list and answers 1, or 0
// in delayed mode; a refused one answers 0 and adds nothing. Only the four
// colour methods set an integer result.
#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "object/folvane.h"
#include "object/folvane_methods.h"
#include "overlay/graph_arcs.h"
#include "overlay/graph_lines.h"
#include "overlay/graph_shapes.h"
#include "overlay/graph_state.h"
#include "overlay/graph_tolerance.h"

namespace XYPictureDomain {
namespace {

// Numbers a script passes to a drawing command: all finite, or the command
// is refused (NaN and infinities have no place on the plot).
template <size_t N>
bool readNumbers(IScriptArgs &args, std::array<double, N> &out)
{
    for (size_t i = 0; i < N; ++i) {
        out[i] = args.get_double(static_cast<int>(i));
        if (!std::isfinite(out[i]))
            return false;
    }
    return true;
}

int drawn(const Folvane &o)
{
    return o.m_bDelayDraw ? 0 : 1;
}

int append(Folvane &o, std::unique_ptr<Graph> command)
{
    o.m_listGraph.push_back(command.get());
    command.release(); // owned by the list now
    return drawn(o);
}

// Red, green, blue and opacity in percent; false when a part lies outside 0-255.
bool readColor(IScriptArgs &args, QColor &color)
{
    const int64_t red = args.get_int(0), green = args.get_int(1), blue = args.get_int(2);
    const int64_t alpha = int64_t{args.get_int(3)} * 255 / 100; // 64 bits: no overflow for any opacity
    for (int64_t part : {red, green, blue, alpha})
        if (part < 0 || part > 255)
            return false;
    color = QColor(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue), static_cast<int>(alpha));
    return true;
}

template <typename Command>
int colorCommand(MethodCall &c)
{
    QColor color;
    if (!readColor(c.args, color)) {
        c.args.set_int_result(1);
        return 0;
    }
    c.args.set_int_result(0);
    return append(c.object, std::make_unique<Command>(color.red(), color.green(), color.blue(), color.alpha()));
}

int setBrushColor(MethodCall &c)
{
    return colorCommand<SetBrushColor>(c);
}

int setLineColor(MethodCall &c)
{
    return colorCommand<SetLineColor>(c);
}

// A width in pixels: not negative, and finite.
bool readWidth(IScriptArgs &args, double &width)
{
    width = args.get_double(0);
    return std::isfinite(width) && width >= 0;
}

int setLineWidth(MethodCall &c)
{
    double width = 0;
    if (!readWidth(c.args, width))
        return 0;
    return append(c.object, std::make_unique<SetLineWidth>(width));
}

int setGlobalBrushColor(MethodCall &c)
{
    QColor color;
    if (!readColor(c.args, color)) {
        c.args.set_int_result(1);
        return 0;
    }
    c.object.m_bGlobalBrush = 1;
    c.object.m_clrGlobalBrush = color;
    c.object.mfDelGrapByType(Graph::kTypeBrushColor);
    c.args.set_int_result(0);
    return drawn(c.object);
}

int setGlobalLineColor(MethodCall &c)
{
    QColor color;
    if (!readColor(c.args, color)) {
        c.args.set_int_result(1);
        return 0;
    }
    c.object.m_clrGlobalLine = color;
    c.object.mfDelGrapByType(Graph::kTypeLineColor);
    c.args.set_int_result(0);
    return drawn(c.object);
}

int setGlobalLineWidth(MethodCall &c)
{
    double width = 0;
    if (!readWidth(c.args, width))
        return 0;
    c.object.m_dGlobalLineWidth = width;
    c.object.mfDelGrapByType(Graph::kTypeLineWidth);
    return drawn(c.object);
}

bool samePoint(double x1, double y1, double x2, double y2)
{
    return std::abs(x1 - x2) <= kGraphTiny && std::abs(y1 - y2) <= kGraphTiny;
}

template <typename Line>
int lineByPoint(MethodCall &c)
{
    std::array<double, 4> v;
    if (!readNumbers(c.args, v) || samePoint(v[0], v[1], v[2], v[3]))
        return 0;
    return append(c.object, std::make_unique<Line>(v[0], v[1], v[2], v[3]));
}

int lineByLength(MethodCall &c)
{
    std::array<double, 4> v;
    if (!readNumbers(c.args, v) || v[2] <= 0)
        return 0;
    return append(c.object, std::make_unique<DrawLineByLength>(v[0], v[1], v[2], v[3]));
}

// The first min(n, shorter array) values of each array, every one of them:
// only memory bounds a drawing array. False when fewer than `least` remain,
// a value is not finite or the copies cannot be made; then nothing is kept.
bool readPoints(IScriptArgs &args, size_t least, std::vector<double> &xs, std::vector<double> &ys)
{
    const std::vector<double> *x = args.get_number_array(0);
    const std::vector<double> *y = args.get_number_array(1);
    const int n = args.get_int(2);
    if (!x || !y || n < static_cast<int>(least))
        return false;
    const size_t count = std::min({static_cast<size_t>(n), x->size(), y->size()});
    if (count < least)
        return false;
    const auto finite = [](double v) { return std::isfinite(v); };
    const auto xEnd = x->begin() + static_cast<std::ptrdiff_t>(count);
    const auto yEnd = y->begin() + static_cast<std::ptrdiff_t>(count);
    if (!std::all_of(x->begin(), xEnd, finite) || !std::all_of(y->begin(), yEnd, finite))
        return false;
    try {
        xs.assign(x->begin(), xEnd);
        ys.assign(y->begin(), yEnd);
    } catch (const std::bad_alloc &) {
        return false; // a command that cannot keep all its points is refused
    }
    return true;
}

template <typename Command, size_t least>
int pointsCommand(MethodCall &c)
{
    std::vector<double> xs, ys;
    if (!readPoints(c.args, least, xs, ys))
        return 0;
    return append(c.object, std::make_unique<Command>(std::move(xs), std::move(ys)));
}

int arcByRect(MethodCall &c)
{
    std::array<double, 7> v;
    if (!readNumbers(c.args, v) || v[2] <= 0 || v[3] <= 0)
        return 0;
    return append(c.object, std::make_unique<DrawArcByRect>(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
}

template <typename Arc>
int arcByPoint(MethodCall &c)
{
    std::array<double, 5> v;
    if (!readNumbers(c.args, v) || samePoint(v[0], v[1], v[2], v[3]) || v[4] <= 0)
        return 0;
    return append(c.object, std::make_unique<Arc>(v[0], v[1], v[2], v[3], v[4], c.args.get_int(5)));
}

template <typename Command>
int byThreePoints(MethodCall &c)
{
    std::array<double, 6> v;
    if (!readNumbers(c.args, v))
        return 0;
    auto command = std::make_unique<Command>(v[0], v[1], v[2], v[3], v[4], v[5]);
    if (!command->check())
        return 0; // three points on one line
    return append(c.object, std::move(command));
}

template <typename Shape>
int shapeBySize(MethodCall &c)
{
    std::array<double, 5> v;
    if (!readNumbers(c.args, v) || v[2] <= 0 || v[3] <= 0)
        return 0;
    return append(c.object, std::make_unique<Shape>(v[0], v[1], v[2], v[3], v[4]));
}

int point(MethodCall &c)
{
    std::array<double, 3> v;
    if (!readNumbers(c.args, v) || v[2] <= 0)
        return 0;
    return append(c.object, std::make_unique<DrawPoint>(v[0], v[1], v[2]));
}

int roundedRect(MethodCall &c)
{
    std::array<double, 7> v;
    if (!readNumbers(c.args, v) || v[2] <= 0 || v[3] <= 0 || v[4] < 0 || v[5] < 0)
        return 0;
    return append(c.object, std::make_unique<DrawDRoundedRect>(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
}

int clearGraph(MethodCall &c)
{
    Folvane &o = c.object;
    o.DeleteGraphs();
    o.m_bGlobalBrush = 0;
    o.m_dGlobalLineWidth = 1.0;
    o.m_clrGlobalBrush = QColor(0, 0, 0, 255);
    o.m_clrGlobalLine = QColor(0, 0, 0, 255);
    return 1;
}

int undo(MethodCall &c)
{
    std::list<Graph *> &list = c.object.m_listGraph;
    if (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
    return 1;
}

int deleteCommand(MethodCall &c)
{
    std::list<Graph *> &list = c.object.m_listGraph;
    const int index = c.args.get_int(0);
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return 0;
    const auto at = std::next(list.begin(), index);
    delete *at;
    list.erase(at);
    return 1;
}

int32_t grown(int32_t edge, int64_t by)
{
    return static_cast<int32_t>(std::min<int64_t>(int64_t{edge} + by, std::numeric_limits<int32_t>::max()));
}

// Grows the region on the right or at the bottom so that the curve rectangle
// becomes square at the next paint; once per paint.
int setRect(MethodCall &c)
{
    Folvane &o = c.object;
    if (!o.m_rcSquaredPlot.isNull() && o.m_rcSquaredPlot == o.m_rcPlot)
        return 1;
    const GRID_RECT r = o.GetRect();
    const int64_t w = std::abs(int64_t{r.right} - r.left);
    const int64_t h = std::abs(int64_t{r.bottom} - r.top);
    if (w == h)
        return 1;
    if (w < h)
        o.m_rcRegion.right = grown(o.m_rcRegion.right, h - w);
    else
        o.m_rcRegion.bottom = grown(o.m_rcRegion.bottom, w - h);
    o.m_rcSquaredPlot = o.m_rcPlot;
    return 1;
}

int setXLabelVisible(MethodCall &c)
{
    c.object.m_bNoXMark = c.args.get_int(0) == 0 ? 1 : 0;
    c.object.changePosition();
    return 1;
}

int setYLabelVisible(MethodCall &c)
{
    c.object.m_bNoYMark = c.args.get_int(0) == 0 ? 1 : 0;
    c.object.changePosition();
    return 1;
}

// The curves are filtered for the new ranges at once, so they are drawn
// in the same range as the marks and the overlay.
int moveCenter(MethodCall &c)
{
    const bool moved = c.object.moveGraphCenter();
    if (moved) {
        c.object.FilterOutPoints(0);
        c.object.changePosition();
    }
    return moved ? 1 : 0;
}

bool validDecimals(int decimals)
{
    return static_cast<unsigned>(decimals) <= 6u;
}

int setYDecimal(MethodCall &c)
{
    const int decimals = c.args.get_int(0);
    if (!validDecimals(decimals))
        return 0;
    c.object.m_nYDecimal = decimals;
    c.object.changePosition();
    return 1;
}

int setXDecimal(MethodCall &c)
{
    const int decimals = c.args.get_int(0);
    if (!validDecimals(decimals))
        return 0;
    c.object.m_nXDecimal = decimals;
    return 1;
}

int setGraphModel(MethodCall &c)
{
    c.object.m_bDelayDraw = c.args.get_int(0) != 0 ? 1 : 0;
    return 0;
}

int refreshGraph(MethodCall &)
{
    return 1;
}

constexpr NamedMethod kOverlayMethods[] = {
    {"SetBrushColor", setBrushColor},
    {"SetLineColor", setLineColor},
    {"SetLineWidth", setLineWidth},
    {"SetGlobalBrushColor", setGlobalBrushColor},
    {"SetGlobalLineColor", setGlobalLineColor},
    {"SetGlobalLineWidth", setGlobalLineWidth},
    {"DrawlineByPoint", lineByPoint<DrawlineByPoint>},
    {"DrawlineByLength", lineByLength},
    {"DrawlineByArr", pointsCommand<DrawLineByArr, 1>},
    {"DrawArcByRect", arcByRect},
    {"DrawArcByPoint", arcByPoint<DrawArcByPoint>},
    {"DrawArcBy3Points", byThreePoints<DrawArcBy3Points>},
    {"DrawEllipseByRect", shapeBySize<DrawEllipseByRect>},
    {"DrawEllipseByCenter", shapeBySize<DrawEllipseByCenter>},
    {"DrawPoint", point},
    {"DrawRect", shapeBySize<DrawDRect>},
    {"DrawRoundedRect", roundedRect},
    {"ClearGraph", clearGraph},
    {"Undo", undo},
    {"Delete", deleteCommand},
    {"DrawPolygon", pointsCommand<DrawPolygon, 3>},
    {"DrawCircleBy3Points", byThreePoints<DrawCircleBy3Points>},
    {"SetRect", setRect},
    {"SetXLabelVisible", setXLabelVisible},
    {"SetYLabelVisible", setYLabelVisible},
    {"MoveCenter", moveCenter},
    {"SetYDecimal", setYDecimal},
    {"SetXDecimal", setXDecimal},
    {"SetGraphModel", setGraphModel},
    {"RefreshGraph", refreshGraph},
    {"DrawArcByPointWidthLargeWidth", arcByPoint<DrawArcByPointWidthLargeWidth>},
    {"DrawlineByPointWidthLargeWidth", lineByPoint<DrawlineByPointWidthLargeWidth>},
};
static_assert(std::size(kOverlayMethods) == kMethodCount - kDataMethodCount, "one row per overlay method");
static_assert(script_method::firstNameMismatch(folvane_method_table::kMethods, kOverlayMethods, kDataMethodCount) < 0,
              "the overlay methods' order differs from the shared table");

} // namespace

ScriptMethod overlayMethod(int number)
{
    return kOverlayMethods[number - kDataMethodCount].method;
}

} // namespace XYPictureDomain
