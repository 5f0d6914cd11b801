// The inside blocks four points a step, in the compiler's vectors, and the
// choice of kernel.
#include "inside_blocks.h"

#include <cstring>

#include "cpu/processor_kernels.h"

namespace XYPictureDomain {

#if defined(QOVI_INSIDE_AVX512)
size_t copyInsideBlocksAvx512(const float *xs, const float *ys, size_t blocks, const PIC_INFO &range,
                              bool generatedX, POINT_VALUE *out);
#endif

namespace {

// Four floats that one vector register holds where the target has them; the
// compiler splits the operations on other targets.
typedef float Floats4 __attribute__((vector_size(16)));
typedef int Mask4 __attribute__((vector_size(16)));

Floats4 load4(const float *p)
{
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Floats4 all4(float f)
{
    return Floats4{f, f, f, f};
}

// The first (`high` false) or last two points of four from their series.
Floats4 pairs(Floats4 x, Floats4 y, bool high)
{
#if defined(__clang__)
    return high ? __builtin_shufflevector(x, y, 2, 6, 3, 7) : __builtin_shufflevector(x, y, 0, 4, 1, 5);
#else
    return high ? __builtin_shuffle(x, y, Mask4{2, 6, 3, 7}) : __builtin_shuffle(x, y, Mask4{0, 4, 1, 5});
#endif
}

bool blockInside(const float *xs, const float *ys, const PIC_INFO &range, bool generatedX)
{
    const Floats4 xMin = all4(range.xMin), xMax = all4(range.xMax);
    const Floats4 yMin = all4(range.yMin), yMax = all4(range.yMax);
    Mask4 inside = ~Mask4{};
    for (unsigned k = 0; k < kInsideBlock; k += 4) {
        const Floats4 x = load4(xs + k);
        const Floats4 y = load4(ys + k);
        inside &= (xMin <= x) & (x <= xMax) & (yMin <= y) & (y <= yMax);
        if (generatedX)
            inside &= x < xMax;
    }
    return (inside[0] & inside[1] & inside[2] & inside[3]) != 0;
}

void interleave(const float *xs, const float *ys, POINT_VALUE *out)
{
    static_assert(sizeof(POINT_VALUE) == 2 * sizeof(float) && kInsideBlock % 4 == 0);
    for (size_t k = 0; k < kInsideBlock; k += 4) {
        const Floats4 x = load4(xs + k);
        const Floats4 y = load4(ys + k);
        const Floats4 low = pairs(x, y, false);
        const Floats4 high = pairs(x, y, true);
        std::memcpy(static_cast<void *>(out + k), &low, sizeof low);
        std::memcpy(static_cast<void *>(out + k + 2), &high, sizeof high);
    }
}

size_t copyInsideBlocksPortable(const float *xs, const float *ys, size_t blocks, const PIC_INFO &range,
                                bool generatedX, POINT_VALUE *out)
{
    size_t b = 0;
    for (; b < blocks; ++b) {
        const size_t at = b * kInsideBlock;
        if (!blockInside(xs + at, ys + at, range, generatedX))
            break;
        interleave(xs + at, ys + at, out + at);
    }
    return b;
}

} // namespace

bool insideBlocksKernelAvailable(InsideBlocksKernel kernel)
{
    switch (kernel) {
    case InsideBlocksKernel::Avx512: {
#if defined(QOVI_INSIDE_AVX512)
        return processorKernelRuns(ProcessorKernel::Avx512);
#else
        return false;
#endif
    }
    case InsideBlocksKernel::Portable: return true;
    }
    return false;
}

size_t copyInsideBlocksBy(InsideBlocksKernel kernel, const float *xs, const float *ys, size_t blocks,
                          const PIC_INFO &range, bool generatedX, POINT_VALUE *out)
{
    if (!insideBlocksKernelAvailable(kernel))
        return 0;
#if defined(QOVI_INSIDE_AVX512)
    if (kernel == InsideBlocksKernel::Avx512)
        return copyInsideBlocksAvx512(xs, ys, blocks, range, generatedX, out);
#endif
    return copyInsideBlocksPortable(xs, ys, blocks, range, generatedX, out);
}

size_t copyInsideBlocks(const float *xs, const float *ys, size_t blocks, const PIC_INFO &range, bool generatedX,
                        POINT_VALUE *out)
{
    static const InsideBlocksKernel fastest = insideBlocksKernelAvailable(InsideBlocksKernel::Avx512)
                                                  ? InsideBlocksKernel::Avx512
                                                  : InsideBlocksKernel::Portable;
    return copyInsideBlocksBy(fastest, xs, ys, blocks, range, generatedX, out);
}

} // namespace XYPictureDomain
