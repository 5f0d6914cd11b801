#pragma once
// The image a painter's raster engine paints on, when its pixels are 32-bit
// premultiplied (RGB32 or ARGB32_Premultiplied): the cached layers write or
// composite onto those pixels as the engine itself would.
#include <QImage>
#include <QPainter>

namespace XYPictureDomain {

const QImage *premultipliedRasterTarget(QPainter &painter);

// The painter's device transform as a whole-pixel offset, when it is one
// within +-2^30 pixels, where no sum with a pixel of an image overflows.
bool wholePixelOffset(const QPainter &painter, QPoint &offset);

// The device pixels the painter's engine lets it paint on `image`, when
// they form one rectangle (empty when none): the painter's clip, taken to be
// exactly its region and to be one rectangle, placed by `offset`
// (wholePixelOffset), and the system clip a host sets for a partial repaint,
// which the painter's clip does not show. False otherwise.
bool deviceClipRect(QPainter &painter, const QImage &image, const QPoint &offset, QRect &clip);

} // namespace XYPictureDomain
