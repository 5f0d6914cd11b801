// The plot background layer: when it may stand in for painting, building it
// and checking that compositing it gives the painted pixels.
#include "plot_background_layer.h"

#include "raster_target.h"

#include <cmath>

namespace XYPictureDomain {
namespace {

// Pixels around what the target shows that the layer holds too, so that a
// background reaching past the clip is seen to be cut by it.
constexpr int kBand = 2;

QRect clampedRect(const QRectF &r)
{
    auto clamp = [&](double v) { return static_cast<int>(std::fmax(-kFarPixels, std::fmin(kFarPixels, v))); };
    return QRect(QPoint(clamp(std::floor(r.left())), clamp(std::floor(r.top()))),
                 QPoint(clamp(std::ceil(r.right())), clamp(std::ceil(r.bottom()))));
}

} // namespace

bool PlotBackgroundLayer::Key::operator==(const Key &other) const
{
    return state == other.state && box == other.box && visible == other.visible && hints == other.hints &&
           backgroundMode == other.backgroundMode && background == other.background && brush == other.brush;
}

bool PlotBackgroundLayer::composite(QPainter &target, std::vector<double> state, const QRectF &reach,
                                    const std::function<void(QPainter &)> &paint)
{
    QPoint offset;
    const QImage *device = premultipliedRasterTarget(target);
    if (!device || !wholePixelOffset(target, offset) ||
        target.compositionMode() != QPainter::CompositionMode_SourceOver || target.opacity() != 1.0)
        return false;
    Key frame;
    frame.visible = QRegion(QRect(-offset, device->size()));
    if (target.hasClipping())
        frame.visible &= target.clipRegion();
    if (frame.visible.isEmpty())
        return false;
    const QRect shown = frame.visible.boundingRect().adjusted(-kBand, -kBand, kBand, kBand);
    frame.box = clampedRect(reach.intersected(QRectF(shown))) & shown;
    if (frame.box.isEmpty())
        return false;
    frame.state = std::move(state);
    frame.hints = target.renderHints();
    frame.backgroundMode = target.backgroundMode();
    frame.background = target.background();
    frame.brush = target.brush();
    switch (m_rule.next(std::move(frame))) {
    case CacheStep::Paint: m_image = QImage(); return false;
    case CacheStep::Build:
        m_exact = build(target, paint);
        if (!m_exact)
            m_image = QImage(); // painted directly from now on: nothing to hold
        break;
    case CacheStep::Use: break;
    }
    if (!m_exact)
        return false;
    target.drawImage(key().box.topLeft(), m_image);
    target.setPen(m_penAfter);
    target.setBrush(m_brushAfter);
    return true;
}

bool PlotBackgroundLayer::build(QPainter &target, const std::function<void(QPainter &)> &paint)
{
    m_image = QImage(key().box.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return false; // no memory for it: painted directly
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.translate(-key().box.topLeft());
    painter.setRenderHints(target.renderHints());
    painter.setBackgroundMode(target.backgroundMode());
    painter.setBackground(target.background());
    painter.setBrush(target.brush());
    painter.setPen(target.pen());
    paint(painter);
    m_penAfter = painter.pen();
    m_brushAfter = painter.brush();
    painter.end();
    return exactOver(m_image, key().visible.translated(-key().box.topLeft()));
}

// Every pixel untouched or opaque, and none painted where the target's
// clip or edge would have cut it.
bool PlotBackgroundLayer::exactOver(const QImage &layer, const QRegion &visible)
{
    const QRect simple = visible.rectCount() == 1 ? visible.boundingRect() : QRect();
    for (int y = 0; y < layer.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha == 0)
                continue;
            if (alpha != 255)
                return false;
            const QPoint at(x, y);
            if (!(simple.isValid() ? simple.contains(at) : visible.contains(at)))
                return false;
        }
    }
    return true;
}

} // namespace XYPictureDomain
