// Arc commands: the ellipse arc by rectangle, the two-point arcs (thin and
// as a band), and the arc and circle through three points.
#include "overlay/graph_arcs.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "object/folvane.h"
#include "overlay/graph_tolerance.h"
#include "overlay/painter_saver.h"

namespace {

// Paints the arc commands and rebuilds their extents in plot values. Each draw turns plot values
// into a pixel path through the object; caclRect works from the command's own values or from what
// the last paint remembered. The two-point arcs share PixelArc, which maps the ArcByPoint geometry
// to a pixel box, angles and end points, while the three-point commands solve for the centre and
// radius themselves. Geometry that comes out non-finite draws nothing and leaves the memory
// unchanged, so every caclRect here except DrawArcByRect's has no extent until a draw has
// succeeded.
constexpr double kDegreesPerRadian = 57.29577951308232;

// An empty list counts as finite, since std::all_of is true on no elements.
bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void mergeBox(GRect &rect, const QRectF &box)
{
    Graph::calcx(rect, box.left(), box.right());
    Graph::calcy(rect, box.top(), box.bottom());
}

// The bounding rectangle of the arc on `box` from `start` over `span`.
QRectF arcBounds(const QRectF &box, double start, double span, const QTransform &transform = QTransform())
{
    QPainterPath path;
    // Starting the path on the arc keeps the empty path's current point, the origin, out of the
    // bounds; otherwise arcTo would add a line from (0, 0).
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    // The path is transformed before it is bounded, so a turned arc gets its own turned extent
    // rather than a turned box.
    return transform.map(path).boundingRect();
}

// The circle of a remembered arc as a rectangle of negative height: Qt's
// angles then run counter-clockwise in plot values.
QRectF plotCircle(const ArcMemory &m)
{
    return QRectF(m.centreX - m.radius, m.centreY + m.radius, 2 * m.radius, -2 * m.radius);
}

// A rectangle centred on c with the given half sizes.
QRectF centred(const QPointF &c, double halfX, double halfY)
{
    return QRectF(c.x() - halfX, c.y() - halfY, 2 * halfX, 2 * halfY);
}

// The two points at distance o from q on the ray from c through q: outer first.
std::pair<QPointF, QPointF> radialPoints(const QPointF &q, const QPointF &c, double o)
{
    // A q at nearly the centre's X gets a vertical step; its sign does not matter, because the
    // ordering below picks the outer point by distance.
    QPointF step(0, o);
    if (std::abs(q.x() - c.x()) >= kGraphTiny) {
        const double psi = std::atan2(q.y() - c.y(), q.x() - c.x());
        step = QPointF(o * std::cos(psi), o * std::sin(psi));
    }
    const QPointF a = q + step, b = q - step;
    const auto squared = [&c](const QPointF &p) { return QPointF::dotProduct(p - c, p - c); };
    // Centre (0, 0), q (10, 0), o 2: the step is (2, 0), a is (12, 0) and b is (8, 0), and a is
    // farther, so it comes first.
    if (squared(b) > squared(a))
        return {b, a};
    return {a, b};
}

// The pixel geometry of a two-point arc.
struct PixelArc {
    CalcArc arc;
    double gx, gy;
    QRectF rect;
    double start16, span16;
    QPointF from, to;

    PixelArc(const ArcByPoint &parameters, XYPictureDomain::Folvane *object) : arc(parameters)
    {
        gx = object->GenerateXLength(arc.radius);
        gy = object->GenerateYlength(arc.radius);
        // (centreX - radius, centreY + radius) is the top-left corner in Y-up plot values;
        // normalized() makes the width and height non-negative whatever signs the mapped lengths
        // have.
        rect = QRectF(object->GenerateDrawPoints(arc.centreX - arc.radius, arc.centreY + arc.radius),
                      QSizeF(2 * gx, 2 * gy))
                   .normalized();
        start16 = toSixteenths(arc.start);
        span16 = toSixteenths(arc.span);
        from = object->GenerateDrawPoints(arc.S.x(), arc.S.y());
        // The arc begins at S and ends at whichever of point1 and point2 S does not match within
        // kGraphTiny.
        const bool startsAtPoint1 =
            std::abs(arc.S.x() - arc.point1.x()) <= kGraphTiny && std::abs(arc.S.y() - arc.point1.y()) <= kGraphTiny;
        const QPointF end = startsAtPoint1 ? arc.point2 : arc.point1;
        to = object->GenerateDrawPoints(end.x(), end.y());
    }

    ArcMemory memory() const { return ArcMemory{arc.centreX, arc.centreY, arc.radius, arc.start, arc.span}; }

    // Far beyond the plot the geometry overflows; such an arc draws nothing.
    bool finite() const
    {
        return allFinite(
            {arc.centreX, arc.centreY, arc.radius, arc.start, arc.span, gx, gy, from.x(), from.y(), to.x(), to.y()});
    }
};

} // namespace

void DrawArcByRect::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    QPainterPath path;
    // The arc is built on a box centred at the origin, so the rotation turns it about the
    // rectangle's centre; Qt applies the rotation first and the translation after it.
    const QRectF box(-m_width / 2, -m_height / 2, m_width, m_height);
    path.arcMoveTo(box, m_start);
    path.arcTo(box, m_start, m_span);
    QTransform turn;
    turn.translate(m_x + m_width / 2, m_y - m_height / 2);
    turn.rotate(-m_rotation, Qt::ZAxis);
    path = turn.map(path);
    mapPath(path, object);
    PainterSaver saver(painter);
    painter->drawPath(path);
}

void DrawArcByRect::caclRect(GRect &rect)
{
    // The unturned box starts at the top edge and has negative height; on it the negated angles
    // land on the same points as draw's box: angle a gives (cx + w/2 cos a, cy - h/2 sin a) in
    // both cases.
    if (std::abs(m_rotation) < kGraphTiny) {
        mergeBox(rect, arcBounds(QRectF(m_x, m_y, m_width, -m_height), -m_start, -m_span));
        return;
    }
    QTransform turn;
    turn.translate(m_x + m_width / 2, m_y - m_height / 2);
    turn.rotate(-m_rotation, Qt::ZAxis);
    // Turning 180 degrees about the X axis flips Y, and with the negated angles this reproduces
    // draw's points before the same turn and shift, because the flip is applied first.
    turn.rotate(180, Qt::XAxis);
    mergeBox(rect, arcBounds(QRectF(-m_width / 2, -m_height / 2, m_width, m_height), -m_start, -m_span, turn));
}

void DrawArcByPoint::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    // Returns before painting and before m_memory changes.
    const PixelArc p(m_arc, object);
    if (!p.finite())
        return;
    const QPainterPath path = arcPath(p.rect, p.start16, p.span16, p.from, p.to);
    PainterSaver saver(painter);
    QPen pen = painter->pen();
    const double smaller = std::min(p.gx, p.gy);
    // The line is never wider than the circle.
    if (smaller < pen.widthF() / 2) {
        // With pen 10 and pixel radii 3 and 5, half the pen (5) exceeds 3, so the width becomes 6.
        pen.setWidthF(2 * smaller);
        painter->setPen(pen);
    }
    painter->drawPath(path);
    m_memory = p.memory();
}

void DrawArcByPoint::caclRect(GRect &rect)
{
    // Merges the remembered angles as they stand on the negative-height plot circle; the extent
    // covers the arc only, not the pen.
    if (m_memory.painted())
        mergeBox(rect, arcBounds(plotCircle(m_memory), m_memory.start, m_memory.span));
}

void DrawArcByPointWidthLargeWidth::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    const PixelArc p(m_arc, object);
    if (!p.finite())
        return;
    const QPointF centre = p.rect.center();
    const QPen pen = painter->pen();
    const double half = pen.widthF() / 2;
    const double smaller = std::min(p.gx, p.gy);
    // A band half a pen wide on each side of the arc, or a sector when the
    // pen is wider than the circle.
    const bool band = smaller >= half;
    // Band case: pen 8 with radii 20 gives o 4, an outer arc on 24 and an inner arc on 16. Sector
    // case: radius 3 gives o 3, an outer arc on 6, closed by a line to the centre.
    const double o = band ? half : smaller;
    const auto from = radialPoints(p.from, centre, o);
    const auto to = radialPoints(p.to, centre, o);
    QPainterPath shape = arcPath(centred(centre, p.gx + o, p.gy + o), p.start16, p.span16, from.first, to.first);
    if (band) {
        const QPainterPath inner =
            arcPath(centred(centre, p.gx - o, p.gy - o), p.start16, p.span16, from.second, to.second);
        // The inner arc is reversed, so the outline runs out along the outer arc and back along
        // the inner one as one closed band.
        shape.connectPath(inner.toReversed());
    } else {
        shape.lineTo(centre);
    }
    shape.closeSubpath();

    PainterSaver saver(painter);
    QPen thin = pen;
    thin.setWidth(1);
    // The shape is filled in the pen colour with no outline, then 1-pixel lines are drawn across
    // both ends.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
    painter->drawPath(shape);
    painter->setPen(thin);
    painter->drawLine(QLineF(from.first, from.second));
    painter->drawLine(QLineF(to.first, to.second));
    // This pixel box of the filled shape is what caclRect turns back into plot values.
    m_box = shape.boundingRect();
    m_memory = p.memory();
}

void DrawArcByPointWidthLargeWidth::caclRect(GRect &rect)
{
    // Before its first paint the box says nothing about the drawing.
    if (!rect.object || !m_memory.painted())
        return;
    // Corners go back through rect.object's CalcPoints; only this pixel box is merged, not the
    // remembered plot circle.
    const QPointF a = rect.object->CalcPoints(m_box.topLeft());
    const QPointF b = rect.object->CalcPoints(QPointF(m_box.left() + m_box.width(), m_box.top() + m_box.height()));
    calcx(rect, a.x(), b.x());
    calcy(rect, a.y(), b.y());
}

bool DrawArcBy3Points::check() const
{
    // Zero for collinear points: (0, 0), (1, 1), (2, 2) give (-1)(1) - (-1)(1) = 0. The same k is
    // the divisor of the centre in draw.
    return std::abs((m_x1 - m_x2) * (m_y3 - m_y2) - (m_x2 - m_x3) * (m_y2 - m_y1)) >= kGraphTiny;
}

// Changes nothing on the painter, so it needs no save.
void DrawArcBy3Points::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    const double k = (m_x1 - m_x2) * (m_y3 - m_y2) - (m_x2 - m_x3) * (m_y2 - m_y1);
    // Tested again here, so draw never divides by a near-zero k even when check() was not called.
    if (std::abs(k) < kGraphTiny)
        return;
    const double g = (m_y2 + m_y3) * (m_y3 - m_y2) + (m_x2 + m_x3) * (m_x3 - m_x2);
    const double h = (m_x1 + m_x2) * (m_x1 - m_x2) + (m_y1 + m_y2) * (m_y1 - m_y2);
    const double cy = ((m_x1 - m_x2) * g + h * (m_x2 - m_x3)) / (2 * k);
    // Points (1, 0), (0, 1), (-1, 0) give k -2, g 0 and h 0, so the centre is (0, 0) and the
    // radius is 1.
    const double cx = (g * (m_y2 - m_y1) + h * (m_y3 - m_y2)) / (2 * k);
    const double radius = std::sqrt((m_y2 - cy) * (m_y2 - cy) + (m_x2 - cx) * (m_x2 - cx));
    if (!allFinite({cx, cy, radius}))
        return;
    // Angles with the Y difference turned: growing clockwise in plot values.
    const auto angle = [cx, cy](double x, double y) { return std::atan2(cy - y, x - cx) * kDegreesPerRadian; };
    const double t1 = angle(m_x1, m_y1), t2 = angle(m_x2, m_y2), t3 = angle(m_x3, m_y3);
    // d13 and d12 are the turns from point 1 to points 3 and 2 in the growing direction; 360 is
    // added when the difference would not be positive.
    const double d13 = t3 - t1 + (t1 < t3 ? 0 : 360);
    const double d12 = t2 - t1 + (t1 < t2 ? 0 : 360);
    double start = t1, span = d13;
    // Same example: t1 0, t2 -90, t3 180 give d13 180 and d12 270, so point 2 is not passed on the
    // way from 1 to 3. The arc then starts at 180 and spans 180, passing 270, which is point 2's
    // -90.
    if (!(d13 > d12)) { // point 2 lies the other way round
        start = t3;
        span = t1 - t3 + (t1 > t3 ? 0 : 360);
    }
    const double gx = object->GenerateXLength(radius);
    const double gy = object->GenerateYlength(radius);
    const QRectF box(object->GenerateDrawPoints(cx, cy) - QPointF(gx, gy), QSizeF(2 * gx, 2 * gy));
    QPainterPath path;
    path.arcMoveTo(box, -start);
    path.arcTo(box, -start, -span);
    painter->drawPath(path);
    // Keeps the plot-value centre and the angles as measured here; caclRect negates them again on
    // the plot circle.
    m_memory = ArcMemory{cx, cy, radius, start, span};
}

void DrawArcBy3Points::caclRect(GRect &rect)
{
    if (m_memory.painted())
        mergeBox(rect, arcBounds(plotCircle(m_memory), -m_memory.start, -m_memory.span));
}

bool DrawCircleBy3Points::check() const
{
    return std::abs((m_y1 - m_y2) * (m_x1 - m_x3) - (m_x1 - m_x2) * (m_y1 - m_y3)) >= kGraphTiny;
}

void DrawCircleBy3Points::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    const double k = (m_y1 - m_y2) * (m_x1 - m_x3) - (m_x1 - m_x2) * (m_y1 - m_y3);
    // The same collinearity test as check(), repeated so a near-zero k returns before the
    // divisions.
    if (std::abs(k) < kGraphTiny)
        return;
    const double a = (m_x1 * m_x1 - m_x3 * m_x3 + m_y1 * m_y1 - m_y3 * m_y3) / 2;
    const double b = (m_x1 * m_x1 - m_x2 * m_x2 + m_y1 * m_y1 - m_y2 * m_y2) / 2;
    // Points (1, 0), (0, 1), (-1, 0) give k -2, a 0 and b 0, so the centre is (0, 0) and the
    // radius is 1.
    const double cy = -((m_x1 - m_x2) * a - (m_x1 - m_x3) * b) / k;
    const double cx = -((m_y1 - m_y3) * b - (m_y1 - m_y2) * a) / k;
    const double radius = std::sqrt((m_y1 - cy) * (m_y1 - cy) + (m_x1 - cx) * (m_x1 - cx));
    if (!allFinite({cx, cy, radius}))
        return;
    const double gx = object->GenerateXLength(radius);
    const double gy = object->GenerateYlength(radius);
    PainterSaver saver(painter);
    painter->drawEllipse(QRectF(object->GenerateDrawPoints(cx, cy) - QPointF(gx, gy), QSizeF(2 * gx, 2 * gy)));
    // Only the centre and radius are stored; start and span keep their defaults, and caclRect
    // merges the whole square.
    m_memory.centreX = cx;
    m_memory.centreY = cy;
    m_memory.radius = radius;
}

void DrawCircleBy3Points::caclRect(GRect &rect)
{
    if (!m_memory.painted())
        return;
    calcx(rect, m_memory.centreX - m_memory.radius, m_memory.centreX + m_memory.radius);
    calcy(rect, m_memory.centreY - m_memory.radius, m_memory.centreY + m_memory.radius);
}
