// Curve painting, with the column reduction of long jagged curves.
#include "store/pic_draw_factory.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/checked_geometry.h"
#include "store/neighbour_lines.h"
#include "store/opaque_fill.h"
#include "object/raster_target.h"
#include "store/segment_clip.h"

namespace XYPictureDomain {
namespace {

enum class SegmentMode { Reduced, Plain };

// True when the line a-b lies wholly beyond one edge of box; for a = the
// top left and b = the bottom right corner, when the rectangle does.
bool misses(const GRID_RECT &box, const QPoint &a, const QPoint &b)
{
    return (a.x() < box.left && b.x() < box.left) || (a.x() > box.right && b.x() > box.right) ||
           (a.y() < box.top && b.y() < box.top) || (a.y() > box.bottom && b.y() > box.bottom);
}

bool contains(const GRID_RECT &box, const QPoint &p)
{
    return p.x() >= box.left && p.x() <= box.right && p.y() >= box.top && p.y() <= box.bottom;
}

// The lines in one call where both their ends lie in the box, the others one
// call each, as the plain rendering draws them: the raster engine cuts the
// whole of a call that reaches far from the device before it strokes it, and
// a wide line cut there may paint a pixel column or row beside its own.
void drawLinesEachAsAlone(QPainter *painter, const std::vector<QLine> &lines, const GRID_RECT &box)
{
    std::vector<QLine> near;
    near.reserve(lines.size());
    for (const QLine &line : lines) {
        if (contains(box, line.p1()) && contains(box, line.p2()))
            near.push_back(line);
        else
            painter->drawLines(&line, 1);
    }
    painter->drawLines(near.data(), static_cast<int>(near.size()));
}

// What the painter shows, grown by its pen's reach, in whole pixels of its
// coordinates; everywhere when that is not known.
GRID_RECT shownBox(const QPainter &painter)
{
    const QRectF box = paintableBox(painter, segment_clip::penReach(painter));
    if (box.isEmpty())
        return CPicDrawFactory::kEverywhere;
    using checked_geometry::truncToInt;
    return GRID_RECT{truncToInt(std::floor(box.left())), truncToInt(std::floor(box.top())),
                     truncToInt(std::ceil(box.right())), truncToInt(std::ceil(box.bottom()))};
}

// Where both ends of a line must lie for the painter to paint it uncut: the
// rectangle, within what the painter shows.
GRID_RECT uncutBox(const QPainter &painter, const GRID_RECT &rect)
{
    const QRectF box = paintableBox(painter, 0);
    if (box.isEmpty())
        return GRID_RECT{0, 0, -1, -1}; // holds no point
    using checked_geometry::truncToInt;
    return GRID_RECT{std::max(rect.left, truncToInt(std::ceil(box.left()))),
                     std::max(rect.top, truncToInt(std::ceil(box.top()))),
                     std::min(rect.right, truncToInt(std::ceil(box.right()) - 1)),
                     std::min(rect.bottom, truncToInt(std::ceil(box.bottom()) - 1))};
}

void drawSegmentsPlain(QPainter *painter, const QPoint *points, int n, const GRID_RECT &shown)
{
    for (int i = 0; i + 1 < n; ++i)
        if (!misses(shown, points[i], points[i + 1]))
            painter->drawLines(points + i, 1);
}

// The line width the reduction works with: a width-0 pen paints one pixel.
int reducedWidth(const QPen &pen)
{
    return pen.widthF() == 0 ? 1 : static_cast<int>(pen.widthF());
}

// What a curve is reduced to, kept from one curve to the next so that a
// frame allocates nothing once the buffers have grown.
struct ReducedBuffers {
    CPicDrawFactory::ReducedSegments reduced;
    std::vector<QRect> merged;
};

ReducedBuffers &reducedBuffers()
{
    thread_local ReducedBuffers buffers;
    return buffers;
}

// Spans are filled with the pen's colour as the lines store it: rectangles
// give the pixels of vertical lines at less cost. Where the image can take
// them directly they are stored there as they are. Else one-pixel spans of
// neighbouring columns are merged into bands first, to save calls; wider
// blocks overlap their neighbours and are filled as they are.
void drawReduced(QPainter *painter, ReducedBuffers &buffers, int width, const GRID_RECT &shown, PainterClip clip)
{
    const CPicDrawFactory::ReducedSegments &reduced = buffers.reduced;
    const QPen pen = painter->pen();
    drawLinesEachAsAlone(painter, reduced.links, shown);
    const QColor colour = lineColourAsFill(*painter, pen.brush().color());
    const OpaqueFill direct(*painter, colour, clip);
    if (direct.ready()) {
        direct.fill(reduced.spans.data(), reduced.spans.size());
        return;
    }
    const QBrush brush = painter->brush();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    if (width == 1)
        CPicDrawFactory::MergeSpansInto(reduced.spans, buffers.merged);
    const std::vector<QRect> &fills = width == 1 ? buffers.merged : reduced.spans;
    painter->drawRects(fills.data(), static_cast<int>(fills.size()));
    painter->setBrush(brush);
    painter->setPen(pen);
}

// All segments in one call: each pixel takes the pen's colour however often
// it is painted, so the calls may be joined.
void drawSegmentsGathered(QPainter *painter, const QPoint *points, int n, const GRID_RECT &shown)
{
    if (n < 2)
        return;
    std::vector<QLine> lines;
    lines.reserve(static_cast<size_t>(n) - 1);
    for (int i = 0; i + 1 < n; ++i)
        if (!misses(shown, points[i], points[i + 1]))
            lines.emplace_back(points[i], points[i + 1]);
    drawLinesEachAsAlone(painter, lines, shown);
}

void drawSegments(QPainter *painter, const QPoint *points, int n, GRID_RECT rect, SegmentMode mode, PainterClip clip)
{
    if (mode == SegmentMode::Plain) {
        drawSegmentsPlain(painter, points, n, CPicDrawFactory::kEverywhere);
        return;
    }
    // On each path below a line paints its pixels on its own: lines beyond
    // what shows are left out, so a region far wider than the device costs
    // what shows.
    const GRID_RECT shown = shownBox(*painter);
    if (CPicDrawFactory::CanReduceSegments(painter)) {
        const int width = reducedWidth(painter->pen());
        LinkPieces pieces;
        if (width == 1)
            pieces = LinkPieces{&NeighbourLines::forPen(painter->pen()), uncutBox(*painter, rect)};
        ReducedBuffers &buffers = reducedBuffers();
        CPicDrawFactory::ReduceSegmentsInto(buffers.reduced, points, n, rect, width, shown, pieces);
        drawReduced(painter, buffers, width, shown, clip);
    } else if (CPicDrawFactory::CanGatherSegments(painter)) {
        drawSegmentsGathered(painter, points, n, shown);
    } else {
        drawSegmentsPlain(painter, points, n, shown);
    }
}

// Dots twice as wide as the curve pen, one call each.
void drawDots(QPainter *painter, const QPen &pen, const QPoint *points, int n)
{
    QPen dot = painter->pen();
    dot.setWidthF(pen.widthF() * 2);
    painter->setPen(dot);
    for (int i = 0; i < n; ++i)
        painter->drawPoint(points[i]);
}

void drawCurve(QPainter *painter, CurveShape shape, const QPen &pen, GRID_RECT rect, const QPoint *points, int n,
               SegmentMode mode, PainterClip clip)
{
    if (!painter || !points || n <= 0)
        return;
    painter->save();
    painter->setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)), Qt::IntersectClip);
    painter->setPen(pen);
    switch (shape) {
    case SHAPE_LINES: drawSegments(painter, points, n, rect, mode, clip); break;
    case SHAPE_POINTS: drawDots(painter, pen, points, n); break;
    case SHAPE_LINES_POINTS:
        drawSegments(painter, points, n, rect, mode, clip);
        drawDots(painter, pen, points, n);
        break;
    default: break;
    }
    painter->restore();
}

bool isWholePixelTranslation(const QTransform &t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// A solid, opaque pen, no antialiasing, plain source-over blending and a
// whole-pixel translation on the raster engine: a pixel takes the pen's colour
// however often it is painted.
bool paintsOpaqueAndAligned(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QPen pen = painter->pen();
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           !painter->testRenderHint(QPainter::Antialiasing) &&
           !painter->testRenderHint(QPainter::Qt4CompatiblePainting) &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver && painter->opacity() == 1.0 &&
           isWholePixelTranslation(painter->deviceTransform());
}

// Consecutive points in one pixel column.
struct ColumnRun {
    int column;
    int lowest, highest;
    bool hasSpan; // more than one point: the run has segments inside its column
    QPoint entry, exit;
};

// The run starting at points[first]; first moves past it.
ColumnRun nextColumnRun(const QPoint *points, int n, int &first)
{
    ColumnRun run{points[first].x(), points[first].y(), points[first].y(), false, points[first], points[first]};
    int last = first;
    while (last + 1 < n && points[last + 1].x() == run.column) {
        ++last;
        run.lowest = std::min(run.lowest, points[last].y());
        run.highest = std::max(run.highest, points[last].y());
    }
    run.hasSpan = last > first;
    run.exit = points[last];
    first = last + 1;
    return run;
}

// A segment between neighbouring columns paints only pixels of those two
// columns between its end rows; when both spans hold those rows it adds nothing.
bool linkCovered(const ColumnRun &from, const ColumnRun &to)
{
    if (!from.hasSpan || !to.hasSpan || std::abs(static_cast<long long>(to.column) - from.column) != 1)
        return false;
    const int top = std::min(from.exit.y(), to.entry.y());
    const int bottom = std::max(from.exit.y(), to.entry.y());
    return from.lowest <= top && bottom <= from.highest && to.lowest <= top && bottom <= to.highest;
}

// Rows top..bottom of one column; empty when top > bottom.
struct Rows {
    long long top = 1;
    long long bottom = 0;
    bool empty() const { return top > bottom; }
    void add(const Rows &other)
    {
        if (other.empty())
            return;
        top = empty() ? other.top : std::min(top, other.top);
        bottom = empty() ? other.bottom : std::max(bottom, other.bottom);
    }
};

// `count` rows from row `from` towards row `to`.
Rows rowsFrom(long long from, long long to, int count)
{
    if (count <= 0)
        return Rows{};
    return to >= from ? Rows{from, from + count - 1} : Rows{from - count + 1, from};
}

} // namespace

void CPicDrawFactory::ReduceSegmentsInto(ReducedSegments &reduced, const QPoint *points, int n, GRID_RECT rect,
                                         int width, GRID_RECT shown, LinkPieces linkPieces)
{
    reduced.spans.clear();
    reduced.links.clear();
    // In 64 bits: points far outside the plot lie at the int limits.
    const long long before = width / 2;
    const long long after = width - 1 - before;
    const auto addSpan = [&](const ColumnRun &run, const Rows &rows) {
        const long long left = std::max<long long>(run.column - before, rect.left);
        const long long right = std::min<long long>(run.column + after, rect.right);
        const long long top = std::max<long long>(rows.top - before, rect.top);
        const long long bottom = std::min<long long>(rows.bottom + after, rect.bottom);
        const QPoint topLeft(static_cast<int>(left), static_cast<int>(top));
        const QPoint bottomRight(static_cast<int>(right), static_cast<int>(bottom));
        if (!rows.empty() && left <= right && top <= bottom && !misses(shown, topLeft, bottomRight))
            reduced.spans.emplace_back(topLeft, bottomRight);
    };
    const bool piecesApply = width == 1 && linkPieces.lines;
    // A column's span is added once the link leaving it is known: with a
    // one-pixel pen that link may paint part of it.
    ColumnRun previous{};
    Rows previousRows;
    for (int first = 0; first < n;) {
        const bool linked = first > 0;
        const ColumnRun run = nextColumnRun(points, n, first);
        Rows rows = run.hasSpan ? Rows{run.lowest, run.highest} : Rows{};
        if (linked) {
            NeighbourLinePieces pieces{};
            if (piecesApply && contains(linkPieces.within, previous.exit) && contains(linkPieces.within, run.entry) &&
                linkPieces.lines->pieces(previous.exit, run.entry, pieces)) {
                previousRows.add(rowsFrom(previous.exit.y(), run.entry.y(), pieces.atStart));
                rows.add(rowsFrom(run.entry.y(), previous.exit.y(), pieces.atEnd));
            } else if ((width != 1 || !linkCovered(previous, run)) && !misses(shown, previous.exit, run.entry)) {
                reduced.links.emplace_back(previous.exit, run.entry);
            }
            addSpan(previous, previousRows);
        }
        previous = run;
        previousRows = rows;
    }
    if (n > 0)
        addSpan(previous, previousRows);
}

void CPicDrawFactory::MergeSpansInto(const std::vector<QRect> &spans, std::vector<QRect> &fills)
{
    // The band holds rows top..bottom of every span in columns left..right.
    fills.clear();
    bool open = false;
    int left = 0, right = 0, top = 0, bottom = 0;
    auto fill = [&](int x0, int y0, int x1, int y1) { fills.emplace_back(QPoint(x0, y0), QPoint(x1, y1)); };
    for (const QRect &span : spans) {
        const int x = span.left(), t = span.top(), b = span.bottom();
        if (open && static_cast<long long>(x) == static_cast<long long>(right) + 1) {
            const int shareTop = std::max(top, t), shareBottom = std::min(bottom, b);
            // Go on while the shared rows are at least half the new span.
            if (shareTop <= shareBottom &&
                2 * (static_cast<long long>(shareBottom) - shareTop + 1) >= static_cast<long long>(b) - t + 1) {
                if (top < shareTop)
                    fill(left, top, right, shareTop - 1);
                if (shareBottom < bottom)
                    fill(left, shareBottom + 1, right, bottom);
                if (t < shareTop)
                    fill(x, t, x, shareTop - 1);
                if (shareBottom < b)
                    fill(x, shareBottom + 1, x, b);
                top = shareTop;
                bottom = shareBottom;
                right = x;
                continue;
            }
        }
        if (open)
            fill(left, top, right, bottom);
        open = true;
        left = right = x;
        top = t;
        bottom = b;
    }
    if (open)
        fill(left, top, right, bottom);
}

void CPicDrawFactory::PicDraw(QPainter *painter, CurveShape shape, QPen &pen, GRID_RECT rect, QPoint *points, int n,
                              PainterClip clip)
{
    drawCurve(painter, shape, pen, rect, points, n, SegmentMode::Reduced, clip);
}

void CPicDrawFactory::DrawCurvePlain(QPainter *painter, CurveShape shape, QPen &pen, GRID_RECT rect, QPoint *points,
                                     int n)
{
    drawCurve(painter, shape, pen, rect, points, n, SegmentMode::Plain, PainterClip::Unknown);
}

bool CPicDrawFactory::CanGatherSegments(const QPainter *painter)
{
    return painter->pen().widthF() > 1 && paintsOpaqueAndAligned(painter);
}

bool CPicDrawFactory::CanReduceSegments(const QPainter *painter)
{
    const QPen pen = painter->pen();
    const qreal w = pen.widthF();
    const bool onePixel = (w == 0 || w == 1) && pen.capStyle() != Qt::FlatCap;
    const bool squareBlock =
        w >= 2 && w <= kMostReducedWidth && std::fmod(w, 2.0) == 0 && pen.capStyle() == Qt::SquareCap;
    return (onePixel || squareBlock) && paintsOpaqueAndAligned(painter) && fillsPaintAsLines(*painter);
}

} // namespace XYPictureDomain
