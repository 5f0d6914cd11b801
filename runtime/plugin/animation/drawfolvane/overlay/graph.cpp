// The helpers every drawing command shares: merging bounds, turning points
// and rectangles, and mapping paths to pixels.
#include "overlay/graph.h"

#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "object/folvane.h"

namespace {

// Shared geometry for the drawing commands: two merge helpers widen a bounds record, rectangles
// are turned by taking their four corners through one rotation formula and merging the turned
// extent, and paths are mapped to pixels in place. Angles arrive in degrees and become radians
// before the shared rotation, and a process-wide counter gives each command its serial.
constexpr double kPi = 3.141592653589793;

// Standard rotation of p about c from the angle's cosine and sine; in Y-up plot values a positive
// angle turns counter-clockwise, so (1, 0) about the origin at 90 degrees gives (0, 1).
QPointF turned(const QPointF &p, const QPointF &c, double cosT, double sinT)
{
    return QPointF(c.x() + (p.x() - c.x()) * cosT - (p.y() - c.y()) * sinT,
                   c.y() + (p.y() - c.y()) * cosT + (p.x() - c.x()) * sinT);
}

// Merges the extent of the four corners turned about the centre.
void mergeTurned(GRect &rect, const QPointF (&corners)[4], const QPointF &centre, double radians)
{
    const double cosT = std::cos(radians);
    const double sinT = std::sin(radians);
    double lowX = std::numeric_limits<double>::max(), highX = -lowX, lowY = lowX, highY = -lowX;
    for (const QPointF &corner : corners) {
        const QPointF p = turned(corner, centre, cosT, sinT);
        lowX = std::min(lowX, p.x());
        highX = std::max(highX, p.x());
        lowY = std::min(lowY, p.y());
        highY = std::max(highY, p.y());
    }
    Graph::calcx(rect, lowX, highX);
    Graph::calcy(rect, lowY, highY);
}

} // namespace

// Under a lock, not a 64-bit atomic: the ARMv5 panels have none, and
// libatomic would become a load-time need of the plug-in.
std::uint64_t Graph::nextSerial()
{
    // Function-local statics are initialised once even under concurrent first calls; the first
    // serial handed out is 1.
    static std::mutex lock;
    static std::uint64_t next = 1;
    const std::lock_guard<std::mutex> hold(lock);
    return next++;
}

GRect &Graph::calcx(GRect &rect, double a, double b)
{
    // Both ends are merged, so the order of a and b does not matter: on a fresh GRect, calcx(rect,
    // 5, 2) gives minX 2 and maxX 5.
    rect.minX = std::min(rect.minX, std::min(a, b));
    rect.maxX = std::max(rect.maxX, std::max(a, b));
    return rect;
}

GRect &Graph::calcy(GRect &rect, double a, double b)
{
    rect.minY = std::min(rect.minY, std::min(a, b));
    rect.maxY = std::max(rect.maxY, std::max(a, b));
    return rect;
}

QPointF Graph::rotatePoint(const QPointF &point, const QPointF &centre, double angle)
{
    const double radians = angle * kPi / 180;
    return turned(point, centre, std::cos(radians), std::sin(radians));
}

void Graph::rotateRect(GRect &rect, double x, double y, double w, double h, double angle)
{
    // Y grows upward, so the rectangle spans y - h to y and its centre lies below the top edge: x
    // 0, y 10, w 4, h 2 give centre (2, 9).
    const QPointF centre(x + w * 0.5, y - h * 0.5);
    const QPointF corners[4] = {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}};
    mergeTurned(rect, corners, centre, angle / 180 * kPi);
}

void Graph::rotateRectByPoint(GRect &rect, const QRectF &box, const QPointF &centre, double angle)
{
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    mergeTurned(rect, corners, centre, angle / 180 * kPi);
}

void Graph::mapPath(QPainterPath &path, XYPictureDomain::Folvane *object)
{
    // Positions are written back by index, so the element count and kinds stay as they were; curve
    // control points go through the same mapping as end points.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = object->GenerateDrawPoints(e.x, e.y);
        path.setElementPositionAt(i, p.x(), p.y());
    }
}
