#pragma once
// Checked arithmetic on host coordinates. Edges reach the objects from the
// stream, from scripts and from the host, so any of them may lie at the int
// limits: sums and differences are taken in 64 bits, conversions back to int
// saturate, and sizes that divide or step are kept at one at least.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace checked_geometry {

inline int64_t sum(int64_t a, int64_t b)
{
    return a + b;
}
inline int64_t diff(int64_t a, int64_t b)
{
    return a - b;
}

// A product of two wide values, saturating at +-4e18: counts times sizes
// (cells times rows) that only ever end in an int.
inline int64_t product(int64_t a, int64_t b)
{
    constexpr double kCap = 4e18;
    const double p = double(a) * double(b);
    if (p >= kCap)
        return int64_t(kCap);
    if (p <= -kCap)
        return -int64_t(kCap);
    return a * b;
}

// The midpoint of two ints, which always fits an int.
inline int mid(int a, int b)
{
    return static_cast<int>((int64_t(a) + int64_t(b)) / 2);
}

// The extent of an inclusive span first .. last, as Qt's rectangles count it.
inline int64_t span(int first, int last)
{
    return int64_t(last) - first + 1;
}

// A wide value kept within int.
inline int clampToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Toward zero like a plain cast, but saturating, and NaN gives 0: a cast of an
// out-of-range value is undefined.
inline int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A cell or step size from outside: anything below 1 counts as 1.
inline int atLeastOne(int64_t v)
{
    return clampToInt(std::max<int64_t>(v, 1));
}

} // namespace checked_geometry
