#pragma once
// Small geometry helpers of the file-browser painters.
#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace torbel_geometry {

// Qt 4's inclusive rectangle {x1, y1, x2, y2}.
inline QRect box(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// A coordinate computed in float and truncated towards zero. Beyond int it
// stops at the nearer end, and NaN counts as 0: a cast there is undefined.
inline int trunc(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// Sizes from the stream divide and index: anything below 1 counts as 1.
inline int atLeastOne(int32_t value)
{
    return std::max<int32_t>(value, 1);
}

// A 64-bit extent kept within int.
inline int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Strictly inside: points on an edge hit nothing.
inline bool inside(const QRect &r, int x, int y)
{
    return r.left() < x && x < r.right() && r.top() < y && y < r.bottom();
}

} // namespace torbel_geometry
