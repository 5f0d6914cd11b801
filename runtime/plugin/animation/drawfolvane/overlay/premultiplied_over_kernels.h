#pragma once
// The kernels of premultiplied_over.cpp and its AVX2 file: one pixel at a
// time, and a vector kernel over the operations of one instruction set.
// Internal linkage throughout: the AVX2 file compiles these with AVX2, and no
// copy of it may stand in for another file's.
#include <cstddef>
#include <cstdint>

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

// `Ops`: a vector type V of kWidth pixels and its loads, stores and 8- and
// 16-bit lane operations.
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
        ScalarKernel::pixels(dest + i, src + i, count - i);
    }

    static void solid(uint32_t *dest, uint32_t colour, size_t count)
    {
        const V c = Ops::set32(colour);
        const V alpha = Ops::set16(static_cast<short>(255 - (colour >> 24)));
        size_t i = 0;
        for (; i + Ops::kWidth <= count; i += Ops::kWidth)
            Ops::store(dest + i, overStep(Ops::load(dest + i), c, alpha, alpha));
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
