// The range filter's comparisons as integer keys, and its inside blocks.
#include "store/inside_blocks.h"

#include <algorithm>

namespace XYPictureDomain {
namespace {

bool isNaN(float v)
{
    return v != v;
}

// Four floats' bits, in one register where the target has vectors; the
// compiler splits the moves elsewhere. No float operation, and loads and
// stores at the floats' own alignment.
typedef uint32_t Lanes4 __attribute__((vector_size(16)));
struct __attribute__((packed, aligned(4), may_alias)) AtFloats {
    Lanes4 lanes;
};

// The first (`high` false) or last two points of four from their series.
Lanes4 pairs(Lanes4 x, Lanes4 y, bool high)
{
#if defined(__clang__)
    return high ? __builtin_shufflevector(x, y, 2, 6, 3, 7) : __builtin_shufflevector(x, y, 0, 4, 1, 5);
#else
    return high ? __builtin_shuffle(x, y, Lanes4{2, 6, 3, 7}) : __builtin_shuffle(x, y, Lanes4{0, 4, 1, 5});
#endif
}

// A block's points from its two series.
void interleave(const float *xs, const float *ys, POINT_VALUE *out)
{
    static_assert(sizeof(POINT_VALUE) == 2 * sizeof(float) && kInsideBlock % 4 == 0, "a point is its x and y");
    auto *const to = reinterpret_cast<AtFloats *>(out);
    for (unsigned k = 0; k < kInsideBlock; k += 4) {
        const Lanes4 x = reinterpret_cast<const AtFloats *>(xs + k)->lanes;
        const Lanes4 y = reinterpret_cast<const AtFloats *>(ys + k)->lanes;
        to[k / 2].lanes = pairs(x, y, false);
        to[k / 2 + 1].lanes = pairs(x, y, true);
    }
}

} // namespace

RangeKeys::RangeKeys(const PIC_INFO &range)
    : m_usable(!isNaN(range.xMin) && !isNaN(range.xMax) && !isNaN(range.yMin) && !isNaN(range.yMax)),
      m_xMaxUsable(!isNaN(range.xMax)), m_xMin(orderKey(range.xMin)), m_xMax(orderKey(range.xMax)),
      m_yMin(orderKey(range.yMin)), m_yMax(orderKey(range.yMax))
{
    if (!m_usable)
        return; // no point inside, no segment sure
    // Differences of keys that are not NaN fit 32 bits unsigned. A bound
    // above the other leaves its axis with nothing inside.
    if (m_xMin <= m_xMax) {
        m_xLow = m_xMin;
        m_xSpan = static_cast<uint32_t>(m_xMax) - static_cast<uint32_t>(m_xMin);
    }
    if (m_yMin <= m_yMax) {
        m_yLow = m_yMin;
        m_ySpan = static_cast<uint32_t>(m_yMax) - static_cast<uint32_t>(m_yMin);
    }
}

bool RangeKeys::segmentSure(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool &touches) const
{
    if (!m_usable || !notNaN(y1) || !notNaN(y2))
        return false;
    // Beyond one Y bound: the band clipped out of the segment is empty.
    if ((y1 > m_yMax && y2 > m_yMax) || (y1 < m_yMin && y2 < m_yMin)) {
        touches = false;
        return true;
    }
    // Within both: nothing is clipped, the ends' X decide.
    const bool bothWithin = within(y1, m_yLow, m_ySpan) && within(y2, m_yLow, m_ySpan);
    if (!bothWithin || !notNaN(x1) || !notNaN(x2))
        return false;
    touches = std::min(x1, x2) <= m_xMax && std::max(x1, x2) >= m_xMin;
    return true;
}

inline bool RangeKeys::blockInside(const float *xs, const float *ys, bool leftOfXMax) const
{
    // One test of all its points, in a loop that compilers turn into vector
    // steps. x < x max as x <= x max - 1 on keys, which are integers: the
    // span one shorter, and nothing inside where it was 0.
    const uint32_t xSpan = leftOfXMax ? m_xSpan - 1 : m_xSpan;
    const bool none = leftOfXMax && m_xSpan == 0;
    uint32_t outside = none ? 1u : 0u;
    for (unsigned k = 0; k < kInsideBlock; ++k) {
        const auto x = static_cast<uint32_t>(orderKey(xs[k])) - static_cast<uint32_t>(m_xLow);
        const auto y = static_cast<uint32_t>(orderKey(ys[k])) - static_cast<uint32_t>(m_yLow);
        outside |= static_cast<uint32_t>(x > xSpan) | static_cast<uint32_t>(y > m_ySpan);
    }
    return outside == 0;
}

bool RangeKeys::blockOutside(const float *xs, const float *ys, bool generatedX) const
{
    if (!m_usable)
        return false;
    // The sides every point is beyond, as bits: above Y max, below Y min,
    // and within the Y bounds right of X max or left of X min (the segment
    // test of both ends beyond one Y bound, or of both within the Y bounds).
    uint32_t common = 0xF;
    for (unsigned k = 0; k <= kInsideBlock; ++k) {
        const int32_t x = orderKey(xs[k]);
        const int32_t y = orderKey(ys[k]);
        const auto xKnown = static_cast<uint32_t>(notNaN(x));
        const auto yKnown = static_cast<uint32_t>(notNaN(y));
        const uint32_t yWithin = static_cast<uint32_t>(within(y, m_yLow, m_ySpan)) & xKnown;
        const uint32_t sides = (yKnown & static_cast<uint32_t>(y > m_yMax)) |
                               (yKnown & static_cast<uint32_t>(y < m_yMin)) << 1 |
                               (yWithin & static_cast<uint32_t>(x > m_xMax)) << 2 |
                               (yWithin & static_cast<uint32_t>(x < m_xMin)) << 3;
        const uint32_t stops = static_cast<uint32_t>(generatedX) & xKnown & static_cast<uint32_t>(x >= m_xMax);
        common &= sides & (stops - 1);
    }
    return common != 0;
}

size_t RangeKeys::copyInsideBlocks(const float *xs, const float *ys, size_t blocks, bool generatedX,
                                   POINT_VALUE *out) const
{
    size_t b = 0;
    for (; b < blocks && blockInside(xs + b * kInsideBlock, ys + b * kInsideBlock, generatedX); ++b)
        interleave(xs + b * kInsideBlock, ys + b * kInsideBlock, out + b * kInsideBlock);
    return b;
}

} // namespace XYPictureDomain
