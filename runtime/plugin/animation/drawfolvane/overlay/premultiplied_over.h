#pragma once
// Source-over of premultiplied pixels, d = c + d * (255 - alpha(c)) / 255,
// rounded as the raster engine rounds a solid span's blend: each channel
// v * a becomes (p + (p >> 8) + 0x80) >> 8 with p = v * a.
#include <cstddef>
#include <cstdint>

namespace XYPictureDomain {

// A run of pixels of one row, in the pixels of the image blended onto.
// Sixteen bytes: the replay reads every span of the overlay each frame.
struct OverSpan {
    int32_t y = 0;
    int32_t x = 0;
    uint32_t length = 0;
    uint32_t offset = 0; // of its source pixels
};
// The most source pixels spans can index.
constexpr size_t kOverSpanPixels = UINT32_MAX;

// The pixels one blend adds: no span reaches past the image's rows.
struct OverSpans {
    const OverSpan *spans = nullptr;
    size_t count = 0;
    const uint32_t *pixels = nullptr;
};

// Spans blended in order onto rows of 32-bit pixels `stride` bytes apart.
void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);

// Each span in order as blendRow(dest, source pixels, length), dest its
// first pixel in rows of Pixel `stride` bytes apart.
template <class Pixel, class BlendRow>
void forEachSpan(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &s, BlendRow blendRow)
{
    for (size_t i = 0; i < s.count; ++i) {
        const OverSpan &span = s.spans[i];
        auto *dest = reinterpret_cast<Pixel *>(bits + span.y * stride) + span.x;
        blendRow(dest, s.pixels + span.offset, static_cast<size_t>(span.length));
    }
}

} // namespace XYPictureDomain
