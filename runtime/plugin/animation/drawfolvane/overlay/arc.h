#pragma once
// Arc geometry: the arc through two points with a radius, and the arc path
// whose ends are put onto the mapped points when the 1/16-degree angles miss
// them.
//
// The flag of a two-point arc has two decimal digits: flag > 9 takes the
// second candidate centre (the upper one; the right one when both points
// have the same X), flag % 10 > 0 puts the arc on the upper side of the line
// through the points (the right side for the same X). So 1 and 11 bulge
// upward, 0 and 10 downward; 1 and 10 are the shorter arcs.
#include <QPointF>

class QPainterPath;
class QRectF;

// The parameters of a two-point arc, in plot values.
struct ArcByPoint {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
    int flag = 0;
};

// The arc of an ArcByPoint: degrees, counter-clockwise positive in plot
// values, 0 along +X. The span leads from S to the other point. A radius not
// larger than half the distance of the points gives the half circle over them.
struct CalcArc {
    explicit CalcArc(const ArcByPoint &arc);

    double radius = 0;
    double centreX = 0, centreY = 0;
    double start = 0, span = 0;
    QPointF S; // where the arc starts
    QPointF point1; // copies of the two points
    QPointF point2;
};

class arc {
public:
    static double pointLen(const QPointF &a, const QPointF &b);
};

// v limited to -1 ... 1, for the arcsines.
double upqsin(double v);

// An angle cut to whole sixteenths of a degree, toward zero.
double toSixteenths(double degrees);

// The arc of the rectangle from `start` over `span` (Qt's angles). When its
// ends miss `from` or `to` by a pixel or more, it is moved onto `from` and its
// end element set onto `to`.
QPainterPath arcPath(const QRectF &rect, double start, double span, const QPointF &from, const QPointF &to);
