// Opaque rectangles written into the painter's image.
#include "store/opaque_fill.h"

#include <algorithm>

#include "object/raster_target.h"

namespace XYPictureDomain {
namespace {

// The 16-bit pixel of an opaque ARGB32 colour: the top bits of each channel,
// as the engine's fill within a rectangle stores it.
uint16_t rgb16Of(uint32_t argb)
{
    return static_cast<uint16_t>(((argb >> 8) & 0xf800u) | ((argb >> 5) & 0x07e0u) | ((argb >> 3) & 0x001fu));
}

// The painter's image when its pixels take the colour stored as above.
const QImage *storableTarget(QPainter &painter)
{
    const QImage *image = rasterImage(painter);
    if (!image)
        return nullptr;
    const QImage::Format f = image->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB16 ? image
                                                                                                              : nullptr;
}

} // namespace

OpaqueFill::OpaqueFill(QPainter &painter, const QColor &color, PainterClip clip)
{
    const QImage *image = storableTarget(painter);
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
    m_sixteenBits = image->format() == QImage::Format_RGB16;
    if (m_sixteenBits)
        m_pixel = rgb16Of(m_pixel);
    m_stride = image->bytesPerLine();
    // The engine writes these pixels itself; they are the image's own buffer.
    m_bits = const_cast<uchar *>(image->constBits());
}

void OpaqueFill::fill(const QRect *rects, size_t count) const
{
    if (m_clip.isEmpty())
        return;
    if (m_sixteenBits)
        store(rects, count, static_cast<uint16_t>(m_pixel));
    else
        store(rects, count, m_pixel);
}

template <typename Pixel>
void OpaqueFill::store(const QRect *rects, size_t count, Pixel pixel) const
{
    // Locals: the stores below could alias the members otherwise.
    uchar *const bits = m_bits;
    const qsizetype stride = m_stride;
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
        uchar *row = bits + top * stride + left * static_cast<long long>(sizeof(Pixel));
        if (width == 1) { // a one-pixel pen's span: one store a row, no inner loop
            for (long long y = top; y <= bottom; ++y, row += stride)
                *reinterpret_cast<Pixel *>(row) = pixel;
            continue;
        }
        for (long long y = top; y <= bottom; ++y, row += stride) {
            auto *at = reinterpret_cast<Pixel *>(row);
            for (long long x = 0; x < width; ++x)
                at[x] = pixel;
        }
    }
}

} // namespace XYPictureDomain
