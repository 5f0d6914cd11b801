// The AVX-512 kernel of the blend of premultiplied spans: this file alone is
// compiled for AVX-512 (F and BW), and called only where the processor has
// it. Sixteen pixels a step; masked steps for the rest of a span are slower
// here than the AVX2 and SSE2 ones.
#include <immintrin.h>

#include "premultiplied_over.h"

// GCC 12 takes the deliberately undefined source of the AVX-512 shifts for
// an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "premultiplied_over_avx2_ops.h"

namespace XYPictureDomain {
namespace {

struct Avx512Ops {
    using V = __m512i;
    using Half = Avx2Ops;
    static constexpr size_t kWidth = 16;
    static V load(const uint32_t *p) { return _mm512_loadu_si512(p); }
    static void store(uint32_t *p, V v) { _mm512_storeu_si512(p, v); }
    static V set16(short v) { return _mm512_set1_epi16(v); }
    static V set32(uint32_t v) { return _mm512_set1_epi32(static_cast<int>(v)); }
    static V mullo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm512_add_epi16(a, b); }
    static V add32(V a, V b) { return _mm512_add_epi32(a, b); }
    static V sub32(V a, V b) { return _mm512_sub_epi32(a, b); }
    static V bitAnd(V a, V b) { return _mm512_and_si512(a, b); }
    static V bitOr(V a, V b) { return _mm512_or_si512(a, b); }
    static V shiftRight16By8(V a) { return _mm512_srli_epi16(a, 8); }
    static V shiftRight32By24(V a) { return _mm512_srli_epi32(a, 24); }
    static V shiftLeft32By16(V a) { return _mm512_slli_epi32(a, 16); }
};

} // namespace

void blendSpansAvx512(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
    blendSpansWith<VectorKernel<Avx512Ops>>(bits, stride, spans);
}

} // namespace XYPictureDomain
