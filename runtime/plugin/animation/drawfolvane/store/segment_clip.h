#pragma once
// Lines and polygons cut to a box before they reach the painter. A far end
// converted to int on its own saturates and bends its segment; cut along
// the segment's own line, in double, every end lies in the box and the
// pixels inside keep the line's slope. Non-finite ends draw nothing.
#include <QPointF>
#include <QRectF>
#include <vector>

#include "paintable_box.h"

class QPainter;

namespace segment_clip {

// The part of segment a-b inside box, edges included, in a and b; an end
// inside the box stays exactly as it was. False when nothing of it is inside.
bool clipSegment(const QRectF &box, QPointF &a, QPointF &b);

// The polygon cut to the box edge by edge: inside the box every point keeps
// its winding number, so both fill rules paint the same pixels there.
std::vector<QPointF> clipPolygon(const QRectF &box, const std::vector<QPointF> &polygon);

// The polyline with each segment cut to the box. Where it leaves the box and
// comes back, the path goes along the box's edges between, so that nothing
// it adds crosses the inside (the points must be finite for that: a segment
// with a non-finite end is left out).
std::vector<QPointF> clipPolyline(const QRectF &box, const std::vector<QPointF> &points);

// How far in device pixels the painter's pen paints from a line, with room
// for antialiasing and caps.
double penReach(const QPainter &painter);

} // namespace segment_clip
