// Shape commands: paths turned about their centre, and points.
#include "overlay/graph_shapes.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "object/folvane.h"
#include "overlay/painter_saver.h"

namespace {

// Rotations whose magnitude is below this count as no turn, so caclRect can take the upright box
// instead of going through rotateRect.
constexpr double kNoTurn = 1e-15;

} // namespace

void DrawPathShape::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    // Built so that a point of shape() is first turned by -m_rotation degrees about the origin and
    // then moved to m_centre; all of this happens in plot values, before mapPath.
    QTransform turn;
    turn.translate(m_centre.x(), m_centre.y());
    turn.rotate(-m_rotation, Qt::ZAxis);
    QPainterPath path = turn.map(shape());
    mapPath(path, object);
    PainterSaver saver(painter);
    painter->drawPath(path);
}

void DrawPathShape::caclRect(GRect &rect)
{
    // Unturned, the box follows the top-left convention: x = 1, y = 5, width 2, height 3 covers x
    // from 1 to 3 and y from 2 to 5.
    if (std::abs(m_rotation) < kNoTurn) {
        calcx(rect, m_x, m_x + m_width);
        calcy(rect, m_y - m_height, m_y);
        return;
    }
    // Turned, the extent is left to rotateRect with the same corner, size and angle.
    rotateRect(rect, m_x, m_y, m_width, m_height, m_rotation);
}

QPainterPath DrawEllipseByRect::shape() const
{
    QPainterPath path;
    // Centred on the origin so that the turn in draw happens about the centre: width 4, height 2
    // gives the box from (-2, -1) to (2, 1).
    path.addEllipse(QRectF(-m_width / 2, -m_height / 2, m_width, m_height));
    return path;
}

void DrawEllipseByCenter::caclRect(GRect &rect)
{
    // A turned ellipse uses the base, whose corner (cx - halfX, cy + halfY) and full size the
    // constructor passed on.
    if (std::abs(m_rotation) >= kNoTurn) {
        DrawPathShape::caclRect(rect);
        return;
    }
    // Unturned, the half axes give the extent directly: cx = 0, halfX = 3 covers x from -3 to 3.
    calcx(rect, m_centre.x() - m_halfX, m_centre.x() + m_halfX);
    calcy(rect, m_centre.y() - m_halfY, m_centre.y() + m_halfY);
}

QPainterPath DrawEllipseByCenter::shape() const
{
    QPainterPath path;
    path.addEllipse(QRectF(-m_halfX, -m_halfY, 2 * m_halfX, 2 * m_halfY));
    return path;
}

QPainterPath DrawDRect::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(-m_width / 2, -m_height / 2, m_width, m_height));
    return path;
}

QPainterPath DrawDRoundedRect::shape() const
{
    QPainterPath path;
    // Negative radii become 0, giving square corners; Qt::AbsoluteSize makes the radii lengths in
    // the path's own units, not percentages.
    path.addRoundedRect(QRectF(-m_width / 2, -m_height / 2, m_width, m_height), std::max(m_radiusX, 0.0),
                        std::max(m_radiusY, 0.0), Qt::AbsoluteSize);
    return path;
}

void DrawPoint::draw(QPainter *painter, XYPictureDomain::Folvane *object)
{
    PainterSaver saver(painter);
    const QPointF p = object->GenerateDrawPoints(m_x, m_y);
    QPen pen = painter->pen();
    pen.setWidthF(m_width);
    painter->setPen(pen);
    painter->drawPoints(&p, 1);
}

// The pixel width counts as a length in plot values here.
void DrawPoint::caclRect(GRect &rect)
{
    // A point at x = 10 of width 4 covers x from 8 to 12.
    calcx(rect, m_x - m_width / 2, m_x + m_width / 2);
    calcy(rect, m_y - m_width / 2, m_y + m_width / 2);
}
