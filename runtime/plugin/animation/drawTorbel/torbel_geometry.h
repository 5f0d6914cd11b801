#pragma once
// Small geometry helpers of the file-browser painters.
#include "common/checked_geometry.h"
#include <QRect>

namespace torbel_geometry {

// Qt 4's inclusive rectangle {x1, y1, x2, y2}.
inline QRect box(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

using checked_geometry::atLeastOne;
using checked_geometry::clampToInt;
using checked_geometry::truncToInt;

// Strictly inside: points on an edge hit nothing.
inline bool inside(const QRect &r, int x, int y)
{
    return r.left() < x && x < r.right() && r.top() < y && y < r.bottom();
}

} // namespace torbel_geometry
