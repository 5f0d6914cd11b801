#pragma once
// The kernels of premultiplied_over.cpp and its AVX2 file: one pixel at a
// time, and a vector kernel over the operations of one instruction set.
// Internal linkage throughout: the AVX2 file compiles these with AVX2, and no
// copy of it may stand in for another file's.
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
    static void solid(uint32_t *dest, uint32_t colour, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            dest[i] = over(dest[i], colour);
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

// `Ops`: a vector type V of kWidth pixels and its loads, stores and 8- and
// 16-bit lane operations; Ops::Half the operations of half as many pixels,
// for what is left of a span after the whole steps, or void.
template <class Ops>
struct VectorKernel {
    using V = typename Ops::V;

    // v * a per 16-bit channel, rounded as byteMul.
    static V mul(V v, V a)
    {
        const V p = Ops::mullo16(v, a);
        return Ops::shiftRight8(Ops::add16(Ops::add16(p, Ops::shiftRight8(p)), Ops::set16(0x80)));
    }

    // Each pixel's 255 - alpha in all four of its 16-bit channels.
    static V inverseAlphas(V c16) { return Ops::sub16(Ops::set16(255), Ops::alphas16(c16)); }

    // c added as whole pixels, as the one-at-a-time blend adds them.
    static V overStep(V d, V c, V lowAlpha, V highAlpha)
    {
        const V zero = Ops::zero();
        const V low = mul(Ops::unpacklo8(d, zero), lowAlpha);
        const V high = mul(Ops::unpackhi8(d, zero), highAlpha);
        return Ops::add32(c, Ops::packus16(low, high));
    }

    static void pixels(uint32_t *dest, const uint32_t *src, size_t count)
    {
        const V zero = Ops::zero();
        size_t i = 0;
        for (; i + Ops::kWidth <= count; i += Ops::kWidth) {
            const V c = Ops::load(src + i);
            const V blended = overStep(Ops::load(dest + i), c, inverseAlphas(Ops::unpacklo8(c, zero)),
                                       inverseAlphas(Ops::unpackhi8(c, zero)));
            Ops::store(dest + i, blended);
        }
        if constexpr (!std::is_void_v<typename Ops::Half>)
            VectorKernel<typename Ops::Half>::pixels(dest + i, src + i, count - i);
        else
            ScalarKernel::pixels(dest + i, src + i, count - i);
    }

    static void solid(uint32_t *dest, uint32_t colour, size_t count)
    {
        const V c = Ops::set32(colour);
        size_t i = 0;
        if (colour >> 24 == 255) {
            // An opaque pixel replaces what is there: d * 0 adds nothing.
            for (; i + Ops::kWidth <= count; i += Ops::kWidth)
                Ops::store(dest + i, c);
        } else {
            const V alpha = Ops::set16(static_cast<short>(255 - (colour >> 24)));
            for (; i + Ops::kWidth <= count; i += Ops::kWidth)
                Ops::store(dest + i, overStep(Ops::load(dest + i), c, alpha, alpha));
        }
        if constexpr (!std::is_void_v<typename Ops::Half>)
            VectorKernel<typename Ops::Half>::solid(dest + i, colour, count - i);
        else
            ScalarKernel::solid(dest + i, colour, count - i);
    }
};

template <class Kernel>
void blendSpansWith(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    for (size_t i = 0; i < s.count; ++i) {
        const OverSpan &span = s.spans[i];
        auto *dest = reinterpret_cast<uint32_t *>(bits + span.y * stride) + span.x;
        if (span.solid)
            Kernel::solid(dest, s.pixels[span.offset], static_cast<size_t>(span.length));
        else
            Kernel::pixels(dest, s.pixels + span.offset, static_cast<size_t>(span.length));
    }
}

} // namespace
} // namespace XYPictureDomain
