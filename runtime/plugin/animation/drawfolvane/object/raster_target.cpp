/*
 * Finds the QImage a painter's raster engine draws on, and answers what code writing that image's
 * pixels directly needs in order to match the engine. It reports whether the format is 32-bit
 * premultiplied, whether fills store what lines store, and which fill colour matches a line on
 * RGB16. It also gives the device transform as a whole-pixel offset and the single rectangle the
 * clips allow. rasterImage is the base the format queries build on, and deviceClipRect expects the
 * offset that wholePixelOffset gives.
 */
#include "object/raster_target.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace XYPictureDomain {

const QImage *rasterImage(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // Only the raster engine paints into an image that can be read here; any other engine gives
    // null.
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    const QPaintDevice *device = engine->paintDevice();
    // A raster engine may also paint on a non-image device, which cannot be cast to QImage.
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage *>(device);
}

const QImage *premultipliedRasterTarget(QPainter &painter)
{
    const QImage *image = rasterImage(painter);
    if (!image)
        return nullptr;
    const QImage::Format f = image->format();
    // Plain ARGB32 is not premultiplied, so it gives null like any other format.
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

bool fillsPaintAsLines(const QPainter &painter)
{
    const QImage *image = rasterImage(painter);
    if (!image)
        return false;
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGB30:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGBA64: return true;
    default: return false;
    }
}

QColor lineColourAsFill(QPainter &painter, const QColor &colour)
{
    const QImage *image = rasterImage(painter);
    // Translucent colours are blended, not stored: left as they are.
    if (!image || image->format() != QImage::Format_RGB16 || !colour.isValid() || !colour.rgba64().isOpaque())
        return colour;
    const QRgba64 c = colour.rgba64();
    // Shifting each 16-bit channel right by 8 keeps its top eight bits: 0xABCD becomes 0xAB (171).
    return QColor(c.red() >> 8, c.green() >> 8, c.blue() >> 8);
}

bool wholePixelOffset(const QPainter &painter, QPoint &offset)
{
    const QTransform t = painter.deviceTransform();
    // Scaling, rotation, shear, fractional offsets and offsets past kFarPixels all fail; dx 3.5
    // fails, while dx 3.0 gives x 3.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
        std::fabs(t.dx()) > kFarPixels || std::fabs(t.dy()) > kFarPixels)
        return false;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return true;
}

bool deviceClipRect(QPainter &painter, const QImage &image, const QPoint &offset, QRect &clip)
{
    QRegion region(image.rect());
    if (painter.hasClipping()) {
        const QRegion own = painter.clipRegion();
        // A clip of several rectangles cannot be stood in for by its bounding box, so it fails.
        if (own.rectCount() > 1)
            return false;
        // The painter's clip is in logical coordinates, and the offset moves it into device
        // pixels.
        region &= own.boundingRect().translated(offset);
    }
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine)
        return false;
    // In device pixels already; empty when the host set none.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        region &= system;
    // The system clip may itself hold several rectangles, which leaves a region that is not one
    // rectangle.
    if (region.rectCount() > 1)
        return false;
    // An empty intersection still returns true, with an empty rectangle.
    clip = region.boundingRect();
    return true;
}

} // namespace XYPictureDomain
