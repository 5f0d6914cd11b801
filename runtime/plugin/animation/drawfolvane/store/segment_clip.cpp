// Liang-Barsky for segments, Sutherland-Hodgman for polygons, both in double.
#include "store/segment_clip.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace segment_clip {
namespace {

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QPointF clampInto(const QRectF &box, const QPointF &p)
{
    return QPointF(std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom()));
}

// One end of the part of a segment kept so far: its parameter, and the box
// edge that set it (-1 none, 0 left, 1 right, 2 top, 3 bottom).
struct End {
    double t;
    int edge;
};

// Narrows [from, to] to where p * t <= q; q belongs to `edge`.
bool narrow(double p, double q, int edge, End &from, End &to)
{
    if (p == 0)
        return q >= 0;
    const double t = q / p;
    if (p < 0) {
        if (t > to.t)
            return false;
        if (t > from.t)
            from = End{t, edge};
    } else {
        if (t < from.t)
            return false;
        if (t < to.t)
            to = End{t, edge};
    }
    return true;
}

// The point at parameter t from a along h, inside the box, and on the edge
// that cut it exactly: far ends lose the other coordinate's low digits
// only, never the one the edge gives.
QPointF pointAt(const QRectF &box, const QPointF &a, const QPointF &h, End end)
{
    QPointF p = clampInto(box, a + end.t * h);
    switch (end.edge) {
    case 0: p.setX(box.left()); break;
    case 1: p.setX(box.right()); break;
    case 2: p.setY(box.top()); break;
    case 3: p.setY(box.bottom()); break;
    default: break;
    }
    return p;
}

// Position of a point on the box's edge, going round clockwise from the top
// left corner (in screen coordinates, y downwards).
double perimeterPosition(const QRectF &box, const QPointF &p)
{
    const double w = box.width(), h = box.height();
    const double toTop = std::abs(p.y() - box.top()), toRight = std::abs(p.x() - box.right());
    const double toBottom = std::abs(p.y() - box.bottom()), toLeft = std::abs(p.x() - box.left());
    const double nearest = std::min({toTop, toRight, toBottom, toLeft});
    if (nearest == toTop)
        return p.x() - box.left();
    if (nearest == toRight)
        return w + (p.y() - box.top());
    if (nearest == toBottom)
        return w + h + (box.right() - p.x());
    return 2 * w + h + (box.bottom() - p.y());
}

// Appends the corners passed going round the box the shorter way from
// `from` to `to`, both on its edge.
void appendCornersBetween(const QRectF &box, const QPointF &from, const QPointF &to, std::vector<QPointF> &out)
{
    const double w = box.width(), h = box.height();
    const double perimeter = 2 * (w + h);
    const double start = perimeterPosition(box, from);
    double forward = perimeterPosition(box, to) - start;
    if (forward < 0)
        forward += perimeter;
    const bool clockwise = forward <= perimeter / 2;
    const double lo = clockwise ? start : start - (perimeter - forward);
    const double hi = clockwise ? start + forward : start;
    const QPointF corners[] = {box.topRight(), box.bottomRight(), box.bottomLeft(), box.topLeft()};
    const double at[] = {w, w + h, 2 * w + h, perimeter};
    std::vector<std::pair<double, QPointF>> passed;
    for (int lap = -1; lap <= 1; ++lap) {
        for (int k = 0; k < 4; ++k) {
            const double s = at[k] + lap * perimeter;
            if (s > lo && s < hi)
                passed.emplace_back(s, corners[k]);
        }
    }
    std::sort(passed.begin(), passed.end(),
              [&](const auto &a, const auto &b) { return clockwise ? a.first < b.first : a.first > b.first; });
    for (const auto &corner : passed)
        out.push_back(corner.second);
}

// One Sutherland-Hodgman pass: keeps the side of one box edge where
// inside(p) holds; cross(a, b) is where a-b meets that edge.
template <class Inside, class Cross>
std::vector<QPointF> keepSide(const std::vector<QPointF> &polygon, Inside inside, Cross cross)
{
    std::vector<QPointF> out;
    if (polygon.empty())
        return out;
    out.reserve(polygon.size() + 4);
    QPointF previous = polygon.back();
    bool previousIn = inside(previous);
    for (const QPointF &p : polygon) {
        const bool in = inside(p);
        if (in != previousIn)
            out.push_back(cross(previous, p));
        if (in)
            out.push_back(p);
        previous = p;
        previousIn = in;
    }
    return out;
}

// Where a-b meets x = at, and the same with the axes swapped.
QPointF atX(const QPointF &a, const QPointF &b, double at)
{
    const double t = (at - a.x()) / (b.x() - a.x());
    return QPointF(at, a.y() + t * (b.y() - a.y()));
}

QPointF atY(const QPointF &a, const QPointF &b, double at)
{
    const double t = (at - a.y()) / (b.y() - a.y());
    return QPointF(a.x() + t * (b.x() - a.x()), at);
}

} // namespace

bool clipSegment(const QRectF &box, QPointF &a, QPointF &b)
{
    if (!finite(a) || !finite(b) || box.isEmpty())
        return false;
    // a + t h for t in [0, 2]: half the difference never overflows.
    const QPointF h(b.x() * 0.5 - a.x() * 0.5, b.y() * 0.5 - a.y() * 0.5);
    End from{0, -1}, to{2, -1};
    if (!narrow(-h.x(), a.x() - box.left(), 0, from, to) || !narrow(h.x(), box.right() - a.x(), 1, from, to) ||
        !narrow(-h.y(), a.y() - box.top(), 2, from, to) || !narrow(h.y(), box.bottom() - a.y(), 3, from, to))
        return false;
    const QPointF start = a;
    if (from.t > 0)
        a = pointAt(box, start, h, from);
    if (to.t < 2)
        b = pointAt(box, start, h, to);
    return true;
}

std::vector<QPointF> clipPolygon(const QRectF &box, const std::vector<QPointF> &polygon)
{
    std::vector<QPointF> kept;
    if (box.isEmpty())
        return kept;
    kept.reserve(polygon.size());
    std::copy_if(polygon.begin(), polygon.end(), std::back_inserter(kept), finite);
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    kept = keepSide(
        kept, [&](const QPointF &p) { return p.x() >= left; },
        [&](const QPointF &a, const QPointF &b) { return atX(a, b, left); });
    kept = keepSide(
        kept, [&](const QPointF &p) { return p.x() <= right; },
        [&](const QPointF &a, const QPointF &b) { return atX(a, b, right); });
    kept = keepSide(
        kept, [&](const QPointF &p) { return p.y() >= top; },
        [&](const QPointF &a, const QPointF &b) { return atY(a, b, top); });
    kept = keepSide(
        kept, [&](const QPointF &p) { return p.y() <= bottom; },
        [&](const QPointF &a, const QPointF &b) { return atY(a, b, bottom); });
    return kept;
}

std::vector<QPointF> clipPolyline(const QRectF &box, const std::vector<QPointF> &points)
{
    std::vector<QPointF> out;
    if (points.size() == 1) {
        if (finite(points[0]) && box.contains(points[0]))
            out.push_back(points[0]);
        return out;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1], b = points[i];
        if (!clipSegment(box, a, b))
            continue;
        // A segment that does not start where the last one ended enters where
        // the line came back: the last one left through the box's edge there.
        if (!out.empty() && out.back() != a)
            appendCornersBetween(box, out.back(), a, out);
        if (out.empty() || out.back() != a)
            out.push_back(a);
        out.push_back(b);
    }
    return out;
}

double penReach(const QPainter &painter)
{
    const QPen pen = painter.pen();
    constexpr double kWidest = 1e6; // a pen from a damaged stream
    const double width = std::clamp(pen.widthF(), 1.0, kWidest);
    if (pen.isCosmetic())
        return width + 2;
    const QTransform t = painter.deviceTransform();
    const double stretch = std::abs(t.m11()) + std::abs(t.m12()) + std::abs(t.m21()) + std::abs(t.m22());
    return std::isfinite(stretch) ? width * stretch + 2 : kWidest;
}

} // namespace segment_clip
