#pragma once
// Paints an object on a small image through the painters a host can hand it:
// a plain one, and one turned and clipped, whose visible area is the device
// mapped back through the turn. Three frames with each, so that the layers an
// object keeps between frames are built on the second and used on the third.
#include <QImage>
#include <QPainter>

namespace qovi_fuzz {

template <class Object>
void paintViews(Object &o, int width, int height)
{
    constexpr int kFrames = 3;
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < kFrames; ++i) {
        QPainter painter(&image);
        o.Draw(&painter);
    }
    for (int i = 0; i < kFrames; ++i) {
        QPainter turned(&image);
        turned.setClipRect(width / 4, height / 4, width / 2, height / 2);
        turned.translate(width / 2.0, height / 2.0);
        turned.rotate(30);
        turned.translate(-width / 2.0, -height / 2.0);
        o.Draw(&turned);
    }
}

} // namespace qovi_fuzz
