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

inline uint32_t RangeKeys::sides(int32_t xLow, int32_t xHigh, int32_t yLow, int32_t yHigh, uint32_t xKnown,
                                 uint32_t yKnown) const
{
    // Above Y max, below Y min, and within the Y bounds right of X max or
    // left of X min (the segment test of both ends beyond one Y bound, or
    // of both within the Y bounds).
    const uint32_t yWithin = static_cast<uint32_t>(within(yLow, m_yLow, m_ySpan)) &
                             static_cast<uint32_t>(within(yHigh, m_yLow, m_ySpan)) & xKnown;
    return (yKnown & static_cast<uint32_t>(yLow > m_yMax)) | (yKnown & static_cast<uint32_t>(yHigh < m_yMin)) << 1 |
           (yWithin & static_cast<uint32_t>(xLow > m_xMax)) << 2 |
           (yWithin & static_cast<uint32_t>(xHigh < m_xMin)) << 3;
}

inline uint32_t RangeKeys::stops(int32_t x, bool generatedX) const
{
    return static_cast<uint32_t>(generatedX) & static_cast<uint32_t>(notNaN(x)) & static_cast<uint32_t>(x >= m_xMax);
}

bool RangeKeys::blockOutside(const float *xs, const float *ys, bool generatedX) const
{
    if (!m_usable)
        return false;
    // The sides every point is beyond.
    uint32_t common = 0xF;
    for (unsigned k = 0; k <= kInsideBlock; ++k) {
        const int32_t x = orderKey(xs[k]);
        const int32_t y = orderKey(ys[k]);
        const uint32_t beyond = sides(x, x, y, y, static_cast<uint32_t>(notNaN(x)), static_cast<uint32_t>(notNaN(y)));
        common &= beyond & (stops(x, generatedX) - 1);
    }
    return common != 0;
}

bool RangeKeys::blockOutside(const float *xs, const float *ys, const BlockSummary &summary, bool generatedX) const
{
    if (!summary.known)
        return blockOutside(xs, ys, generatedX);
    if (!m_usable)
        return false;
    const BlockSummary &s = summary;
    const int32_t x = orderKey(xs[kInsideBlock]);
    const int32_t y = orderKey(ys[kInsideBlock]);
    const uint32_t common = sides(s.xLow, s.xHigh, s.yLow, s.yHigh, 1, 1) &
                            sides(x, x, y, y, static_cast<uint32_t>(notNaN(x)), static_cast<uint32_t>(notNaN(y)));
    return common != 0 && (stops(s.xHigh, generatedX) | stops(x, generatedX)) == 0;
}

BlockSummary RangeKeys::summarise(const float *xs, const float *ys)
{
    BlockSummary s{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, false};
    for (unsigned k = 0; k < kInsideBlock; ++k) {
        const int32_t x = orderKey(xs[k]);
        const int32_t y = orderKey(ys[k]);
        s.xLow = std::min(s.xLow, x);
        s.xHigh = std::max(s.xHigh, x);
        s.yLow = std::min(s.yLow, y);
        s.yHigh = std::max(s.yHigh, y);
    }
    // NaN keys lie beyond the infinities' on either side: the extremes show them.
    s.known = notNaN(s.xLow) && notNaN(s.xHigh) && notNaN(s.yLow) && notNaN(s.yHigh);
    return s;
}

inline bool RangeKeys::insideSummary(const BlockSummary &s, bool leftOfXMax) const
{
    // As blockInside: the inside keys of each axis are one interval, which
    // holds every key of a block when it holds its least and greatest.
    if (leftOfXMax && m_xSpan == 0)
        return false;
    const uint32_t xSpan = leftOfXMax ? m_xSpan - 1 : m_xSpan;
    return within(s.xLow, m_xLow, xSpan) && within(s.xHigh, m_xLow, xSpan) && within(s.yLow, m_yLow, m_ySpan) &&
           within(s.yHigh, m_yLow, m_ySpan);
}

size_t RangeKeys::copyInsideBlocks(const float *xs, const float *ys, size_t blocks, bool generatedX,
                                   POINT_VALUE *out) const
{
    size_t b = 0;
    for (; b < blocks && blockInside(xs + b * kInsideBlock, ys + b * kInsideBlock, generatedX); ++b)
        interleave(xs + b * kInsideBlock, ys + b * kInsideBlock, out + b * kInsideBlock);
    return b;
}

bool RangeKeys::copyInsideBlock(const float *xs, const float *ys, const BlockSummary &summary, bool generatedX,
                                POINT_VALUE *out) const
{
    if (!(summary.known ? insideSummary(summary, generatedX) : blockInside(xs, ys, generatedX)))
        return false;
    interleave(xs, ys, out);
    return true;
}

} // namespace XYPictureDomain
