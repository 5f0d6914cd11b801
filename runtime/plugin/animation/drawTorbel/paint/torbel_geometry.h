#pragma once
// Small geometry helpers of the file-browser painters. The object's edges,
// the stream's sizes and the host's touch points may all lie near the int
// limits: layout sums are taken in 64 bits and every rectangle edge is kept
// within int.
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "common/checked_geometry.h"
#include "paintable_box.h"

namespace torbel_geometry {

using checked_geometry::atLeastOne;
using checked_geometry::clampToInt;
using checked_geometry::product;
using checked_geometry::span;
using checked_geometry::truncToInt;

// Qt 4's inclusive rectangle {x1, y1, x2, y2}, each edge kept within int.
inline QRect box(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return QRect(QPoint(clampToInt(x1), clampToInt(y1)), QPoint(clampToInt(x2), clampToInt(y2)));
}

// Width and height in 64 bits: QRect's own overflow for rectangles that
// span more than half the int range.
inline int64_t width(const QRect &r)
{
    return span(r.left(), r.right());
}

inline int64_t height(const QRect &r)
{
    return span(r.top(), r.bottom());
}

inline QRect shifted(const QRect &r, int64_t dx, int64_t dy)
{
    return box(r.left() + dx, r.top() + dy, r.right() + dx, r.bottom() + dy);
}

// The same rectangle in qreal, its extent formed in double.
inline QRectF toRectF(const QRect &r)
{
    return QRectF(r.left(), r.top(), double(width(r)), double(height(r)));
}

// Strictly inside: points on an edge hit nothing.
inline bool inside(const QRect &r, int x, int y)
{
    return r.left() < x && x < r.right() && r.top() < y && y < r.bottom();
}

// Pictures and texts are placed in float, whose step is one part in 2^23 of
// the coordinate (128 pixels near the int limits): what lies that much
// outside the visible area is drawn all the same.
inline double floatSlack(const QRectF &seen)
{
    const double largest =
        std::max({std::fabs(seen.left()), std::fabs(seen.right()), std::fabs(seen.top()), std::fabs(seen.bottom())});
    return 2 + largest / (1 << 21);
}

// A closed range of indices first .. last; empty when first > last.
struct IndexRange {
    int64_t first, last;
};

// The indices n of rows (or cell columns) whose drawing, from origin + n step
// to reach pixels further, meets the visible area along one axis.
inline IndexRange indicesSeen(const QRectF &seen, Qt::Orientation axis, int64_t origin, int64_t step, int64_t reach)
{
    if (seen.isEmpty() || step < 1)
        return {0, -1};
    const bool vertical = axis == Qt::Vertical;
    const double slack = floatSlack(seen);
    const double low = (vertical ? seen.top() : seen.left()) - slack - double(origin) - double(reach);
    const double high = (vertical ? seen.bottom() : seen.right()) + slack - double(origin);
    constexpr double kLimit = 4e18;
    const double first = std::clamp(std::floor(low / double(step)), -kLimit, kLimit);
    const double last = std::clamp(std::floor(high / double(step)), -kLimit, kLimit);
    return {int64_t(first), int64_t(last)};
}

} // namespace torbel_geometry
