#pragma once
// Value-to-pixel mapping of the curve stores. One pixel column is
//   trunc(double(float((x - x min) * width)) / double(x max - x min) + left)
// and one row trunc(bottom - (y - y min) * height / (y max - y min)) in single
// precision, saturating, NaN at 0. Blocks of points are mapped with
// multiplications by precomputed reciprocals; a lane whose product could
// round to another pixel than the division does is worked out by division,
// so that every pixel is the one the division gives.
#include <QPoint>

#include "pic_types.h"

namespace XYPictureDomain {

class PixelMapping {
public:
    PixelMapping(PIC_INFO range, GRID_RECT rect);

    // The column and row before truncation, by division.
    double column(float x) const;
    float row(float y) const;

    // Maps n points into out.
    void map(const POINT_VALUE *points, QPoint *out, unsigned n) const;

private:
    void mapBlock(const POINT_VALUE *points, QPoint *out) const;
    QPoint mapOne(POINT_VALUE p) const;

    PIC_INFO m_range;
    float m_width;
    float m_height;
    double m_left;
    float m_bottom;
    double m_xSpan; // x max - x min, single precision widened
    float m_ySpan;
    double m_xScale; // 1 / m_xSpan
    double m_yScale; // 1 / m_ySpan, in double: the single reciprocal may overflow
};

} // namespace XYPictureDomain
