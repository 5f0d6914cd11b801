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

#include "store/pic_types.h"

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
    // `roundingBits`: the precision of the formula's last addition (53 for
    // double, 24 for float). Decides no value where the bound does not hold
    // (a slope that is not a normal double, a start pixel of 2^30 or more).
    PixelEstimate(double slope, float start, int64_t startPixel, int roundingBits);

    // An interval, in the units above, that holds the formula's value before
    // truncation. False when v is out of the estimate's reach (infinite,
    // NaN, or 2^23 pixels or more from 0).
    bool interval(float v, int64_t &low, int64_t &high) const;
    // The truncated pixel, when the interval lies strictly within one pixel.
    bool pixel(float v, int &out) const;

private:
    // Per sign and exponent field (the float's top nine bits): slope * 2^(field
    // - 110) rounded, with the sign of slope * v; and the error bound of the
    // field's values that lies farthest from start, as the first fraction
    // that decides and the width of those that do. Out of reach: scale 0
    // and no fraction that decides, so that no branch tells them apart.
    struct Field {
        int64_t scale;
        uint32_t low; // the bound + 1
        uint32_t width;
    };
    friend class PixelMapping; // maps with the inline forms of these
    inline int64_t estimate(float v, const Field &field) const;
    inline const Field &fieldOf(float v) const;
    inline bool decides(float v, int &out) const;

    static constexpr uint32_t kOutOfReach = UINT32_MAX; // as `low`
    std::array<Field, 512> m_fields;
    int64_t m_startProduct = 0; // the estimate of start * slope
    int64_t m_base = 0; // start pixel in the units above, less m_startProduct
};

// The least and greatest column and row of mapped points.
struct PixelBounds {
    int left, top, right, bottom;
};

class PixelMapping {
public:
    PixelMapping(PIC_INFO range, GRID_RECT rect);

    // The column and row before truncation, by the formula.
    double column(float x) const;
    float row(float y) const;

    // Maps n points into out; their bounds, empty (left above right) for none.
    PixelBounds map(const POINT_VALUE *points, QPoint *out, unsigned n) const;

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
