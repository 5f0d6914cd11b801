// Value-to-pixel mapping in blocks, checked lane by lane against the division.
#include "pixel_mapping.h"

#include "common/checked_geometry.h"

namespace XYPictureDomain {
namespace {

// Four lanes that vector registers hold where the target has them; the
// compiler splits the operations on other targets (soft float included).
typedef float Floats4 __attribute__((vector_size(16)));
typedef double Doubles4 __attribute__((vector_size(32)));
typedef int Ints4 __attribute__((vector_size(16)));
constexpr unsigned kLanes = 4;

// Two roundings separate a product by the reciprocal from the quotient, at
// most about 2^-52 of it apart. Bounds this far either side hold the
// quotient with a wide margin, whatever contractions the compiler makes.
constexpr double kSlack = 0x1p-46;

// Four-double vectors go by reference: passed by value, their ABI depends on
// whether the target has wide registers.

// checked_geometry::truncToInt lane by lane.
Ints4 truncToInts(const Doubles4 &value)
{
    const Doubles4 zero{};
    const Doubles4 top = zero + 2147483647.0;
    const Doubles4 bottom = zero - 2147483648.0;
    Doubles4 v = value == value ? value : zero; // NaN
    v = v >= top ? top : v;
    v = v <= bottom ? bottom : v;
    return __builtin_convertvector(v, Ints4);
}

// Pixels of the bounds q - slack |q| and q + slack |q| of a quotient q,
// through `pixel`, which must be monotone.
template <class Pixel>
void pixelsAround(const Doubles4 &q, Pixel pixel, Ints4 &low, Ints4 &high)
{
    const Doubles4 slack = (q < Doubles4{} ? -q : q) * kSlack;
    low = pixel(q - slack);
    high = pixel(q + slack);
}

} // namespace

PixelMapping::PixelMapping(PIC_INFO range, GRID_RECT rect)
    : m_range(range),
      m_width(static_cast<float>(checked_geometry::diff(rect.right, rect.left))),
      m_height(static_cast<float>(checked_geometry::diff(rect.bottom, rect.top))),
      m_left(rect.left),
      m_bottom(static_cast<float>(rect.bottom)),
      m_xSpan(static_cast<double>(range.xMax - range.xMin)),
      m_ySpan(range.yMax - range.yMin),
      m_xScale(1.0 / m_xSpan),
      m_yScale(1.0 / static_cast<double>(m_ySpan))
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

void PixelMapping::mapBlock(const POINT_VALUE *points, QPoint *out) const
{
    Floats4 x, y;
    for (unsigned k = 0; k < kLanes; ++k) {
        x[k] = points[k].x;
        y[k] = points[k].y;
    }
    // Rounding and truncation are monotone, so the pixels of the two bounds
    // of a quotient enclose the pixel of the quotient: where they agree, that
    // is the pixel.
    Ints4 xLow, xHigh, yLow, yHigh;
    const Doubles4 q = __builtin_convertvector((x - m_range.xMin) * m_width, Doubles4) * m_xScale;
    pixelsAround(q, [&](const Doubles4 &v) { return truncToInts(v + m_left); }, xLow, xHigh);
    const Doubles4 r = __builtin_convertvector((y - m_range.yMin) * m_height, Doubles4) * m_yScale;
    pixelsAround(
        r,
        [&](const Doubles4 &v) {
            const Floats4 row = m_bottom - __builtin_convertvector(v, Floats4);
            return truncToInts(__builtin_convertvector(row, Doubles4));
        },
        yLow, yHigh);
    for (unsigned k = 0; k < kLanes; ++k) {
        if (xLow[k] == xHigh[k] && yLow[k] == yHigh[k])
            out[k] = QPoint(xLow[k], yLow[k]);
        else
            out[k] = mapOne(points[k]);
    }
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
