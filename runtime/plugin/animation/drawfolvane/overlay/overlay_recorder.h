#pragma once
// Records what the overlay's commands ask of a painter, one entry per blend
// the raster engine makes: a line of drawLines and a point of drawPoints are
// each their own entry, and a call with a pen and a brush is a fill and an
// outline. The replay paints each entry alone to learn its
// pixels. Calls it cannot paint alone exactly (text, images, another clip,
// opacity or blending) make the recording incomplete.
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <vector>

namespace XYPictureDomain {

struct OverlayCall {
    std::function<void(QPainter &)> draw; // the painter call again
    QPen pen;
    QBrush brush;
    QTransform transform; // the painter's world transform within the overlay
    QPainter::RenderHints hints;
    QRectF bounds; // the geometry's extent in the call's coordinates
    bool fills = false; // has an inside the brush paints
    bool line = false; // one straight line
};

struct OverlayRecording {
    std::vector<OverlayCall> calls;
    bool complete = true;
};

// Runs `paint` on a recording painter that starts with the pen, brush and
// render hints of `like`. At most `maxCalls` entries; past them the
// recording is incomplete.
OverlayRecording recordOverlay(const QPainter &like, const std::function<void(QPainter &)> &paint, size_t maxCalls);

} // namespace XYPictureDomain
