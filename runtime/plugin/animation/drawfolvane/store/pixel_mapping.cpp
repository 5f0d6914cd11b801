// Value-to-pixel mapping, four points a step in vectors of 16 bytes.
#include "pixel_mapping.h"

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
constexpr unsigned kLanes = 4;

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

} // namespace

PixelMapping::PixelMapping(PIC_INFO range, GRID_RECT rect)
    : m_range(range), m_width(static_cast<float>(checked_geometry::diff(rect.right, rect.left))),
      m_height(static_cast<float>(checked_geometry::diff(rect.bottom, rect.top))), m_left(rect.left),
      m_bottom(static_cast<float>(rect.bottom)), m_xSpan(static_cast<double>(range.xMax - range.xMin)),
      m_ySpan(range.yMax - range.yMin)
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

// column() and row() of four points, with the same operations in the same order.
inline void PixelMapping::mapBlock(const POINT_VALUE *points, QPoint *out) const
{
    Floats4 x, y;
    for (unsigned k = 0; k < kLanes; ++k) {
        x[k] = points[k].x;
        y[k] = points[k].y;
    }
    const Floats4 product = (x - m_range.xMin) * m_width;
    const Ints2 columns[] = {truncToInts(lowHalf(product) / m_xSpan + m_left),
                             truncToInts(highHalf(product) / m_xSpan + m_left)};
    const Floats4 row = m_bottom - (y - m_range.yMin) * m_height / m_ySpan;
    const Ints4 rows = truncFloatsToInts(row);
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
