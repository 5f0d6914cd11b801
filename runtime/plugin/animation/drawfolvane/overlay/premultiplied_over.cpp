// The blend of premultiplied spans: SSE2 where the processor has it (every
// x86-64 one), AVX2 from its own file where the processor has that, one
// pixel at a time elsewhere.
#include "premultiplied_over.h"

#include "premultiplied_over_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace XYPictureDomain {

#if defined(QOVI_OVER_AVX2)
void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);
#endif

namespace {

#if defined(__SSE2__)
struct Sse2Ops {
    using V = __m128i;
    static constexpr size_t kWidth = 4;
    static V load(const uint32_t *p) { return _mm_loadu_si128(reinterpret_cast<const V *>(p)); }
    static void store(uint32_t *p, V v) { _mm_storeu_si128(reinterpret_cast<V *>(p), v); }
    static V zero() { return _mm_setzero_si128(); }
    static V set16(short v) { return _mm_set1_epi16(v); }
    static V set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V shiftRight8(V a) { return _mm_srli_epi16(a, 8); }
    static V add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V unpacklo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V unpackhi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V alphas16(V c) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF); }
};
#endif

} // namespace

void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
#if defined(QOVI_OVER_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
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
