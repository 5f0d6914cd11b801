#pragma once
// Source-over onto 16-bit 565 pixels, rounded as the raster engine blends a
// solid colour's span there: d = c + d * f, each channel of d scaled by a
// factor f = (255 - a) / 255 that the engine rounds one of two ways, for
// the pixel on its own or for the two pixels of a 32-bit word at once (a
// translucent colour's span, between its unaligned ends). Which one a pixel
// met depends on the span's ends, which a painted picture does not show; so
// each pixel's blend is learnt from painting the blend alone onto two
// backgrounds: black gives c, and a background on which the two roundings
// differ tells them apart.
#include <cstddef>
#include <cstdint>

#include "overlay/premultiplied_over.h"

namespace XYPictureDomain {

// A pixel of the background that tells the two roundings of a blend of
// alpha `a` apart; black where they agree on every pixel.
uint16_t rgb16Probe(uint32_t a);

// One pixel's blend from its alpha `a` (that of its premultiplied colour
// painted alone), the pixel `onBlack` it painted onto black and `onProbe`
// onto rgb16Probe(a). Stored as a source pixel of OverSpans, 0 leaving the
// pixel as it is. False when neither rounding gives those pixels.
bool rgb16Blend(uint32_t a, uint16_t onBlack, uint16_t onProbe, uint32_t &blend);

// Spans of such blends in order onto rows of 16-bit pixels `stride` bytes
// apart.
void blendSpans16(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);

} // namespace XYPictureDomain
