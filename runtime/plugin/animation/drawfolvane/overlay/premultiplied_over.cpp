// The blend of premultiplied spans: SSE2 where the processor has it (every
// x86-64 one), AVX2 and AVX-512 from files of their own where the processor
// has those, one pixel at a time elsewhere.
#include "premultiplied_over.h"

#include "premultiplied_over_kernels.h"

namespace XYPictureDomain {

#if defined(QOVI_OVER_AVX2)
void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);
void blendSpansAvx512(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);
#endif

void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
#if defined(QOVI_OVER_AVX2)
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx512) {
        blendSpansAvx512(bits, stride, spans);
        return;
    }
    if (avx2) {
        blendSpansAvx2(bits, stride, spans);
        return;
    }
#endif
#if defined(__SSE2__)
    blendSpansWith<VectorKernel<Sse2Ops>>(bits, stride, spans);
#else
    blendSpansWith<ScalarKernel>(bits, stride, spans);
#endif
}

} // namespace XYPictureDomain
