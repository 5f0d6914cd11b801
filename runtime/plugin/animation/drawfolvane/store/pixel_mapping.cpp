// Value-to-pixel mapping: an integer estimate with a proven error bound, the
// formula where the estimate lies near a pixel edge.
//
// The estimate. A float v is m * 2^(e - 150), m its 24-bit significand and
// e its exponent field (1 for subnormals). The slope k is a double
// quotient, within 2^-53 |k| of the exact one. Each field in reach has
// T(e) = |k| * 2^(e - 110) rounded to an integer of at most 2^39 (a
// subnormal field where that is 0, so that a wrong leading bit of m
// changes nothing), and
//   P(v) = (m * T(e)) >> 24, with the sign of v * k before the shift,
// is v * k * 2^16 off by less than 1/2 + 1 (m < 2^24; the shift floors):
// one multiply, no shift that depends on v, no branch on its sign. In
// units of 2^-16 pixel, with t = P(v) - P(start) and
// a = |(v - start) * exact slope| * 2^16,
//   est = start pixel * 2^16 + t,   |est - exact| <= a 2^-53 + 3.        (1)
// The formula rounds four times. Its column takes the difference and the
// product in single precision (2^-24 relative each; a subnormal difference
// is exact, a subnormal product off by 2^-150 at most, which a span of at
// least 2^-100 turns into less than 2^-33 units), the quotient and the sum
// in double (2^-53 each):
//   |column - exact| <= a 2^-23 (1 + 2^-22) + |left| 2^-37 + 2^-33.      (2)
// Its row rounds all four in single precision, the last one relative to
// bottom - t:
//   |row - exact| <= a 2^-22 (1 + 2^-22) + |bottom| 2^-8 + 2^-33.        (3)
// From (1), a <= (|t| + 3) / (1 - 2^-53); so (1) and the a-terms of (2) or
// (3) together come to less than (|t| + 3) 2^-22 (1 + 2^-20) + 3, at most
// floor(|t| / 2^21) + 5 for the |t| < 2^41 in reach, and the formula's
// value before truncation lies within
//   E = floor(|t| / 2^21) + floor(|start pixel| 2^16 / 2^bits) + 8
// of est, bits the precision of the last rounding (53 or 24). E grows with
// |t|, so E at the largest |t| of an exponent field stands for every value
// of the field: one bound a field, looked up with its scale. Where
// [est - E, est + E] lies strictly inside (n, n + 1), so does that value,
// which truncates to n, or to n + 1 when n < 0.
//
// Reach, so that nothing overflows where (2) and (3) are used: with
// T(e) <= 2^39, m * T(e) < 2^63, |P| < 2^39 and |v k| < 2^23; with
// |start pixel| < 2^30 every sum stays far within 64 bits and n within
// int. Then |(v - start) k| < 2^24, and with a span of at most 2^96 and a
// scale (width or height) of at least 1, no difference, product or
// quotient of the formula comes near the largest float.
#include "store/pixel_mapping.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "common/checked_geometry.h"

namespace XYPictureDomain {
namespace {

constexpr int kFraction = PixelEstimate::kFractionBits;
constexpr int64_t kUnit = int64_t{1} << kFraction;
constexpr int kProductShift = 24; // P's shift: m's width
constexpr int kErrorShift = 21; // the bound's part that grows with |t|
constexpr int64_t kSlack = 8;

// The spans the bound covers.
bool spanInReach(double span)
{
    return std::fabs(span) >= 0x1p-100 && std::fabs(span) <= 0x1p96;
}

// |slope| * 2^(field - 110) rounded to an integer, or -1 above 2^39.
int64_t scaleOf(uint64_t mantissa, int exponent, int field)
{
    // |slope| = mantissa * 2^(exponent - 53), mantissa below 2^53.
    const int shift = 163 - exponent - std::max(field, 1);
    if (shift >= 64)
        return 0;
    if (shift < 14) // at 14 the rounding gives at most 2^39
        return -1;
    return static_cast<int64_t>((mantissa + (uint64_t{1} << (shift - 1))) >> shift);
}

// P of a float's bits: one multiply, no shift that depends on them.
inline int64_t productOf(uint32_t bits, int64_t scale)
{
    const uint32_t significand = (bits & 0x7FFFFFu) | 0x800000u; // a subnormal's scale is 0
    return (int64_t{significand} * scale) >> kProductShift;
}

} // namespace

PixelEstimate::PixelEstimate()
{
    m_fields.fill(Field{0, kOutOfReach, 0});
}

PixelEstimate::PixelEstimate(double slope, float start, int64_t startPixel, int roundingBits) : PixelEstimate()
{
    if (!std::isnormal(slope) || !(startPixel > -(int64_t{1} << 30) && startPixel < (int64_t{1} << 30)))
        return;
    int exponent = 0;
    const auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(std::fabs(slope), &exponent), 53));
    constexpr int64_t kNoScale = INT64_MIN; // out of reach
    std::array<int64_t, 512> scales;
    scales.fill(kNoScale);
    for (int field = 0; field < 255; ++field) { // 255, infinities and NaN, never in reach
        const int64_t scale = scaleOf(mantissa, exponent, field);
        if (scale < 0 || (field == 0 && scale != 0))
            continue;
        scales[field] = slope < 0 ? -scale : scale; // v positive
        scales[field + 256] = -scales[field];
    }
    uint32_t bits;
    std::memcpy(&bits, &start, sizeof bits);
    if (scales[bits >> 23] == kNoScale)
        return;
    m_startProduct = productOf(bits, scales[bits >> 23]);
    m_base = startPixel * kUnit - m_startProduct;
    const int64_t magnitude = startPixel < 0 ? -startPixel : startPixel;
    const int64_t slack = ((magnitude << kFraction) >> roundingBits) + kSlack;
    for (uint32_t field = 0; field < 512; ++field) {
        if (scales[field] == kNoScale)
            continue;
        // P grows or falls with the significand: the farthest |t| of the
        // field is at one of its ends.
        const uint32_t first = field << 23;
        const int64_t t1 = productOf(first, scales[field]) - m_startProduct;
        const int64_t t2 = productOf(first | 0x7FFFFFu, scales[field]) - m_startProduct;
        const int64_t error = (std::max(t1 < 0 ? -t1 : t1, t2 < 0 ? -t2 : t2) >> kErrorShift) + slack;
        const int64_t width = kUnit - 2 * error - 1;
        m_fields[field] =
            Field{scales[field], static_cast<uint32_t>(error + 1), static_cast<uint32_t>(std::max<int64_t>(width, 0))};
    }
}

inline const PixelEstimate::Field &PixelEstimate::fieldOf(float v) const
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return m_fields[bits >> 23];
}

inline int64_t PixelEstimate::estimate(float v, const Field &field) const
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return m_base + productOf(bits, field.scale);
}

inline bool PixelEstimate::decides(float v, int &out) const
{
    const Field &field = fieldOf(v);
    const int64_t at = estimate(v, field);
    // Toward zero: n + 1 for the negative n.
    const int64_t n = at >> kFraction;
    out = static_cast<int>(n - (n >> 63));
    // [at - error, at + error] strictly inside (n, n + 1): the fraction
    // above the error and below 1 - error, at once.
    const auto fraction = static_cast<uint32_t>(at & (kUnit - 1));
    return fraction - field.low < field.width;
}

bool PixelEstimate::interval(float v, int64_t &low, int64_t &high) const
{
    const Field &field = fieldOf(v);
    if (field.low == kOutOfReach)
        return false;
    const int64_t at = estimate(v, field);
    low = at - (field.low - 1);
    high = at + (field.low - 1);
    return true;
}

bool PixelEstimate::pixel(float v, int &out) const
{
    return decides(v, out);
}

PixelMapping::PixelMapping(PIC_INFO range, GRID_RECT rect)
    : m_range(range), m_width(static_cast<float>(checked_geometry::diff(rect.right, rect.left))),
      m_height(static_cast<float>(checked_geometry::diff(rect.bottom, rect.top))), m_left(rect.left),
      m_bottom(static_cast<float>(rect.bottom)), m_xSpan(static_cast<double>(range.xMax - range.xMin)),
      m_ySpan(range.yMax - range.yMin)
{
    // The bound needs a scale of at least 1, which a nonzero width or height is.
    if (spanInReach(m_xSpan) && m_width != 0)
        m_columns = PixelEstimate(m_width / m_xSpan, range.xMin, rect.left, 53);
    if (spanInReach(m_ySpan) && m_height != 0)
        m_rows =
            PixelEstimate(-static_cast<double>(m_height) / m_ySpan, range.yMin, static_cast<int64_t>(m_bottom), 24);
}

double PixelMapping::column(float x) const
{
    const float product = (x - m_range.xMin) * m_width; // single precision, then the rest in double
    return static_cast<double>(product) / m_xSpan + m_left;
}

float PixelMapping::row(float y) const
{
    return m_bottom - (y - m_range.yMin) * m_height / m_ySpan;
}

PixelBounds PixelMapping::map(const POINT_VALUE *points, QPoint *out, unsigned n) const
{
    PixelBounds bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (unsigned i = 0; i < n; ++i) {
        int x, y;
        const bool columnDecided = m_columns.decides(points[i].x, x);
        const bool rowDecided = m_rows.decides(points[i].y, y);
        if (!(columnDecided & rowDecided)) { // rarely: one branch for both
            if (!columnDecided)
                x = checked_geometry::truncToInt(column(points[i].x));
            if (!rowDecided)
                y = checked_geometry::truncToInt(row(points[i].y));
        }
        out[i] = QPoint(x, y);
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = std::max(bounds.bottom, y);
    }
    return bounds;
}

} // namespace XYPictureDomain
