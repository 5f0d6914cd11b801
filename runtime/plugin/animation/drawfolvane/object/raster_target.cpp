#include "raster_target.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace XYPictureDomain {

const QImage *premultipliedRasterTarget(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    const QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    const QImage::Format f = image->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

bool wholePixelOffset(const QPainter &painter, QPoint &offset)
{
    const QTransform t = painter.deviceTransform();
    constexpr double kFar = 1 << 30;
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
        std::fabs(t.dx()) > kFar || std::fabs(t.dy()) > kFar)
        return false;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return true;
}

bool deviceClipRect(QPainter &painter, const QImage &image, const QPoint &offset, QRect &clip)
{
    QRegion region(image.rect());
    if (painter.hasClipping()) {
        const QRegion own = painter.clipRegion();
        if (own.rectCount() > 1)
            return false;
        region &= own.boundingRect().translated(offset);
    }
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine)
        return false;
    // In device pixels already; empty when the host set none.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        region &= system;
    if (region.rectCount() > 1)
        return false;
    clip = region.boundingRect();
    return true;
}

} // namespace XYPictureDomain
