#pragma once
// The range filter's comparisons in integers: a float's bits turned into a
// key whose integer order is the float order, so that a processor without
// a floating-point unit compares points with no library call. Blocks of
// points that lie wholly inside the range are copied out many at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "store/pic_types.h"

namespace XYPictureDomain {

// The points of a block.
constexpr unsigned kInsideBlock = 16;

// For two floats that are not NaN, a <= b exactly when key(a) <= key(b)
// (0 and -0 alike). NaN keys lie beyond the infinities' keys.
inline int32_t orderKey(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const uint32_t negative = 0 - (bits >> 31); // all ones for a set sign: a negation without a branch
    return static_cast<int32_t>(((bits & 0x7FFFFFFFu) ^ negative) - negative);
}

// The least and greatest keys of a block's X and Y, which stand for its
// points in the block tests of every range while the series stay as they
// are. Not known where the block holds a NaN: its points are tested.
struct BlockSummary {
    int32_t xLow, xHigh, yLow, yHigh;
    bool known;
};

// The range as keys. Every test answers as the float comparisons of the
// range filter do.
class RangeKeys {
public:
    explicit RangeKeys(const PIC_INFO &range);

    // The summary of the kInsideBlock points from (xs, ys).
    static BlockSummary summarise(const float *xs, const float *ys);

    // x min <= x <= x max and y min <= y <= y max; NaN is outside.
    bool inside(int32_t x, int32_t y) const { return within(x, m_xLow, m_xSpan) && within(y, m_yLow, m_ySpan); }
    // x >= x max; false where either is NaN.
    bool atOrPastXMax(int32_t x) const { return m_xMaxUsable && notNaN(x) && x >= m_xMax; }

    // Whether the segment from (x1, y1) to (x2, y2) touches the range,
    // where that needs no arithmetic: both ends beyond the same Y bound
    // (false), or both within the Y bounds, so that it touches exactly
    // when its X extent meets the X bounds. False where it is not sure.
    bool segmentSure(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool &touches) const;

    // The leading blocks of kInsideBlock points from (xs, ys), `blocks` at
    // most, each wholly inside the range and, where `generatedX`, left of
    // X max: copied to `out` as points. How many.
    size_t copyInsideBlocks(const float *xs, const float *ys, size_t blocks, bool generatedX, POINT_VALUE *out) const;

    // Whether the filter, with its link flag false at xs[0], keeps none of
    // the block's points and leaves the flag false: all of them and the
    // point after them (xs[kInsideBlock]) beyond one bound, as below, and
    // where `generatedX` none at or past X max. The segments between such
    // points never touch the range.
    bool blockOutside(const float *xs, const float *ys, bool generatedX) const;

    // The same two tests of one block, its summary standing for its points
    // where it is known. The copy answers whether it copied the block.
    bool copyInsideBlock(const float *xs, const float *ys, const BlockSummary &summary, bool generatedX,
                         POINT_VALUE *out) const;
    bool blockOutside(const float *xs, const float *ys, const BlockSummary &summary, bool generatedX) const;

private:
    // The sides a point is beyond, as bits (blockOutside), and whether a
    // generated series stops at it; for keys that are not NaN, the same of
    // every point of a block of these least and greatest keys.
    inline uint32_t sides(int32_t xLow, int32_t xHigh, int32_t yLow, int32_t yHigh, uint32_t xKnown,
                          uint32_t yKnown) const;
    inline uint32_t stops(int32_t x, bool generatedX) const;
    // Inside, and left of X max where `leftOfXMax`, for keys that are not NaN.
    inline bool insideSummary(const BlockSummary &summary, bool leftOfXMax) const;
    // All of a block inside, and left of X max where `leftOfXMax`.
    inline bool blockInside(const float *xs, const float *ys, bool leftOfXMax) const;
    static bool within(int32_t key, int32_t low, uint32_t span)
    {
        return static_cast<uint32_t>(key) - static_cast<uint32_t>(low) <= span;
    }
    static bool notNaN(int32_t key) { return key >= -kInfinity && key <= kInfinity; }
    static constexpr int32_t kInfinity = 0x7F800000;

    bool m_usable = false; // no bound is NaN
    bool m_xMaxUsable = false;
    int32_t m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
    // Inside: key - low <= span, unsigned. INT32_MIN and 0, which no float
    // is within, where nothing is inside.
    int32_t m_xLow = INT32_MIN, m_yLow = INT32_MIN;
    uint32_t m_xSpan = 0, m_ySpan = 0;
};

} // namespace XYPictureDomain
