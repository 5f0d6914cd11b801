#pragma once
// Rectangles of one opaque colour stored straight into the painter's image.
// The raster engine fills such a rectangle by storing the colour in each of
// its pixels within the clip; doing the same here paints those pixels
// without the cost of a call per rectangle, which dominates for the many
// small spans of a reduced curve.
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>

#include "store/pic_types.h"

namespace XYPictureDomain {

class OpaqueFill {
public:
    // Ready when the painter's raster engine paints on an RGB32, premultiplied
    // ARGB32 or RGB16 image with source-over blending at full opacity,
    // without antialiasing, placed by a whole-pixel translation, the colour
    // is opaque, the caller knows the clip to be made of rectangles, and
    // the clip region with the host's system clip is one rectangle (which
    // the engine cuts fills at).
    OpaqueFill(QPainter &painter, const QColor &color, PainterClip clip);

    bool ready() const { return m_bits != nullptr; }

    // Paints what painter.drawRects(rects, count) with no pen and a solid
    // brush of the colour paints; each rectangle must be normalised (left
    // not past right, top not past bottom). Only when ready.
    void fill(const QRect *rects, size_t count) const;

private:
    template <typename Pixel>
    void store(const QRect *rects, size_t count, Pixel pixel) const;

    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    bool m_sixteenBits = false;
    QPoint m_offset; // painter to device pixels
    QRect m_clip; // in device pixels, within the image
    uint32_t m_pixel = 0; // ARGB32, or RGB16 in the low half
};

} // namespace XYPictureDomain
