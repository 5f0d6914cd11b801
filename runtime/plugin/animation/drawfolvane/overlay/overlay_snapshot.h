#pragma once
// The pixels the overlay can reach, before and after painting it once:
// painted onto the same pixels again, the overlay gives the same pixels, so
// a frame whose pixels there are those from before takes those from after.
// Exact for every image format the raster engine paints, with nothing of
// the engine's blending reproduced.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

namespace XYPictureDomain {

class OverlaySnapshot {
public:
    // `image`: the one the painter's engine paints on (rasterImage), of
    // pixels of whole bytes; its own buffer is read and written.
    // Paints with `paint` and keeps the pixels of `box` from before and
    // after; false, holding nothing, when there is no memory for them.
    bool take(const QImage &image, const QRect &box, const std::function<void()> &paint);

    // When the box of `image` holds the pixels from before, writes those
    // from after there; else leaves the image as it is.
    bool apply(const QImage &image) const;

    void clear();

private:
    QRect m_box;
    QImage m_before;
    QImage m_after;
};

} // namespace XYPictureDomain
