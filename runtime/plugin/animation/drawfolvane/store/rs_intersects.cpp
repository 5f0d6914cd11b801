/*
 * Inclusive overlap tests against the plot range: the segment is first cut to the Y band along its
 * own line, then its X extent is compared.
 */
#include "store/rs_intersects.h"

#include <algorithm>
#include <utility>

namespace XYPictureDomain {

bool RSIntersection(PIC_INFO range, POINT_VALUE p1, POINT_VALUE p2)
{
    // Equal y would divide by zero below; such a segment touches when that y lies in the band and
    // its X extent meets the range.
    if (p1.y == p2.y)
        return range.yMin <= p1.y && p1.y <= range.yMax && std::min(p1.x, p2.x) <= range.xMax &&
               std::max(p1.x, p2.x) >= range.xMin;
    if (p1.y > p2.y)
        std::swap(p1, p2);
    const float k = (p2.x - p1.x) / (p2.y - p1.y);
    // Clip the segment to the Y band, then compare its X extent.
    float ya = p1.y, xa = p1.x;
    if (p1.y < range.yMin) {
        ya = range.yMin;
        xa = p1.x + (range.yMin - p1.y) * k;
    }
    float yb = p2.y, xb = p2.x;
    if (p2.y > range.yMax) {
        yb = range.yMax;
        xb = p1.x + (range.yMax - p1.y) * k;
    }
    // Both ends above the band, or both below, leave the cut ends crossed.
    if (yb < ya)
        return false;
    return std::min(xa, xb) <= range.xMax && std::max(xa, xb) >= range.xMin;
}

bool IntervalOverlap(double a, double b, double c, double d)
{
    return std::min(c, d) <= b && std::max(c, d) >= a;
}

} // namespace XYPictureDomain
