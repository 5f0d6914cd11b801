#pragma once
// Segment tests against the plot range.
#include "store/pic_types.h"

namespace XYPictureDomain {

// Does the segment p1-p2 touch the range rectangle? Every bound is inclusive.
bool RSIntersection(PIC_INFO range, POINT_VALUE p1, POINT_VALUE p2);

// Does the interval between c and d (either order) overlap [a, b]?
bool IntervalOverlap(double a, double b, double c, double d);

} // namespace XYPictureDomain
