// The blend of premultiplied spans: one at a time, SSE2 and AVX2 kernels of
// the same rounding, and the choice among them.
#include "premultiplied_over.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QOVI_OVER_X86 1
#endif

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

template <class Kernel>
inline void blendSpansWith(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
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

#if defined(QOVI_OVER_X86)
// v * a per 16-bit channel, rounded as byteMul; c added as whole pixels, as
// the one-at-a-time blend adds them.
#define QOVI_OVER_KERNEL(TARGET, V, P, LOAD, STORE, WIDTH)                                                            \
    struct TARGET##Kernel {                                                                                           \
        __attribute__((target(#TARGET))) static inline V mul(V v, V a)                                                \
        {                                                                                                             \
            const V p = P##_mullo_epi16(v, a);                                                                        \
            return P##_srli_epi16(P##_add_epi16(P##_add_epi16(p, P##_srli_epi16(p, 8)), P##_set1_epi16(0x80)), 8);    \
        }                                                                                                             \
        __attribute__((target(#TARGET))) static inline V inverseAlphas(V c16)                                         \
        {                                                                                                             \
            const V alpha = P##_shufflehi_epi16(P##_shufflelo_epi16(c16, 0xFF), 0xFF);                                \
            return P##_sub_epi16(P##_set1_epi16(255), alpha);                                                         \
        }                                                                                                             \
        __attribute__((target(#TARGET))) static inline V overStep(V d, V c, V lowAlpha, V highAlpha)                  \
        {                                                                                                             \
            const V zero = P##_setzero_si##WIDTH();                                                                   \
            const V low = mul(P##_unpacklo_epi8(d, zero), lowAlpha);                                                  \
            const V high = mul(P##_unpackhi_epi8(d, zero), highAlpha);                                                \
            return P##_add_epi32(c, P##_packus_epi16(low, high));                                                     \
        }                                                                                                             \
        __attribute__((target(#TARGET))) static inline void pixels(uint32_t *dest, const uint32_t *src, size_t count) \
        {                                                                                                             \
            constexpr size_t step = WIDTH / 32;                                                                       \
            const V zero = P##_setzero_si##WIDTH();                                                                   \
            size_t i = 0;                                                                                             \
            for (; i + step <= count; i += step) {                                                                    \
                const V c = LOAD(reinterpret_cast<const V *>(src + i));                                               \
                const V d = LOAD(reinterpret_cast<const V *>(dest + i));                                              \
                STORE(reinterpret_cast<V *>(dest + i), overStep(d, c, inverseAlphas(P##_unpacklo_epi8(c, zero)),      \
                                                                inverseAlphas(P##_unpackhi_epi8(c, zero))));          \
            }                                                                                                         \
            ScalarKernel::pixels(dest + i, src + i, count - i);                                                       \
        }                                                                                                             \
        __attribute__((target(#TARGET))) static inline void solid(uint32_t *dest, uint32_t colour, size_t count)      \
        {                                                                                                             \
            constexpr size_t step = WIDTH / 32;                                                                       \
            const V c = P##_set1_epi32(static_cast<int>(colour));                                                     \
            const V alpha = P##_set1_epi16(static_cast<short>(255 - (colour >> 24)));                                 \
            size_t i = 0;                                                                                             \
            for (; i + step <= count; i += step)                                                                      \
                STORE(reinterpret_cast<V *>(dest + i), overStep(LOAD(reinterpret_cast<const V *>(dest + i)), c,       \
                                                                alpha, alpha));                                       \
            ScalarKernel::solid(dest + i, colour, count - i);                                                         \
        }                                                                                                             \
    };

QOVI_OVER_KERNEL(sse2, __m128i, _mm, _mm_loadu_si128, _mm_storeu_si128, 128)
QOVI_OVER_KERNEL(avx2, __m256i, _mm256, _mm256_loadu_si256, _mm256_storeu_si256, 256)
#undef QOVI_OVER_KERNEL

__attribute__((target("sse2"))) void blendSpansSse2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    blendSpansWith<sse2Kernel>(bits, stride, s);
}

__attribute__((target("avx2"))) void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    blendSpansWith<avx2Kernel>(bits, stride, s);
}
#endif

} // namespace

void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
#if defined(QOVI_OVER_X86)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        blendSpansAvx2(bits, stride, spans);
    else if (__builtin_cpu_supports("sse2"))
        blendSpansSse2(bits, stride, spans);
    else
#endif
        blendSpansWith<ScalarKernel>(bits, stride, spans);
}

} // namespace XYPictureDomain
