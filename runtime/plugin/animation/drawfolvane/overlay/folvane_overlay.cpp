// Folvane drawing-command overlay: painting the command list, the mapping
// the commands use, fitting the ranges to them and removing them by type.
#include <QBrush>
#include <QDebug>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "object/curve_limits.h"
#include "object/folvane.h"
#include "overlay/graph.h"
#include "overlay/graph_tolerance.h"

namespace XYPictureDomain {
namespace {

bool isFloatRange(double lo, double hi)
{
    // A reversed range fails, as does an end rejected by withinFloatRange.
    return withinFloatRange(lo) && withinFloatRange(hi) && hi >= lo;
}

// Widens [lo, hi] about its centre to the given extent.
void widenAbout(float &lo, float &hi, double extent)
{
    // The centre is taken in double: lo 0 and hi 10 widened to 20 give −5..15.
    const double centre = (static_cast<double>(lo) + hi) / 2;
    lo = static_cast<float>(centre - extent / 2);
    hi = static_cast<float>(centre + extent / 2);
}

// More decimals for marks whose divisions are small.
void fitDecimals(int32_t &decimals, double extent, int32_t divisions)
{
    // Zero divisions would divide by zero, so the decimals are left as they are.
    if (divisions == 0)
        return;
    // An extent of 10 over 10 divisions is 1 per division, which sets 2 decimals; 2 or more per
    // division leaves the decimals unchanged.
    const double perDivision = extent / divisions;
    if (perDivision < 0.001)
        decimals = 6;
    else if (perDivision < 0.5)
        decimals = 4;
    else if (perDivision < 2)
        decimals = 2;
}

} // namespace

void Folvane::mfDrawGraphs(QPainter *painter)
{
    if (!painter || m_listGraph.empty())
        return;
    // The graph rectangle is refreshed on each paint, so the mapping methods use the current
    // layout.
    const GRID_RECT r = GetRect();
    m_rcGraph = CRect(r.left, r.top, r.right, r.bottom);
    const double dx = static_cast<double>(m_fXMax) - m_fXMin;
    const double dy = static_cast<double>(m_fYMax) - m_fYMin;
    // A zero range would make the scale infinite, so nothing is drawn.
    if (std::abs(dx) < kGraphTiny || std::abs(dy) < kGraphTiny)
        return;
    // The scale is pixels per unit: 400 pixels over a range of 0..100 gives 4.
    m_dScaleX = std::abs((static_cast<double>(r.right) - r.left) / dx);
    m_dScaleY = std::abs((static_cast<double>(r.bottom) - r.top) / dy);

    // Commands change the pen, brush and clip, and save/restore keeps those changes from reaching
    // later painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The rectangle is intersected with any clip already set, never widening it.
    painter->setClipRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), Qt::IntersectClip);
    if (m_bGlobalBrush)
        painter->setBrush(QBrush(m_clrGlobalBrush, Qt::SolidPattern));
    QPen pen = painter->pen();
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setColor(m_clrGlobalLine);
    pen.setWidthF(m_dGlobalLineWidth);
    painter->setPen(pen);
    // Colour and width commands change the painter for the commands after them.
    const auto paintCommands = [this](QPainter &p) {
        for (Graph *graph : m_listGraph)
            if (graph)
                graph->draw(&p, this);
    };
    // When the replay does not paint, the commands are painted on the painter directly.
    if (!m_overlayReplay.paint(*painter, overlayState(r), paintCommands))
        paintCommands(*painter);
    painter->restore();
}

std::vector<double> Folvane::overlayState(const GRID_RECT &rect) const
{
    // Ranges, rectangle and one serial per command: a change to any of them changes the state; a
    // null command adds 0.
    std::vector<double> state{m_fXMin,
                              m_fXMax,
                              m_fYMin,
                              m_fYMax,
                              static_cast<double>(rect.left),
                              static_cast<double>(rect.top),
                              static_cast<double>(rect.right),
                              static_cast<double>(rect.bottom)};
    state.reserve(state.size() + m_listGraph.size());
    for (const Graph *graph : m_listGraph)
        state.push_back(graph ? static_cast<double>(graph->serial()) : 0.0);
    return state;
}

QPointF Folvane::GenerateDrawPoints(double x, double y) const
{
    // With a degenerate range every point maps to the origin.
    if (std::abs(static_cast<double>(m_fXMax) - m_fXMin) < kGraphTiny ||
        std::abs(static_cast<double>(m_fYMax) - m_fYMin) < kGraphTiny)
        return QPointF(0, 0);
    // Y is flipped, so yMin lies on the bottom edge: left 10, xMin 0 and scale 4 put x 5 at pixel
    // 30.
    return QPointF(m_rcGraph.left + (x - m_fXMin) * m_dScaleX, m_rcGraph.bottom - (y - m_fYMin) * m_dScaleY);
}

QPointF Folvane::CalcPoints(const QPointF &pixel) const
{
    const CRect &r = m_rcGraph;
    // With a zero-width or zero-height rectangle the pixel is returned unchanged.
    if (r.right == r.left || r.top == r.bottom)
        return pixel;
    // This is the inverse of GenerateDrawPoints, in float; top − bottom is negative, which flips Y
    // back.
    const float x =
        static_cast<float>(pixel.x() - r.left) * (m_fXMax - m_fXMin) / static_cast<float>(r.right - r.left) + m_fXMin;
    const float y =
        static_cast<float>(pixel.y() - r.bottom) * (m_fYMax - m_fYMin) / static_cast<float>(r.top - r.bottom) + m_fYMin;
    return QPointF(x, y);
}

double Folvane::GenerateXLength(double length) const
{
    if (std::abs(static_cast<double>(m_rcGraph.right) - m_rcGraph.left) < kGraphTiny)
        return 0;
    return length * m_dScaleX;
}

double Folvane::GenerateYlength(double length) const
{
    if (std::abs(static_cast<double>(m_rcGraph.bottom) - m_rcGraph.top) < kGraphTiny)
        return 0;
    return length * m_dScaleY;
}

double Folvane::computeX(double length) const
{
    const double extent = std::abs(static_cast<double>(m_rcGraph.right) - m_rcGraph.left);
    if (extent < kGraphTiny)
        return 0;
    // Pixels to units: a range of 100 over 400 pixels turns 8 pixels into 2 units.
    return (static_cast<double>(m_fXMax) - m_fXMin) * length / extent;
}

double Folvane::computeY(double length) const
{
    const double extent = std::abs(static_cast<double>(m_rcGraph.bottom) - m_rcGraph.top);
    if (extent < kGraphTiny)
        return 0;
    return (static_cast<double>(m_fYMax) - m_fYMin) * length / extent;
}

bool Folvane::moveGraphCenter()
{
    const GRID_RECT r = GetRect();
    m_rcGraph = CRect(r.left, r.top, r.right, r.bottom);
    GRect bounds;
    bounds.object = this; // the wide commands turn their pixel boxes back through it
    for (Graph *graph : m_listGraph)
        if (graph)
            graph->caclRect(bounds);
    // On bounds that are not a valid range, false is returned and the ranges stay unchanged.
    if (!isFloatRange(bounds.minX, bounds.maxX) || !isFloatRange(bounds.minY, bounds.maxY))
        return false;
    qDebug().nospace() << "...rect = " << bounds.minX << "," << bounds.maxX << "," << bounds.minY << "," << bounds.maxY;

    // Half a unit of margin is added on every side of the commands' bounds.
    m_fXMin = static_cast<float>(bounds.minX - 0.5);
    m_fXMax = static_cast<float>(bounds.maxX + 0.5);
    m_fYMin = static_cast<float>(bounds.minY - 0.5);
    m_fYMax = static_cast<float>(bounds.maxY + 0.5);
    m_fCurveYMin[0] = m_fYMin;
    m_fCurveYMax[0] = m_fYMax;

    // Same units per pixel on both axes: widen the axis that has fewer.
    const GRID_RECT curve = GetRect();
    const double pw = std::abs(static_cast<double>(curve.right) - curve.left);
    const double ph = std::abs(static_cast<double>(curve.bottom) - curve.top);
    if (pw > 0 && ph > 0) {
        const double xPerPixel = std::abs(static_cast<double>(m_fXMax) - m_fXMin) / pw;
        const double yPerPixel = std::abs(static_cast<double>(m_fYMax) - m_fYMin) / ph;
        // pw 400, ph 200, X 0..100 (0.25 per pixel) and Y 0..20 (0.1 per pixel) widen Y to 50
        // units about 10, giving −15..35.
        if (xPerPixel > yPerPixel)
            widenAbout(m_fYMin, m_fYMax, xPerPixel * ph);
        else if (xPerPixel < yPerPixel)
            widenAbout(m_fXMin, m_fXMax, yPerPixel * pw);
        // The first curve's Y limits follow the widened range.
        m_fCurveYMin[0] = m_fYMin;
        m_fCurveYMax[0] = m_fYMax;
        fitDecimals(m_nYDecimal, static_cast<double>(m_fYMax) - m_fYMin, m_nYMainGrid);
        fitDecimals(m_nXDecimal, static_cast<double>(m_fXMax) - m_fXMin, m_nXMainGrid);
    }
    return true;
}

void Folvane::mfDelGrapByType(int type)
{
    for (auto it = m_listGraph.begin(); it != m_listGraph.end();) {
        Graph *graph = *it;
        // Only non-null commands of another type are kept.
        if (graph && graph->type() != type) {
            ++it;
            continue;
        }
        delete graph; // the list owns its commands; null nodes go too
        // erase returns the next node, so the loop goes on without skipping any node.
        it = m_listGraph.erase(it);
    }
}

} // namespace XYPictureDomain
