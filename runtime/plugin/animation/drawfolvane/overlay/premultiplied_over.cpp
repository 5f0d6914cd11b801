// The blend of premultiplied spans, two channels of a pixel per multiply.
#include "overlay/premultiplied_over.h"

namespace XYPictureDomain {
namespace {

uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// Kept a loop of its own over a count and two pointers: compilers turn it
// into vector code where the processor has it.
void blendRow(uint32_t *dest, const uint32_t *src, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        dest[i] = src[i] + byteMul(dest[i], 255 - (src[i] >> 24));
}

} // namespace

void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    forEachSpan<uint32_t>(bits, stride, s, blendRow);
}

} // namespace XYPictureDomain
