// The AVX2 kernel of the blend of premultiplied spans: this file alone is
// compiled for AVX2, and called only where the processor has it.
#include <immintrin.h>

#include "premultiplied_over.h"
#include "premultiplied_over_kernels.h"

namespace XYPictureDomain {
namespace {

struct Avx2Ops {
    using V = __m256i;
    using Half = Sse2Ops;
    static constexpr size_t kWidth = 8;
    static V load(const uint32_t *p) { return _mm256_loadu_si256(reinterpret_cast<const V *>(p)); }
    static void store(uint32_t *p, V v) { _mm256_storeu_si256(reinterpret_cast<V *>(p), v); }
    static V zero() { return _mm256_setzero_si256(); }
    static V set16(short v) { return _mm256_set1_epi16(v); }
    static V set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V shiftRight8(V a) { return _mm256_srli_epi16(a, 8); }
    static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
    // Within each 128-bit half, as the unpacks and the pack that undoes them.
    static V unpacklo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V unpackhi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V alphas16(V c) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF); }
};

} // namespace

void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
    blendSpansWith<VectorKernel<Avx2Ops>>(bits, stride, spans);
}

} // namespace XYPictureDomain
