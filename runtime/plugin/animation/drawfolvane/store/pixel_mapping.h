#pragma once
// Value-to-pixel mapping of the curve stores. One pixel column is
//   trunc(double(float((x - x min) * width)) / double(x max - x min) + left)
// and one row trunc(bottom - (y - y min) * height / (y max - y min)) in single
// precision, saturating, NaN at 0. Most points take an integer estimate of
// those values whose error is bounded; the formula itself maps only those
// that the estimate leaves near a pixel edge (pixel_mapping.cpp).
#include <QPoint>
#include <array>
#include <cstdint>

#include "pic_types.h"

namespace XYPictureDomain {

// One axis of the mapping as the line v -> start pixel + (v - start) * slope,
// estimated from the bits of the float v with integer operations only, which
// processors without a floating-point unit run far faster than float ones.
class PixelEstimate {
public:
    // The estimates' units: 2^-kFractionBits pixel.
    static constexpr int kFractionBits = 16;

    // Decides no value.
    PixelEstimate();
    // `extent`: the pixels of the rectangle along the axis, where most
    // values land. `roundingBits`: the precision of the formula's last
    // addition (53 for double, 24 for float). Decides no value where the
    // bound does not hold (a slope that is not a normal double, a start
    // pixel of 2^30 or more).
    PixelEstimate(double slope, float start, int64_t startPixel, int64_t extent, int roundingBits);

    // An interval, in the units above, that holds the formula's value before
    // truncation. False when v is out of the estimate's reach (infinite,
    // NaN, or 2^23 pixels or more from 0).
    bool interval(float v, int64_t &low, int64_t &high) const;
    // The truncated pixel, when the interval lies strictly within one pixel.
    bool pixel(float v, int &out) const;

private:
    friend class PixelMapping; // maps with the inline forms of these
    inline bool product(float v, int64_t &out) const;
    inline bool bounds(float v, int64_t &estimate, int64_t &error) const;
    inline bool decides(float v, int &out) const;

    // Per sign and exponent field (the float's top nine bits): slope * 2^(field
    // - 110) rounded, with the sign of slope * v; kOutOfReach elsewhere.
    static constexpr int64_t kOutOfReach = INT64_MIN;
    std::array<int64_t, 512> m_scale;
    int64_t m_startProduct = 0; // the estimate of start * slope
    int64_t m_base = 0; // start pixel in the units above, less m_startProduct
    int64_t m_slack = 0; // the error bound's part that is the same for every value
    // Where |v - start| * slope is at most m_near units, the error bound is
    // at most m_nearError.
    uint64_t m_near = 0;
    int64_t m_nearError = 0;
};

class PixelMapping {
public:
    PixelMapping(PIC_INFO range, GRID_RECT rect);

    // The column and row before truncation, by the formula.
    double column(float x) const;
    float row(float y) const;

    // Maps n points into out.
    void map(const POINT_VALUE *points, QPoint *out, unsigned n) const;

    // The estimates the mapping takes where they decide.
    const PixelEstimate &columnEstimate() const { return m_columns; }
    const PixelEstimate &rowEstimate() const { return m_rows; }

private:
    PIC_INFO m_range;
    float m_width;
    float m_height;
    double m_left;
    float m_bottom;
    double m_xSpan; // x max - x min, single precision widened
    float m_ySpan;
    PixelEstimate m_columns;
    PixelEstimate m_rows;
};

} // namespace XYPictureDomain
