// The range filter's blocks of points inside the range: every kernel this
// processor has copies the leading blocks whose every point is inside, as
// points, and stops at the first block with a point outside, on the edge of
// a generated series or NaN.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "inside_blocks.h"

namespace {

using XYPictureDomain::InsideBlocksKernel;
using XYPictureDomain::kInsideBlock;
using XYPictureDomain::PIC_INFO;
using XYPictureDomain::POINT_VALUE;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(InsideBlocks, EveryKernelCopiesTheLeadingBlocksWhollyInside)
{
    constexpr size_t kBlocks = 6;
    struct Case {
        std::string name;
        size_t pointOutside; // where a point is made outside, or past the blocks
        float x, y;          // its values there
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
    };
    const PIC_INFO range{0, 10, -0.0f, 10};
    for (const InsideBlocksKernel kernel : {InsideBlocksKernel::Avx512, InsideBlocksKernel::Portable}) {
        SCOPED_TRACE(kernel == InsideBlocksKernel::Avx512 ? "AVX-512" : "portable");
        const bool available = XYPictureDomain::insideBlocksKernelAvailable(kernel);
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
                XYPictureDomain::copyInsideBlocksBy(kernel, xs.data(), ys.data(), kBlocks, range, c.generatedX, out.data());
            if (!available) {
                EXPECT_EQ(copied, 0u);
                continue;
            }
            ASSERT_EQ(copied, c.copied);
            for (size_t i = 0; i <= none; ++i) {
                const POINT_VALUE want = i < copied * kInsideBlock ? POINT_VALUE{xs[i], ys[i]} : POINT_VALUE{-5, -5};
                ASSERT_EQ(std::memcmp(&out[i], &want, sizeof want), 0) << i;
            }
        }
        // No more blocks than asked for, whatever follows them.
        std::vector<float> xs(2 * kInsideBlock, 1.0f), ys(2 * kInsideBlock, 1.0f);
        std::vector<POINT_VALUE> out(2 * kInsideBlock);
        EXPECT_EQ(XYPictureDomain::copyInsideBlocksBy(kernel, xs.data(), ys.data(), 1, range, false, out.data()),
                  available ? 1u : 0u);
    }
}

} // namespace
