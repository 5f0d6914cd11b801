#pragma once
// Truncation of a mapped coordinate to a pixel position.
#include <limits>

namespace XYPictureDomain {

// Toward zero like a plain cast, but saturating: points far outside the plot
// (kept as ends of segments that leave it) must not overflow the int and
// turn round. NaN gives 0.
inline int truncToPixel(double v)
{
    if (v != v)
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace XYPictureDomain
