#pragma once
// The image a painter's raster engine paints on, which the cached layers and
// stored spans write or composite onto as the engine itself would.
#include <QColor>
#include <QImage>
#include <QPainter>

namespace XYPictureDomain {

// The image, whatever its format; null on another engine or device.
const QImage *rasterImage(const QPainter &painter);

// The image when its pixels are 32-bit premultiplied (RGB32 or
// ARGB32_Premultiplied).
const QImage *premultipliedRasterTarget(QPainter &painter);

// The colour whose rectangle fills paint the pixels the painter's solid lines
// of `colour` paint. On a 16-bit image lines keep the top bits of each
// channel's sixteen, while a fill within a rectangle clip first rounds the
// channel to eight: the colour cut to eight bits a channel gives the lines'
// pixels either way. Elsewhere both store the colour alike.
QColor lineColourAsFill(QPainter &painter, const QColor &colour);

// True when the painter paints on an image of a format whose rectangle fills
// of an opaque colour (cut by lineColourAsFill) store the pixels its solid
// lines store: the formats checked against the engine. Not 16-bit grey,
// whose fills round the grey otherwise, nor a device the engine paints
// that is no image.
bool fillsPaintAsLines(const QPainter &painter);

// Coordinates beyond +-2^30 are no pixel of any image, and a sum of two of
// them still fits in int.
inline constexpr double kFarPixels = 1 << 30;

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
