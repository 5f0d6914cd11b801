#pragma once
// The AVX2 operations of the blend's vector kernel, for the files compiled
// for AVX2 or wider: the AVX2 kernel, and the AVX-512 one for what is left
// of a span after its whole 16-pixel steps.
#include <immintrin.h>

#include "premultiplied_over_kernels.h"

namespace XYPictureDomain {
namespace {

struct Avx2Ops {
    using V = __m256i;
    using Half = Sse2Ops;
    static constexpr size_t kWidth = 8;
    static V load(const uint32_t *p) { return _mm256_loadu_si256(reinterpret_cast<const V *>(p)); }
    static void store(uint32_t *p, V v) { _mm256_storeu_si256(reinterpret_cast<V *>(p), v); }
    static V set16(short v) { return _mm256_set1_epi16(v); }
    static V set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V bitAnd(V a, V b) { return _mm256_and_si256(a, b); }
    static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
    static V shiftRight16By8(V a) { return _mm256_srli_epi16(a, 8); }
    static V shiftRight32By24(V a) { return _mm256_srli_epi32(a, 24); }
    static V shiftLeft32By16(V a) { return _mm256_slli_epi32(a, 16); }
};

} // namespace
} // namespace XYPictureDomain
