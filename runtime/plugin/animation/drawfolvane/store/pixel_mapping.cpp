// Value-to-pixel mapping, four points a step in vectors of 16 bytes.
#include "pixel_mapping.h"

#include <cmath>

#include "common/checked_geometry.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace XYPictureDomain {
namespace {

// Vectors of 16 bytes, which SSE2 and NEON registers hold; the compiler
// splits the operations on other targets (soft float included). The lanes
// round as one value at a time does: the same divisions, the same pixels.
typedef float Floats4 __attribute__((vector_size(16)));
typedef double Doubles2 __attribute__((vector_size(16)));
typedef int Ints2 __attribute__((vector_size(8)));
typedef int Ints4 __attribute__((vector_size(16)));
typedef long long Longs2 __attribute__((vector_size(16)));
constexpr unsigned kLanes = 4;

// |v| lane by lane: the sign bits cleared.
Doubles2 lanesAbs(Doubles2 v)
{
    return Doubles2(Longs2(v) & (Longs2{} + 0x7FFFFFFFFFFFFFFFLL));
}

Floats4 lanesAbs(Floats4 v)
{
    return Floats4(Ints4(v) & (Ints4{} + 0x7FFFFFFF));
}

// The larger and the smaller of each lane pair; neither lane may be NaN.
Doubles2 lanesMax(Doubles2 a, Doubles2 b)
{
#ifdef __SSE2__
    return Doubles2(_mm_max_pd(__m128d(a), __m128d(b)));
#else
    return a > b ? a : b;
#endif
}

Doubles2 lanesMin(Doubles2 a, Doubles2 b)
{
#ifdef __SSE2__
    return Doubles2(_mm_min_pd(__m128d(a), __m128d(b)));
#else
    return a < b ? a : b;
#endif
}

// checked_geometry::truncToInt lane by lane: NaN to 0, then clamped to the
// int range without branches, then truncated.
Ints2 truncToInts(Doubles2 v)
{
    const Doubles2 zero{};
    v = v == v ? v : zero;
    v = lanesMin(lanesMax(v, zero - 2147483648.0), zero + 2147483647.0);
    return __builtin_convertvector(v, Ints2);
}

Doubles2 lowHalf(Floats4 v)
{
    return Doubles2{v[0], v[1]};
}
Doubles2 highHalf(Floats4 v)
{
    return Doubles2{v[2], v[3]};
}

// truncToInt(double(v)) of four floats.
Ints4 truncFloatsToInts(Floats4 v)
{
#ifdef __SSE2__
    // NaN to 0; the truncation gives INT_MIN for every lane outside the int
    // range, and the lanes at or above 2^31 turn it into INT_MAX.
    const __m128 f = _mm_and_ps(__m128(v), _mm_cmpeq_ps(__m128(v), __m128(v)));
    const __m128i high = _mm_castps_si128(_mm_cmpge_ps(f, _mm_set1_ps(2147483648.0f)));
    return Ints4(_mm_xor_si128(_mm_cvttps_epi32(f), high));
#else
    const Ints2 low = truncToInts(lowHalf(v)), high = truncToInts(highHalf(v));
    return Ints4{low[0], low[1], high[0], high[1]};
#endif
}

// Where a product with a reciprocal may stand for a division: the
// reciprocal has one rounding more than the quotient, so the two differ by a
// few units in the last place of the value, and an estimate farther than
// this margin from every integer truncates as the quotient does. At least
// four times that bound, with the roundings of the sums after the quotients.
constexpr double kColumnMargin = 0x1p-48;
constexpr float kRowMargin = 0x1p-20f;
// Estimates beyond this are left to the division (saturation, large floats
// that are all whole).
constexpr double kFarColumn = 0x1p30;
constexpr float kFarRow = 0x1p22f;

// The truncated column of each lane from its quotient estimate; true when
// both are sure to be those of the division.
bool sureColumns(Doubles2 quotient, double left, Ints2 &columns)
{
    const Doubles2 column = quotient + left;
    columns = truncToInts(column);
    const Doubles2 fraction = lanesAbs(column - __builtin_convertvector(columns, Doubles2));
    const Doubles2 margin = (lanesAbs(quotient) + lanesAbs(column)) * kColumnMargin;
    const Doubles2 one = Doubles2{} + 1.0, far = Doubles2{} + kFarColumn;
    const auto sure = (fraction > margin) & (fraction < one - margin) & (lanesAbs(column) < far);
    return (sure[0] & sure[1]) != 0;
}

// The same for four rows, all in single precision.
bool sureRows(Floats4 quotient, float bottom, Ints4 &rows)
{
    const Floats4 row = bottom - quotient;
    rows = truncFloatsToInts(row);
    const Floats4 fraction = lanesAbs(row - __builtin_convertvector(rows, Floats4));
    const Floats4 margin = (lanesAbs(quotient) + lanesAbs(row)) * kRowMargin;
    const Floats4 one = Floats4{} + 1.0f, far = Floats4{} + kFarRow;
    const auto sure = (fraction > margin) & (fraction < one - margin) & (lanesAbs(row) < far);
    return (sure[0] & sure[1] & sure[2] & sure[3]) != 0;
}

} // namespace

PixelMapping::PixelMapping(PIC_INFO range, GRID_RECT rect)
    : m_range(range), m_width(static_cast<float>(checked_geometry::diff(rect.right, rect.left))),
      m_height(static_cast<float>(checked_geometry::diff(rect.bottom, rect.top))), m_left(rect.left),
      m_bottom(static_cast<float>(rect.bottom)), m_xSpan(static_cast<double>(range.xMax - range.xMin)),
      m_ySpan(range.yMax - range.yMin), m_xInverse(1.0 / m_xSpan), m_yInverse(1.0f / m_ySpan),
      // The error bound holds for normal spans and reciprocals only.
      m_estimates(std::isnormal(m_xSpan) && std::isnormal(m_xInverse) && std::isnormal(m_ySpan) &&
                  std::isnormal(m_yInverse))
{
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

QPoint PixelMapping::mapOne(POINT_VALUE p) const
{
    return QPoint(checked_geometry::truncToInt(column(p.x)), checked_geometry::truncToInt(row(p.y)));
}

// column() and row() of four points, with the same operations in the same
// order; the divisions, which cost the most, only where the reciprocals'
// products may truncate otherwise.
inline void PixelMapping::mapBlock(const POINT_VALUE *points, QPoint *out) const
{
    Floats4 x, y;
    for (unsigned k = 0; k < kLanes; ++k) {
        x[k] = points[k].x;
        y[k] = points[k].y;
    }
    const Floats4 product = (x - m_range.xMin) * m_width;
    const Floats4 scaled = (y - m_range.yMin) * m_height;
    Ints2 columns[2];
    Ints4 rows;
    // Every check made, then one branch for the block.
    const bool lowSure = sureColumns(lowHalf(product) * m_xInverse, m_left, columns[0]);
    const bool highSure = sureColumns(highHalf(product) * m_xInverse, m_left, columns[1]);
    const bool rowsSure = sureRows(scaled * m_yInverse, m_bottom, rows);
    if (!(m_estimates && lowSure && highSure && rowsSure)) {
        columns[0] = truncToInts(lowHalf(product) / m_xSpan + m_left);
        columns[1] = truncToInts(highHalf(product) / m_xSpan + m_left);
        rows = truncFloatsToInts(m_bottom - scaled / m_ySpan);
    }
    for (unsigned k = 0; k < kLanes; ++k)
        out[k] = QPoint(columns[k / 2][k % 2], rows[k]);
}

void PixelMapping::map(const POINT_VALUE *points, QPoint *out, unsigned n) const
{
    unsigned i = 0;
    for (; n - i >= kLanes; i += kLanes)
        mapBlock(points + i, out + i);
    for (; i < n; ++i)
        out[i] = mapOne(points[i]);
}

} // namespace XYPictureDomain
