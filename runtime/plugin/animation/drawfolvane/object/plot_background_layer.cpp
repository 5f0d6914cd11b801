// The plot background layer: when it may stand in for painting, building it
// and checking that compositing it gives the painted pixels.
#include "object/plot_background_layer.h"

#include "object/raster_target.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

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
    case CacheStep::Paint: release(); return false;
    case CacheStep::Build:
        m_exact = build(target, paint);
        if (!m_exact)
            release(); // painted directly from now on: nothing to hold
        break;
    case CacheStep::Use: break;
    }
    if (!m_exact)
        return false;
    drawRows(target);
    target.setPen(m_penAfter);
    target.setBrush(m_brushAfter);
    return true;
}

bool PlotBackgroundLayer::build(QPainter &target, const std::function<void(QPainter &)> &paint)
{
    QImage layer(key().box.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return false; // no memory for it: painted directly
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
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
    if (!exactOver(layer, key().visible.translated(-key().box.topLeft())))
        return false;
    keepDistinctRows(layer);
    return held();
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

void PlotBackgroundLayer::keepDistinctRows(const QImage &layer)
{
    const int width = layer.width();
    const int height = layer.height();
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    auto line = [&](int y) { return reinterpret_cast<const char *>(layer.constScanLine(y)); };
    std::vector<int> distinct; // the layer row each brush is taken from
    std::unordered_multimap<size_t, int> byHash; // index into distinct by the row's hash
    release();
    for (int y = 0; y < height; ++y) {
        if (y > 0 && std::memcmp(line(y), line(y - 1), rowBytes) == 0) {
            ++m_runs.back().height;
            continue;
        }
        const size_t hash = std::hash<std::string_view>()(std::string_view(line(y), rowBytes));
        int row = -1;
        for (auto [it, end] = byHash.equal_range(hash); it != end && row < 0; ++it)
            if (std::memcmp(line(y), line(distinct[size_t(it->second)]), rowBytes) == 0)
                row = it->second;
        if (row < 0) {
            row = int(distinct.size());
            distinct.push_back(y);
            byHash.emplace(hash, row);
        }
        m_runs.push_back(RowRun{y, 1, row});
    }
    // Rows that seldom repeat: the whole layer, drawn in one piece.
    if (distinct.size() * 2 > size_t(height)) {
        m_whole = layer;
        m_runs.clear();
        return;
    }
    for (int y : distinct) {
        const QImage row = layer.copy(0, y, width, 1);
        if (row.isNull()) {
            release();
            return; // no memory for it: painted directly
        }
        m_rowBrushes.emplace_back(row);
    }
}

bool PlotBackgroundLayer::held() const
{
    return !m_whole.isNull() || !m_rowBrushes.empty();
}

// A run is filled with its row as a texture: tiled down the run, every pixel
// a copy of the row's, and its transparent pixels left as they are (not the
// opaque mode's background).
void PlotBackgroundLayer::drawRows(QPainter &target) const
{
    const QRect &box = key().box;
    if (!m_whole.isNull()) {
        target.drawImage(box.topLeft(), m_whole);
        return;
    }
    const QPointF origin = target.brushOrigin();
    const Qt::BGMode mode = target.backgroundMode();
    target.setBackgroundMode(Qt::TransparentMode);
    target.setBrushOrigin(box.topLeft());
    for (const RowRun &run : m_runs)
        target.fillRect(QRect(box.left(), box.top() + run.top, box.width(), run.height), m_rowBrushes[size_t(run.row)]);
    target.setBrushOrigin(origin);
    target.setBackgroundMode(mode);
}

void PlotBackgroundLayer::release()
{
    m_whole = QImage();
    m_rowBrushes.clear();
    m_runs.clear();
}

} // namespace XYPictureDomain
