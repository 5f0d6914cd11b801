// The range filter's integer comparisons against the float comparisons and
// the segment test they stand for, and its blocks of points inside the
// range: the leading blocks whose every point is inside are copied as
// points, up to the first block with a point outside, on the edge of a
// generated series or NaN.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "store/inside_blocks.h"
#include "store/rs_intersects.h"

namespace {

using XYPictureDomain::kInsideBlock;
using XYPictureDomain::orderKey;
using XYPictureDomain::PIC_INFO;
using XYPictureDomain::POINT_VALUE;
using XYPictureDomain::RangeKeys;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kNormalMin = std::numeric_limits<float>::min();

// Values at the ends of the float order and beside the bounds used below.
const float kValues[] = {-kInf, -kMax,      -1e30f, -10.0f,     -1.0f, -kNormalMin, -kTiny,
                         -0.0f, 0.0f,       kTiny,  kNormalMin, 1.0f,  5.0f,        9.999999f,
                         10.0f, 10.000001f, 11.0f,  kMax,       kInf,  kNaN,        -kNaN};

const PIC_INFO kRanges[] = {
    {0, 10, 0, 10},  {-0.0f, 10, -10, -0.0f}, {-kInf, kInf, -kInf, kInf}, {-kMax, kTiny, -kTiny, kMax},
    {10, 0, 0, 10}, // X bounds the wrong way round
    {0, 10, 10, 10}, {kNaN, 10, 0, 10},       {0, 10, 0, kNaN},
};

std::string text(const PIC_INFO &r)
{
    return std::to_string(r.xMin) + ".." + std::to_string(r.xMax) + " x " + std::to_string(r.yMin) + ".." +
           std::to_string(r.yMax);
}

TEST(RangeKeys, OrderAndBoundsAreThoseOfTheFloats)
{
    for (float a : kValues)
        for (float b : kValues)
            if (a == a && b == b)
                ASSERT_EQ(a <= b, orderKey(a) <= orderKey(b)) << a << " " << b;
    for (const PIC_INFO &r : kRanges) {
        SCOPED_TRACE(text(r));
        const RangeKeys keys(r);
        for (float x : kValues) {
            ASSERT_EQ(keys.atOrPastXMax(orderKey(x)), x >= r.xMax) << x;
            for (float y : kValues) {
                const bool inside = r.xMin <= x && x <= r.xMax && r.yMin <= y && y <= r.yMax;
                ASSERT_EQ(keys.inside(orderKey(x), orderKey(y)), inside) << x << ", " << y;
            }
        }
    }
}

TEST(RangeKeys, SureSegmentsAnswerAsTheSegmentTest)
{
    std::vector<POINT_VALUE> points;
    for (float x : kValues)
        for (float y : kValues)
            points.push_back(POINT_VALUE{x, y});
    for (const PIC_INFO &r : kRanges) {
        SCOPED_TRACE(text(r));
        const RangeKeys keys(r);
        size_t sure = 0;
        for (const POINT_VALUE &a : points)
            for (const POINT_VALUE &b : points) {
                bool touches = false;
                if (!keys.segmentSure(orderKey(a.x), orderKey(a.y), orderKey(b.x), orderKey(b.y), touches))
                    continue;
                ++sure;
                ASSERT_EQ(touches, XYPictureDomain::RSIntersection(r, a, b))
                    << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
            }
        // The keys decide most segments of a range without NaN, none of another.
        const bool usable = r.xMin == r.xMin && r.xMax == r.xMax && r.yMin == r.yMin && r.yMax == r.yMax;
        if (usable)
            EXPECT_GT(sure, points.size() * points.size() / 4);
        else
            EXPECT_EQ(sure, 0u);
    }
}

TEST(InsideBlocks, CopiesTheLeadingBlocksWhollyInside)
{
    constexpr size_t kBlocks = 6;
    struct Case {
        std::string name;
        size_t pointOutside; // where a point is made outside, or past the blocks
        float x, y; // its values there
        bool generatedX;
        size_t copied;
    };
    const size_t none = kBlocks * kInsideBlock;
    const Case cases[] = {
        {"all inside", none, 0, 0, false, kBlocks},
        {"Y above in block 3", 3 * kInsideBlock + 5, 1, 11, false, 3},
        {"X below at the first point", 0, -1, 1, false, 0},
        {"Y NaN at a block's last point", 2 * kInsideBlock - 1, 1, kNaN, false, 1},
        {"X NaN", 4 * kInsideBlock + 8, kNaN, 1, false, 4},
        {"on the edges", 2 * kInsideBlock, 10, 10, false, kBlocks},
        {"generated X at X max", 2 * kInsideBlock + 3, 10, 1, true, 2},
        {"generated X below X max", 2 * kInsideBlock + 3, 9.5f, 1, true, kBlocks},
        {"Y infinite", 5 * kInsideBlock + 15, 1, kInf, false, 5},
        {"Y -0 on the bound 0", kInsideBlock + 1, 1, -0.0f, false, kBlocks},
        {"Y below by the smallest float", kInsideBlock + 1, 1, -kTiny, false, 1},
    };
    const PIC_INFO range{0, 10, -0.0f, 10};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> xs, ys;
        for (size_t i = 0; i < none; ++i) {
            xs.push_back(static_cast<float>(i) * 9.0f / static_cast<float>(none));
            ys.push_back(i % 3 == 0 ? 0.0f : static_cast<float>(i % 7));
        }
        if (c.pointOutside < none) {
            xs[c.pointOutside] = c.x;
            ys[c.pointOutside] = c.y;
        }
        std::vector<POINT_VALUE> out(none + 1, POINT_VALUE{-5, -5});
        const size_t copied =
            RangeKeys(range).copyInsideBlocks(xs.data(), ys.data(), kBlocks, c.generatedX, out.data());
        ASSERT_EQ(copied, c.copied);
        for (size_t i = 0; i <= none; ++i) {
            const POINT_VALUE want = i < copied * kInsideBlock ? POINT_VALUE{xs[i], ys[i]} : POINT_VALUE{-5, -5};
            ASSERT_EQ(std::memcmp(&out[i], &want, sizeof want), 0) << i;
        }
    }
    // No more blocks than asked for, whatever follows them.
    std::vector<float> xs(2 * kInsideBlock, 1.0f), ys(2 * kInsideBlock, 1.0f);
    std::vector<POINT_VALUE> out(2 * kInsideBlock);
    EXPECT_EQ(RangeKeys(range).copyInsideBlocks(xs.data(), ys.data(), 1, false, out.data()), 1u);
    // Series and output where the filter leaves them: at any float, not
    // at the alignment of a vector.
    std::vector<float> series(3 * kInsideBlock);
    for (size_t i = 0; i < series.size(); ++i)
        series[i] = 1.0f + static_cast<float>(i) / 64;
    std::vector<POINT_VALUE> points(2 * kInsideBlock + 1);
    ASSERT_EQ(RangeKeys(range).copyInsideBlocks(series.data() + 1, series.data() + 3, 2, false, points.data() + 1), 2u);
    for (size_t i = 0; i < 2 * kInsideBlock; ++i) {
        const POINT_VALUE want{series[i + 1], series[i + 3]};
        ASSERT_EQ(std::memcmp(&points[i + 1], &want, sizeof want), 0) << i;
    }
}

} // namespace
