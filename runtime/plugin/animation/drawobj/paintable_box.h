#pragma once
// What a painter can still change, in its logical coordinates: its device,
// within its clip, grown by a margin of device pixels. Painters use it to
// leave out what lies beyond it, so that a paint costs what the device shows,
// not what the object's region spans.
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <algorithm>

// Empty when nothing can show (no device, a transform that cannot be undone).
inline QRectF paintableBox(const QPainter &painter, double margin)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return QRectF();
    const QTransform toDevice = painter.deviceTransform();
    bool invertible = false;
    const QTransform toLogical = toDevice.inverted(&invertible);
    if (!invertible)
        return QRectF();
    // Wider than the device where its ratio is not in its width: a box too
    // large shows the same pixels. A picture grows with what it records.
    constexpr double kFar = 1e18;
    const double ratio = std::max(1.0, device->devicePixelRatioF());
    QRectF box = device->devType() == QInternal::Picture
                     ? QRectF(QPointF(-kFar, -kFar), QPointF(kFar, kFar))
                     : QRectF(0, 0, device->width() * ratio, device->height() * ratio);
    if (painter.hasClipping())
        box &= toDevice.mapRect(painter.clipBoundingRect());
    if (box.isEmpty())
        return QRectF();
    return toLogical.mapRect(box.adjusted(-margin, -margin, margin, margin));
}
