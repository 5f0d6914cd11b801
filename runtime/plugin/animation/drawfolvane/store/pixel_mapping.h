#pragma once
// Value-to-pixel mapping of the curve stores. One pixel column is
//   trunc(double(float((x - x min) * width)) / double(x max - x min) + left)
// and one row trunc(bottom - (y - y min) * height / (y max - y min)) in single
// precision, saturating, NaN at 0. Blocks of points take vector steps that
// truncate exactly as the per-point formula does: products with the spans'
// reciprocals where they are sure to, the divisions elsewhere.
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
    double m_xInverse;
    float m_yInverse;
    bool m_estimates; // the reciprocals may stand for the divisions
};

} // namespace XYPictureDomain
