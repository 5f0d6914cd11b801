#pragma once
// The range filter's common case: blocks of points that lie wholly inside the
// range, copied out as points many at a time. Four floats a step everywhere,
// sixteen where the processor has AVX-512.
#include <cstddef>

#include "pic_types.h"

namespace XYPictureDomain {

// The points of a block.
constexpr unsigned kInsideBlock = 16;

// The kernels, widest first. Each copies the same blocks.
enum class InsideBlocksKernel { Avx512, Portable };

// Whether this build and this processor have `kernel`.
bool insideBlocksKernelAvailable(InsideBlocksKernel kernel);

// The leading blocks of kInsideBlock points from (xs, ys), `blocks` at most,
// each wholly inside `range` (NaN outside) and, where `generatedX`, left of
// X max: copied to `out` as points. How many; with `kernel`, 0 where it is
// not available.
size_t copyInsideBlocksBy(InsideBlocksKernel kernel, const float *xs, const float *ys, size_t blocks,
                          const PIC_INFO &range, bool generatedX, POINT_VALUE *out);

// The same with the widest kernel this processor has.
size_t copyInsideBlocks(const float *xs, const float *ys, size_t blocks, const PIC_INFO &range, bool generatedX,
                        POINT_VALUE *out);

} // namespace XYPictureDomain
