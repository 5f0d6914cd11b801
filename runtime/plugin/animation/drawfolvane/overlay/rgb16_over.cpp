// The two roundings of the raster engine's blend onto 565 pixels, one pixel
// at a time.
#include "overlay/rgb16_over.h"

#include <array>

namespace XYPictureDomain {
namespace {

// d * (255 - a) / 255 rounded either way is green * g / 256 and red and
// blue * (g / 4) / 64, each channel cut to its bits. Each product fits in
// 16 bits (g is at most 256): compilers keep it in 16-bit vector lanes.
uint16_t scaled(uint32_t d, uint32_t g)
{
    const auto product = [](uint32_t channel, uint32_t factor) { return static_cast<uint16_t>(channel * factor); };
    const uint32_t green = product((d >> 5) & 0x3fu, g) >> 8 << 5;
    const uint32_t red = product((d >> 11) & 0x1fu, g >> 2) >> 6 << 11;
    const uint32_t blue = product(d & 0x1fu, g >> 2) >> 6;
    return static_cast<uint16_t>(green | red | blue);
}

// g for a pixel on its own.
uint32_t alone(uint32_t a)
{
    return 256 - a;
}

// g for both pixels of a word at once: every channel by 32nds.
uint32_t inWord(uint32_t a)
{
    return (256 - a) & ~7u;
}

// A stored blend: c in bits 0-15 and 256 - g above them, so that 0 leaves
// the pixel as it is.
uint32_t stored(uint32_t c, uint32_t g)
{
    return c | (256 - g) << 16;
}

// Per alpha, a pixel whose channels each tell the roundings apart where
// any value of that channel does.
std::array<uint16_t, 256> probes()
{
    std::array<uint16_t, 256> out{};
    for (uint32_t a = 0; a < 256; ++a) {
        uint32_t probe = 0;
        for (const uint32_t mask : {0xf800u, 0x07e0u, 0x001fu})
            for (uint32_t d = mask; d != 0; d = (d - 1) & mask)
                if (scaled(d, alone(a)) != scaled(d, inWord(a))) {
                    probe |= d;
                    break;
                }
        out[a] = static_cast<uint16_t>(probe);
    }
    return out;
}

// Kept a loop of its own over a count and two pointers, with no branch:
// compilers turn it into vector code where the processor has it.
void blendRow(uint16_t *dest, const uint32_t *src, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        dest[i] = static_cast<uint16_t>((src[i] & 0xffffu) + scaled(dest[i], 256 - (src[i] >> 16)));
}

} // namespace

uint16_t rgb16Probe(uint32_t a)
{
    static const std::array<uint16_t, 256> table = probes();
    return table[a & 0xffu];
}

bool rgb16Blend(uint32_t a, uint16_t onBlack, uint16_t onProbe, uint32_t &blend)
{
    if (a > 255)
        return false;
    const uint32_t probe = rgb16Probe(a);
    const uint32_t added = (onProbe - onBlack) & 0xffffu;
    for (const uint32_t g : {alone(a), inWord(a)}) {
        blend = stored(onBlack, g);
        if (added == scaled(probe, g))
            return true;
    }
    return false;
}

void blendSpans16(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s)
{
    forEachSpan<uint16_t>(bits, stride, s, blendRow);
}

} // namespace XYPictureDomain
