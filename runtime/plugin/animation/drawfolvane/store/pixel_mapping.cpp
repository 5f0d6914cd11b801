// Value-to-pixel mapping: an integer estimate with a proven error bound, the
// formula where the estimate lies near a pixel edge.
//
// The estimate. A float v is m * 2^(e - 150), m its 24-bit significand and
// e its exponent field (1 for subnormals). The slope k is held as
// K = M * 2^(150 - s) * 2^-32 with a 32-bit M >= 2^31; k itself is a double
// quotient, so |K - k| <= (2^-32 + 2^-53) |k| < 2^-31 |k|. Then
//   P(v) = (m * M) >> (s - e), signed as v * k,
// is v * K * 2^32 truncated toward zero, off by less than 1. In units of
// 2^-32 pixel, with t = P(v) - P(start) and a = |(v - start) * k| * 2^32,
//   est = start pixel * 2^32 + t,   |est - exact| <= a 2^-31 + 2.        (1)
// The formula rounds four times. Its column takes the difference and the
// product in single precision (2^-24 relative each; a subnormal difference
// is exact, a subnormal product off by 2^-150 at most, which a span of at
// least 2^-100 turns into less than 2^-17 units), the quotient and the sum
// in double (2^-53 each):
//   |column - exact| <= a 2^-23 (1 + 2^-22) + |left| 2^-21 + 2^-17.      (2)
// Its row rounds all four in single precision, the last one relative to
// bottom - t:
//   |row - exact| <= a 2^-22 (1 + 2^-22) + |bottom| 2^8 + 2^-17.         (3)
// From (1), a <= (|t| + 2) / (1 - 2^-31); so (1) and the a-terms of (2) or
// (3) together come to at most (|t| + 2) 2^-21 < floor(|t| / 2^21) + 2, and
// the formula's value before truncation lies within
//   E = floor(|t| / 2^21) + floor(|start pixel| 2^32 / 2^bits) + 8
// of est, bits the precision of the last rounding (53 or 24). Where
// [est - E, est + E] lies strictly inside (n, n + 1), so does that value,
// which truncates to n, or to n + 1 when n < 0.
//
// Reach, so that nothing overflows where (2) and (3) are used: P is taken
// only where m * M >> (s - e) needs no left shift, |v k| < 2^24; with
// |start pixel| < 2^30 every sum stays far within 64 bits and n within int.
// Then |(v - start) k| < 2^25, and with a span of at most 2^96 and a scale
// (width or height) of at least 1, no difference, product or quotient of
// the formula comes near the largest float.
#include "pixel_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/checked_geometry.h"

namespace XYPictureDomain {
namespace {

constexpr int kFraction = 32; // fraction bits of the estimates
constexpr int kErrorShift = 21; // the bound's part that grows with |t|
constexpr int64_t kSlack = 8;

// The spans the bound covers.
bool spanInReach(double span)
{
    return std::fabs(span) >= 0x1p-100 && std::fabs(span) <= 0x1p96;
}

} // namespace

PixelEstimate::PixelEstimate(double slope, float start, int64_t startPixel, int roundingBits)
{
    if (!std::isnormal(slope) || !(startPixel > -(int64_t{1} << 30) && startPixel < (int64_t{1} << 30)))
        return;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(slope), &exponent); // in [0.5, 1)
    // Rounded to 32 bits, carrying into the exponent at 2^32.
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 32) + 0.5);
    if (mantissa >> 32) {
        mantissa >>= 1;
        ++exponent;
    }
    m_mantissa = static_cast<uint32_t>(mantissa);
    m_shiftBase = 150 - exponent;
    m_topExponent = std::min(m_shiftBase, 254); // 255, infinities and NaN, never in reach
    m_sign = slope < 0 ? 0x80000000u : 0u;
    if (m_topExponent < 1 || !product(start, m_startProduct)) {
        m_topExponent = -1;
        return;
    }
    const int64_t magnitude = startPixel < 0 ? -startPixel : startPixel;
    m_base = startPixel * (int64_t{1} << kFraction) - m_startProduct;
    m_slack = ((magnitude << kFraction) >> roundingBits) + kSlack;
}

inline bool PixelEstimate::product(float v, int64_t &out) const
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int field = static_cast<int>(bits >> 23 & 0xFF);
    const int exponent = field + (field == 0);
    if (exponent > m_topExponent)
        return false;
    const uint32_t significand = (bits & 0x7FFFFFu) | (field != 0 ? 0x800000u : 0u);
    const int shift = std::min(m_shiftBase - exponent, 63);
    const uint64_t magnitude = (uint64_t{significand} * m_mantissa) >> shift;
    out = ((bits ^ m_sign) >> 31) != 0 ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

inline bool PixelEstimate::bounds(float v, int64_t &low, int64_t &high) const
{
    int64_t p;
    if (!product(v, p))
        return false;
    const int64_t t = p - m_startProduct;
    const uint64_t distance = t < 0 ? 0 - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    const int64_t error = static_cast<int64_t>(distance >> kErrorShift) + m_slack;
    const int64_t estimate = m_base + p;
    low = estimate - error;
    high = estimate + error;
    return true;
}

inline bool PixelEstimate::decides(float v, int &out) const
{
    int64_t low, high;
    if (!bounds(v, low, high) || (low >> kFraction) != (high >> kFraction) || static_cast<uint32_t>(low) == 0)
        return false;
    const int64_t n = low >> kFraction;
    out = static_cast<int>(n) + (n < 0 ? 1 : 0);
    return true;
}

bool PixelEstimate::interval(float v, int64_t &low, int64_t &high) const
{
    return bounds(v, low, high);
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
        m_rows = PixelEstimate(-static_cast<double>(m_height) / m_ySpan, range.yMin,
                               static_cast<int64_t>(m_bottom), 24);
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

void PixelMapping::map(const POINT_VALUE *points, QPoint *out, unsigned n) const
{
    for (unsigned i = 0; i < n; ++i) {
        int x, y;
        if (!m_columns.decides(points[i].x, x))
            x = checked_geometry::truncToInt(column(points[i].x));
        if (!m_rows.decides(points[i].y, y))
            y = checked_geometry::truncToInt(row(points[i].y));
        out[i] = QPoint(x, y);
    }
}

} // namespace XYPictureDomain
