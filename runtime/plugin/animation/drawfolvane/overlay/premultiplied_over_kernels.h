#pragma once
// The kernels of premultiplied_over.cpp and its AVX2 and AVX-512 files: one
// pixel at a time, and a vector kernel over the operations of one instruction
// set. Internal linkage throughout: each of those files compiles these for its
// own instruction set, and no copy of it may stand in for another file's.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "premultiplied_over.h"

namespace XYPictureDomain {
namespace {

inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

inline uint32_t over(uint32_t d, uint32_t c)
{
    return c + byteMul(d, 255 - (c >> 24));
}

struct ScalarKernel {
    static void pixels(uint32_t *dest, const uint32_t *src, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            dest[i] = over(dest[i], src[i]);
    }
};

#if defined(__SSE2__)
// Four pixels a step: every x86-64 processor has these.
struct Sse2Ops {
    using V = __m128i;
    using Half = void; // no narrower step
    static constexpr size_t kWidth = 4;
    static V load(const uint32_t *p) { return _mm_loadu_si128(reinterpret_cast<const V *>(p)); }
    static void store(uint32_t *p, V v) { _mm_storeu_si128(reinterpret_cast<V *>(p), v); }
    static V set16(short v) { return _mm_set1_epi16(v); }
    static V set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
    static V shiftRight16By8(V a) { return _mm_srli_epi16(a, 8); }
    static V shiftRight32By24(V a) { return _mm_srli_epi32(a, 24); }
    static V shiftLeft32By16(V a) { return _mm_slli_epi32(a, 16); }
};
#endif

// `Ops`: a vector type V of kWidth pixels and its loads, stores and 16- and
// 32-bit lane operations; Ops::Half the operations of half as many pixels,
// for what is left of a span after the whole steps, or void.
//
// byteMul over 16-bit lanes: each pixel's even channels (blue, red) and odd
// ones (green, alpha) are two lanes each, so no step moves bytes across lanes.
template <class Ops>
struct VectorKernel {
    using V = typename Ops::V;

    // p + (p >> 8) + 0x80 per 16-bit lane: the rounded product sits in the
    // lane's high byte.
    static V rounded(V p) { return Ops::add16(Ops::add16(p, Ops::shiftRight16By8(p)), Ops::set16(0x80)); }

    static V overStep(V d, V c)
    {
        const V inverse = Ops::sub32(Ops::set32(255), Ops::shiftRight32By24(c));
        const V alphas = Ops::bitOr(inverse, Ops::shiftLeft32By16(inverse));
        const V even = Ops::shiftRight16By8(rounded(Ops::mullo16(Ops::bitAnd(d, Ops::set32(0x00ff00ffu)), alphas)));
        const V odd = Ops::bitAnd(rounded(Ops::mullo16(Ops::shiftRight16By8(d), alphas)), Ops::set32(0xff00ff00u));
        return Ops::add32(c, Ops::bitOr(even, odd));
    }

    static void pixels(uint32_t *dest, const uint32_t *src, size_t count)
    {
        size_t i = 0;
        for (; i + Ops::kWidth <= count; i += Ops::kWidth)
            Ops::store(dest + i, overStep(Ops::load(dest + i), Ops::load(src + i)));
        if constexpr (!std::is_void_v<typename Ops::Half>)
            VectorKernel<typename Ops::Half>::pixels(dest + i, src + i, count - i);
        else
            ScalarKernel::pixels(dest + i, src + i, count - i);
    }
};

template <class Kernel>
void blendSpansWith(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    for (size_t i = 0; i < s.count; ++i) {
        const OverSpan &span = s.spans[i];
        auto *dest = reinterpret_cast<uint32_t *>(bits + span.y * stride) + span.x;
        Kernel::pixels(dest, s.pixels + span.offset, static_cast<size_t>(span.length));
    }
}

} // namespace
} // namespace XYPictureDomain
