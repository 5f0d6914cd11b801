// The arc through two points with a radius (three cases: the points on one
// row, in one column, anywhere else), and the arc path snapped to its ends.
#include "overlay/arc.h"

#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "overlay/graph_tolerance.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSamePosition = 1e-12; // positions equal as Qt compares doubles

double degrees(double radians)
{
    return radians * 180 / kPi;
}

double asinDegrees(double v)
{
    // The clamp stops rounding just past ±1 from making asin give NaN.
    return degrees(std::asin(upqsin(v)));
}

// The full angle over a chord of half length c on a circle of radius r.
double chordAngle(double c, double r)
{
    // Twice the half-angle, in degrees: c 1 and r 2 give 2·asin(0.5), which is 60°.
    return std::asin(upqsin(c / r)) * 360 / kPi;
}

bool samePosition(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= kSamePosition && std::abs(a.y() - b.y()) <= kSamePosition;
}

struct Choice {
    bool upperCentre; // the second candidate centre
    bool upperSide; // the arc above (right of) the line through the points
};

void sameRow(CalcArc &a, const ArcByPoint &p, Choice choice)
{
    // If the half chord c reaches the radius, no circle of that radius passes through both points,
    // so the half circle over them is used instead.
    const double c = std::abs(p.x2 - p.x1) / 2;
    const double mx = (p.x1 + p.x2) / 2;
    if (c >= p.radius) {
        a.radius = c;
        a.centreX = mx;
        a.centreY = p.y1;
        a.start = 0;
        a.span = choice.upperSide ? 180 : -180;
        // S is the point with the larger X.
        a.S = p.x1 > p.x2 ? a.point1 : a.point2;
        return;
    }
    // h is the distance from the chord's midpoint to the centre: points at x 0 and 6 with r 5 give
    // sqrt(25 − 9), which is 4.
    const double h = std::sqrt(p.radius * p.radius - (p.x2 - p.x1) * (p.x2 - p.x1) / 4);
    a.centreY = choice.upperCentre ? std::max(p.y1 + h, p.y1 - h) : std::min(p.y1 + h, p.y1 - h);
    a.centreX = mx;
    a.radius = p.radius;
    const QPointF left = p.x1 < p.x2 ? a.point1 : a.point2;
    const QPointF right = p.x1 < p.x2 ? a.point2 : a.point1;
    // With c 3 and r 5, sigma is 2·asin(0.6), about 73.74°.
    const double sigma = chordAngle((right.x() - left.x()) / 2, p.radius);
    if (!choice.upperCentre) {
        a.S = right;
        // Both points share one Y, so the left point's Y gives the right point's angle, within
        // −90..90. A centre 4 below with r 5 gives asin(0.8), about 53.13°.
        a.start = asinDegrees((left.y() - a.centreY) / p.radius);
        // A positive sigma runs counter-clockwise from the right point over the top to the left
        // point; sigma − 360 takes the long way round.
        a.span = choice.upperSide ? sigma : sigma - 360;
    } else {
        a.S = left;
        // With the centre above, S is the left point, and its angle lies in the left half, so it
        // is 180 minus the arcsine.
        a.start = 180 - asinDegrees((right.y() - a.centreY) / p.radius);
        a.span = choice.upperSide ? sigma - 360 : sigma;
    }
}

void sameColumn(CalcArc &a, const ArcByPoint &p, Choice choice)
{
    const double c = std::abs(p.y2 - p.y1) / 2;
    const double my = (p.y1 + p.y2) / 2;
    const QPointF up = p.y1 > p.y2 ? a.point1 : a.point2;
    const QPointF low = p.y1 > p.y2 ? a.point2 : a.point1;
    a.S = up;
    if (c >= p.radius) {
        a.radius = c;
        a.centreX = p.x1;
        a.centreY = my;
        // The upper point sits at the top of the half circle; −180 runs clockwise through 0°, the
        // +X side.
        a.start = 90;
        a.span = choice.upperSide ? -180 : 180;
        return;
    }
    const double h = std::sqrt(p.radius * p.radius - (p.y2 - p.y1) * (p.y2 - p.y1) / 4);
    a.centreX = choice.upperCentre ? std::max(p.x1 + h, p.x1 - h) : std::min(p.x1 + h, p.x1 - h);
    a.centreY = my;
    a.radius = p.radius;
    const double sigma = chordAngle((up.y() - low.y()) / 2, p.radius);
    // The points are symmetric about my, so a0 is the upper point's angle as seen from a centre on
    // their left.
    const double a0 = asinDegrees((my - low.y()) / p.radius);
    // A centre left of the points puts them on the circle's right half: −sigma runs clockwise from
    // the upper point down to the lower one.
    if (a.centreX <= low.x()) {
        a.start = a0;
        a.span = choice.upperSide ? -sigma : 360 - sigma;
    } else {
        // A centre right of the points puts the upper point on the left half, at 180 − a0.
        a.start = 180 - a0;
        a.span = choice.upperSide ? sigma - 360 : sigma;
    }
}

// The centre of the general case: of the two candidates the lower (or the
// upper) one, by X when both lie on one row.
QPointF generalCentre(const ArcByPoint &p, Choice choice, double mx, double my, double h)
{
    // across is perpendicular to the chord, and the two candidate centres lie h along it on either
    // side of the midpoint.
    const double across = std::atan2(p.x2 - p.x1, p.y1 - p.y2);
    const QPointF k1(mx + h * std::cos(across), my + h * std::sin(across));
    const QPointF k2(mx + h * std::cos(across + kPi), my + h * std::sin(across + kPi));
    // When both candidates share a Y, the pick goes by X and by the sign of the chord's slope.
    if (std::abs(k1.y() - k2.y()) < kGraphTiny) {
        const double slope = (p.y1 - p.y2) / (p.x1 - p.x2);
        const bool smaller = (slope <= 0 && !choice.upperCentre) || (slope > 0 && choice.upperCentre);
        const double x = smaller ? (k2.x() < k1.x() ? k2.x() : k1.x()) : (k1.x() > k2.x() ? k1.x() : k2.x());
        return QPointF(x, k1.y());
    }
    if (!choice.upperCentre)
        return k1.y() <= k2.y() ? k1 : k2;
    return k1.y() > k2.y() ? k1 : k2;
}

void general(CalcArc &a, const ArcByPoint &p, Choice choice)
{
    const double d = std::sqrt((p.y2 - p.y1) * (p.y2 - p.y1) + (p.x2 - p.x1) * (p.x2 - p.x1));
    const double c = d / 2;
    const double mx = (p.x1 + p.x2) / 2;
    const double my = (p.y1 + p.y2) / 2;
    double sigma = 180;
    // With the radius not past the half chord, the half circle over the points is used, and sigma
    // stays 180.
    if (p.radius <= c) {
        a.radius = d / 2;
        a.centreX = mx;
        a.centreY = my;
    } else {
        a.radius = p.radius;
        sigma = chordAngle(c, p.radius);
        const QPointF centre = generalCentre(p, choice, mx, my, std::sqrt(p.radius * p.radius - c * c));
        a.centreX = centre.x();
        a.centreY = centre.y();
    }
    const QPointF right = p.x1 >= p.x2 ? a.point1 : a.point2;
    const QPointF left = p.x1 >= p.x2 ? a.point2 : a.point1;
    a.S = choice.upperCentre ? left : right;
    const double q = (a.S.y() - a.centreY) / a.radius;
    // Values of q past ±1 become ±90 rather than reaching asin.
    double angle = q > 1 ? 90 : q < -1 ? -90 : degrees(std::asin(q));
    if (a.S.x() < a.centreX)
        angle = angle > 0 ? 180 - angle : -180 - angle;
    a.start = angle;
    // When the centre and side choices agree the arc goes the long way, sigma − 360; otherwise it
    // is sigma.
    a.span = choice.upperCentre == choice.upperSide ? sigma - 360 : sigma;
}

} // namespace

double upqsin(double v)
{
    return std::min(1.0, std::max(-1.0, v));
}

double toSixteenths(double degrees)
{
    // The cut is toward zero: 10.07 gives 161.12 sixteenths, then 161, then 10.0625.
    return std::trunc(degrees * 16) * 0.0625;
}

double arc::pointLen(const QPointF &a, const QPointF &b)
{
    return std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y()));
}

CalcArc::CalcArc(const ArcByPoint &p) : point1(p.x1, p.y1), point2(p.x2, p.y2)
{
    // Flag 11 gives upper centre and upper side, flag 10 upper centre only, and flag 1 upper side
    // only.
    const Choice choice{p.flag > 9, p.flag % 10 > 0};
    // A same-row chord is checked first, so points close in both X and Y take the same-row case.
    if (std::abs(p.y1 - p.y2) < kGraphTiny)
        sameRow(*this, p, choice);
    else if (std::abs(p.x1 - p.x2) < kGraphTiny)
        sameColumn(*this, p, choice);
    else
        general(*this, p, choice);
}

QPainterPath arcPath(const QRectF &rect, double start, double span, const QPointF &from, const QPointF &to)
{
    QPainterPath path;
    // arcMoveTo gives the point where Qt starts the arc at `start`, without drawing anything.
    path.arcMoveTo(rect, start);
    const QPointF begin = path.currentPosition();
    path.arcTo(rect, start, span);
    const QPointF end = path.currentPosition();
    // When both ends lie within a pixel of `from` and `to`, the path is kept as it is.
    if (arc::pointLen(from, begin) < 1 && arc::pointLen(to, end) < 1)
        return path;
    // The whole path is shifted so that its start lands on `from`.
    QPainterPath moved = path.translated(from - begin);
    // Elements are matched against the unshifted path, because the moved copy's positions no
    // longer equal begin or end.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF e = path.elementAt(i);
        if (samePosition(e, begin))
            moved.setElementPositionAt(i, from.x(), from.y());
        else if (samePosition(e, end))
            moved.setElementPositionAt(i, to.x(), to.y());
    }
    return moved;
}
