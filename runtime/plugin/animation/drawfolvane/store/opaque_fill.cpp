// Opaque rectangles written into the painter's image.
#include "opaque_fill.h"

#include <algorithm>

#include "raster_target.h"

namespace XYPictureDomain {

OpaqueFill::OpaqueFill(QPainter &painter, const QColor &color, PainterClip clip)
{
    const QImage *image = premultipliedRasterTarget(painter);
    // Antialiased or half a pixel moved, the engine fills through its rasterizer.
    if (!image || clip != PainterClip::Rectangles ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0 ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.testRenderHint(QPainter::Qt4CompatiblePainting))
        return;
    // The engine stores the colour as it converts it: premultiplied from
    // sixteen bits a channel, then rounded to eight.
    const QRgba64 colour = color.rgba64();
    if (!colour.isOpaque())
        return;
    if (!wholePixelOffset(painter, m_offset) || !deviceClipRect(painter, *image, m_offset, m_clip))
        return;
    m_pixel = qPremultiply(colour).toArgb32();
    m_stride = image->bytesPerLine();
    // The engine writes these pixels itself; they are the image's own buffer.
    m_bits = const_cast<uchar *>(image->constBits());
}

void OpaqueFill::fill(const QRect *rects, size_t count) const
{
    if (m_clip.isEmpty())
        return;
    // Locals: the stores below could alias the members otherwise.
    uchar *const bits = m_bits;
    const qsizetype stride = m_stride;
    const uint32_t pixel = m_pixel;
    // In 64 bits: rectangles of a far region lie at the int limits.
    const long long dx = m_offset.x(), dy = m_offset.y();
    for (size_t i = 0; i < count; ++i) {
        const QRect &r = rects[i];
        const long long left = std::max<long long>(r.left() + dx, m_clip.left());
        const long long right = std::min<long long>(r.right() + dx, m_clip.right());
        const long long top = std::max<long long>(r.top() + dy, m_clip.top());
        const long long bottom = std::min<long long>(r.bottom() + dy, m_clip.bottom());
        if (left > right || top > bottom)
            continue;
        const long long width = right - left + 1;
        uchar *row = bits + top * stride + left * static_cast<long long>(sizeof(uint32_t));
        for (long long y = top; y <= bottom; ++y, row += stride) {
            auto *at = reinterpret_cast<uint32_t *>(row);
            for (long long x = 0; x < width; ++x)
                at[x] = pixel;
        }
    }
}

} // namespace XYPictureDomain
