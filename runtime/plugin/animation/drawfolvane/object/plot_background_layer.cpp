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
    constexpr double kFar = 1 << 30;
    auto clamp = [&](double v) { return static_cast<int>(std::fmax(-kFar, std::fmin(kFar, v))); };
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
    Key key;
    key.visible = QRegion(QRect(-offset, device->size()));
    if (target.hasClipping())
        key.visible &= target.clipRegion();
    if (key.visible.isEmpty())
        return false;
    const QRect shown = key.visible.boundingRect().adjusted(-kBand, -kBand, kBand, kBand);
    key.box = clampedRect(reach.intersected(QRectF(shown))) & shown;
    if (key.box.isEmpty())
        return false;
    key.state = std::move(state);
    key.hints = target.renderHints();
    key.backgroundMode = target.backgroundMode();
    key.background = target.background();
    key.brush = target.brush();
    if (!m_built || !(key == m_key)) {
        const bool second = m_seen && key == m_key;
        m_key = std::move(key);
        m_built = second;
        m_seen = !second;
        m_image = QImage();
        if (!second)
            return false;
        m_exact = build(target, paint);
        if (!m_exact)
            m_image = QImage(); // painted directly from now on: nothing to hold
    }
    if (!m_exact)
        return false;
    target.drawImage(m_key.box.topLeft(), m_image);
    target.setPen(m_penAfter);
    target.setBrush(m_brushAfter);
    return true;
}

bool PlotBackgroundLayer::build(QPainter &target, const std::function<void(QPainter &)> &paint)
{
    m_image = QImage(m_key.box.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return false; // no memory for it: painted directly
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.translate(-m_key.box.topLeft());
    painter.setRenderHints(target.renderHints());
    painter.setBackgroundMode(target.backgroundMode());
    painter.setBackground(target.background());
    painter.setBrush(target.brush());
    painter.setPen(target.pen());
    paint(painter);
    m_penAfter = painter.pen();
    m_brushAfter = painter.brush();
    painter.end();
    return exactOver(m_image, m_key.visible.translated(-m_key.box.topLeft()));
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
