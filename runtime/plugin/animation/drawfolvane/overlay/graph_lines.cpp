// Line commands: plain lines, the wide band, length and angle, polylines
// and polygons.
#include "overlay/graph_lines.h"

#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "object/folvane.h"
#include "overlay/painter_saver.h"
#include "store/segment_clip.h"

namespace {

// Paints the straight-line commands and gives their extents in plot values. Plain lines, the
// length-and-angle line and polylines map their ends to pixels and cut each segment to the pen
// box, dropping segments that clipSegment rejects; polygons are cut as a whole. The wide line is
// instead built as a filled quadrilateral in pixels and remembers its pixel box, which caclRect
// maps back through the object after a paint.
constexpr double kPi = 3.141592653589793;

// The point that lies distance away from p along angle, in radians; the wide line uses it in
// pixels with an angle perpendicular to the line.
QPointF offset(const QPointF &p, double distance, double angle)
{
    return QPointF(p.x() + distance * std::cos(angle), p.y() + distance * std::sin(angle));
}

// Where the painter's pen can paint what shows: far ends are cut to it, in
// double, before the painter converts them.
QRectF penBox(const QPainter &painter)
{
    return paintableBox(painter, segment_clip::penReach(painter));
}

void drawCutLine(QPainter *painter, QPointF a, QPointF b)
{
    // Nothing is drawn when clipSegment returns false.
    if (segment_clip::clipSegment(penBox(*painter), a, b))
        painter->drawLine(QLineF(a, b));
}

} // namespace

void DrawlineByPoint::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    drawCutLine(painter, object->GenerateDrawPoints(m_x1, m_y1), object->GenerateDrawPoints(m_x2, m_y2));
}

void DrawlineByPoint::caclRect(GRect &rect)
{
    // Merges the end points only; the pen width adds nothing here.
    calcx(rect, m_x1, m_x2);
    calcy(rect, m_y1, m_y2);
}

void DrawlineByPointWidthLargeWidth::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    QPointF p1 = object->GenerateDrawPoints(m_x1, m_y1);
    QPointF p2 = object->GenerateDrawPoints(m_x2, m_y2);
    const QPen pen = painter->pen();
    const double w = pen.widthF();
    // Set before either branch, so caclRect uses the pixel box after any paint.
    m_painted = true;
    if (p1.y() == p2.y()) {
        // On one pixel row the pen's own stroke is right; one pixel longer.
        p2.rx() += m_x1 < m_x2 ? 1 : -1;
        painter->drawLine(QLineF(p1, p2));
        // With pen 6 on row 100 the top is 103 and the height -6, which normalizes to 97..103, the
        // stroke's thickness around the row.
        m_box = QRectF(p1.x(), p1.y() + w / 2, p2.x() - p1.x(), (p2.y() - w / 2) - (p1.y() + w / 2)).normalized();
        return;
    }
    // A direction perpendicular to the line, (-dy, dx) with dy = p2.y - p1.y. From (0, 0) to (0,
    // 10) it is pi, so with pen 4 the corners are a (-2, 0), b (2, 0), c (-2, 10) and d (2, 10).
    const double across = std::atan2(p2.x() - p1.x(), p1.y() - p2.y());
    const double h = w / 2;
    const QPointF a = offset(p1, h, across), b = offset(p1, h, across + kPi);
    const QPointF c = offset(p2, h, across), d = offset(p2, h, across + kPi);
    // Visiting a, b, d, c goes round the quadrilateral without crossing its own sides.
    QPainterPath band(a);
    band.lineTo(b);
    band.lineTo(d);
    band.lineTo(c);
    band.closeSubpath();
    QPen thin = pen;
    thin.setBrush(pen.color());
    thin.setWidth(1);
    painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawPath(band);
    painter->setPen(thin);
    painter->drawLine(QLineF(a, b));
    painter->drawLine(QLineF(c, d));
    m_box = band.boundingRect();
}

void DrawlineByPointWidthLargeWidth::caclRect(GRect &rect)
{
    DrawlineByPoint::caclRect(rect);
    // The plot end points are merged in every case; the pixel box is added only once a paint has
    // happened and an object can map it back.
    if (!rect.object || !m_painted)
        return;
    const QPointF a = rect.object->CalcPoints(m_box.topLeft());
    const QPointF b = rect.object->CalcPoints(QPointF(m_box.left() + m_box.width(), m_box.top() + m_box.height()));
    calcx(rect, a.x(), b.x());
    calcy(rect, a.y(), b.y());
}

QPointF DrawLineByLength::endPoint() const
{
    QTransform turn;
    turn.translate(m_x, m_y);
    // Qt applies the turn before the shift, so the end is (m_x + length cos a, m_y - length sin
    // a): from (1, 1), length 5 and angle 90 give (1, -4).
    turn.rotate(-m_angle, Qt::ZAxis);
    return turn.map(QPointF(m_length, 0));
}

void DrawLineByLength::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    const QPointF end = endPoint();
    drawCutLine(painter, object->GenerateDrawPoints(m_x, m_y), object->GenerateDrawPoints(end.x(), end.y()));
}

void DrawLineByLength::caclRect(GRect &rect)
{
    const QPointF end = endPoint();
    calcx(rect, m_x, end.x());
    calcy(rect, m_y, end.y());
}

std::vector<QPointF> DrawLineByArr::mappedPoints(XYPictureDomain::Folvane *object) const
{
    // Values beyond the shorter array's length are ignored.
    const size_t n = std::min(m_xs.size(), m_ys.size());
    std::vector<QPointF> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i)
        points.push_back(object->GenerateDrawPoints(m_xs[i], m_ys[i]));
    return points;
}

void DrawLineByArr::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    const std::vector<QPointF> points = mappedPoints(object);
    if (points.size() < 2)
        return;
    // Separate lines of consecutive pairs: p0 p1, p1 p2, ...
    const QRectF box = penBox(*painter);
    std::vector<QPointF> pairs;
    pairs.reserve(2 * points.size() - 2);
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1], b = points[i];
        // A rejected segment is skipped, so the drawn polyline can break into pieces; each kept
        // pair is drawn as its own line.
        if (!segment_clip::clipSegment(box, a, b))
            continue;
        pairs.push_back(a);
        pairs.push_back(b);
    }
    painter->drawLines(pairs.data(), static_cast<int>(pairs.size() / 2));
}

void DrawLineByArr::caclRect(GRect &rect)
{
    const size_t n = std::min(m_xs.size(), m_ys.size());
    if (n == 0)
        return;
    // Only the first n values count, the same ones that are drawn.
    const auto xs = std::minmax_element(m_xs.begin(), m_xs.begin() + static_cast<std::ptrdiff_t>(n));
    const auto ys = std::minmax_element(m_ys.begin(), m_ys.begin() + static_cast<std::ptrdiff_t>(n));
    calcx(rect, *xs.first, *xs.second);
    calcy(rect, *ys.first, *ys.second);
}

void DrawPolygon::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    // The polygon is cut as one shape rather than segment by segment, then filled with the winding
    // rule.
    const std::vector<QPointF> points = segment_clip::clipPolygon(penBox(*painter), mappedPoints(object));
    painter->drawPolygon(points.data(), static_cast<int>(points.size()), Qt::WindingFill);
}
