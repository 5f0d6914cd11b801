// Value-to-pixel mapping, four points a step in vectors of 16 bytes.
#include "pixel_mapping.h"

#include "common/checked_geometry.h"

namespace XYPictureDomain {
namespace {

// Vectors of 16 bytes, which SSE2 and NEON registers hold; the compiler
// splits the operations on other targets (soft float included). The lanes
// round as one value at a time does: the same divisions, the same pixels.
typedef float Floats4 __attribute__((vector_size(16)));
typedef double Doubles2 __attribute__((vector_size(16)));
typedef int Ints2 __attribute__((vector_size(8)));
constexpr unsigned kLanes = 4;

// checked_geometry::truncToInt lane by lane, with selects for its branches.
Ints2 truncToInts(Doubles2 v)
{
    const Doubles2 zero{};
    v = v == v ? v : zero; // NaN
    v = v < zero - 2147483648.0 ? zero - 2147483648.0 : v;
    v = v > zero + 2147483647.0 ? zero + 2147483647.0 : v;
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
void PixelMapping::mapBlock(const POINT_VALUE *points, QPoint *out) const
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
    const Ints2 rows[] = {truncToInts(lowHalf(row)), truncToInts(highHalf(row))};
    for (unsigned k = 0; k < kLanes; ++k)
        out[k] = QPoint(columns[k / 2][k % 2], rows[k / 2][k % 2]);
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
