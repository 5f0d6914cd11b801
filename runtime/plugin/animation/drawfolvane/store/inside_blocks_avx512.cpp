// The inside blocks sixteen points a step (AVX-512 F), compiled for it alone
// and called only where the processor has it.
#include <immintrin.h>

#include "inside_blocks.h"

namespace XYPictureDomain {

size_t copyInsideBlocksAvx512(const float *xs, const float *ys, size_t blocks, const PIC_INFO &range,
                              bool generatedX, POINT_VALUE *out)
{
    static_assert(kInsideBlock == 16, "one register a block");
    const __m512 xMin = _mm512_set1_ps(range.xMin), xMax = _mm512_set1_ps(range.xMax);
    const __m512 yMin = _mm512_set1_ps(range.yMin), yMax = _mm512_set1_ps(range.yMax);
    // Points 0-7 and 8-15 of a block, each x before its y.
    const __m512i lowPoints = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const __m512i highPoints = _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    size_t b = 0;
    for (; b < blocks; ++b) {
        const size_t at = b * kInsideBlock;
        const __m512 x = _mm512_loadu_ps(xs + at);
        const __m512 y = _mm512_loadu_ps(ys + at);
        // Ordered comparisons: a NaN is outside.
        __mmask16 inside = _mm512_cmp_ps_mask(xMin, x, _CMP_LE_OQ) & _mm512_cmp_ps_mask(x, xMax, _CMP_LE_OQ) &
                           _mm512_cmp_ps_mask(yMin, y, _CMP_LE_OQ) & _mm512_cmp_ps_mask(y, yMax, _CMP_LE_OQ);
        if (generatedX)
            inside &= _mm512_cmp_ps_mask(x, xMax, _CMP_LT_OQ);
        if (inside != 0xFFFF)
            break;
        float *const to = reinterpret_cast<float *>(out + at);
        _mm512_storeu_ps(to, _mm512_permutex2var_ps(x, lowPoints, y));
        _mm512_storeu_ps(to + 16, _mm512_permutex2var_ps(x, highPoints, y));
    }
    return b;
}

} // namespace XYPictureDomain
