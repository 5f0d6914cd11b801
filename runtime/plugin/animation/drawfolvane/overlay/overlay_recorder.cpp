// The recording device: a paint engine that keeps each call with the state it
// was made in instead of painting it.
#include "overlay/overlay_recorder.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <memory>
#include <new>

namespace XYPictureDomain {
namespace {

// updateState keeps the painter's current pen, brush, transform and hints, and each draw call
// copies them into one or more OverlayCall entries; calls the replay cannot reproduce clear the
// complete flag instead.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature makes the painter pass its calls on as they are rather than emulating
    // them through other calls.
    RecordingEngine(OverlayRecording &out, size_t maxCalls)
        : QPaintEngine(QPaintEngine::AllFeatures), m_out(out), m_maxCalls(maxCalls)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts marked dirty are read; the others keep their last recorded value.
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyHints)
            m_hints = state.renderHints();
        // What the replay reproduces from the target painter may not change
        // inside the overlay.
        if (((dirty & DirtyClipEnabled) && state.isClipEnabled()) || (dirty & (DirtyClipPath | DirtyClipRegion)) ||
            ((dirty & DirtyOpacity) && state.opacity() != 1.0) ||
            ((dirty & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver))
            m_out.complete = false;
    }

    void drawPath(const QPainterPath &path) override
    {
        // The path is kept by value; its control point rectangle holds all of its geometry.
        guarded([&] { add([path](QPainter &p) { p.drawPath(path); }, path.controlPointRect(), true, false); });
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode) {
            m_out.complete = false; // the overlay draws no polylines: not checked
            return;
        }
        guarded([&] {
            QPolygonF polygon(count);
            std::copy(points, points + count, polygon.begin());
            // Both OddEvenMode and ConvexMode become OddEvenFill; only WindingMode keeps the
            // winding rule.
            const Qt::FillRule rule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
            add([polygon, rule](QPainter &p) { p.drawPolygon(polygon, rule); }, polygon.boundingRect(), true, false);
        });
    }

    void drawLines(const QLineF *lines, int count) override
    {
        guarded([&] {
            for (int i = 0; i < count; ++i) {
                const QLineF line = lines[i];
                // Each line is its own entry; a line from (5, 5) to (1, 2) gets the bounds from
                // (1, 2) to (5, 5).
                add([line](QPainter &p) { p.drawLine(line); }, QRectF(line.p1(), line.p2()).normalized(), false, true);
            }
        });
    }

    void drawEllipse(const QRectF &rect) override
    {
        guarded([&] { add([rect](QPainter &p) { p.drawEllipse(rect); }, rect, true, false); });
    }

    void drawPoints(const QPointF *points, int count) override
    {
        guarded([&] {
            for (int i = 0; i < count; ++i) {
                const QPointF point = points[i];
                // Zero-sized bounds: how far the pen reaches around the point is added later, from
                // the pen.
                add([point](QPainter &p) { p.drawPoints(&point, 1); }, QRectF(point, QSizeF(0, 0)), false, false);
            }
        });
    }

    // Blended otherwise than a solid span: painted directly by the caller.
    void drawRects(const QRectF *, int) override { m_out.complete = false; }
    void drawTextItem(const QPointF &, const QTextItem &) override { m_out.complete = false; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { m_out.complete = false; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { m_out.complete = false; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        m_out.complete = false;
    }

private:
    // No exception may leave through the painter's frames: a recording
    // without memory for a call is incomplete.
    template <class Record>
    void guarded(Record record)
    {
        try {
            record();
        } catch (const std::bad_alloc &) {
            m_out.complete = false;
            m_out.calls.clear();
        }
    }

    void add(std::function<void(QPainter &)> draw, const QRectF &bounds, bool fills, bool line)
    {
        // Once incomplete, nothing more is recorded.
        if (!m_out.complete)
            return;
        // With maxCalls = 3, the fourth entry clears the list and marks it incomplete.
        if (m_out.calls.size() >= m_maxCalls) {
            m_out.complete = false;
            m_out.calls.clear();
            return;
        }
        // The entry takes the state as it is at this call, so a later pen or brush change does not
        // reach it.
        m_out.calls.push_back({std::move(draw), m_pen, m_brush, m_transform, m_hints, bounds, fills, line});
    }

    OverlayRecording &m_out;
    size_t m_maxCalls;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QPainter::RenderHints m_hints;
};

// A device as large as a painter allows, so that the painter clips nothing.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(OverlayRecording &out, size_t maxCalls) : m_engine(out, maxCalls) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
        case PdmWidthMM:
        // 1 << 24 pixels each way.
        case PdmHeightMM: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // The pixel ratio is 1, so this is the scale factor itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Mutable because paintEngine is const but hands out a non-const engine.
    mutable RecordingEngine m_engine;
};

} // namespace

OverlayRecording recordOverlay(const QPainter &like, const std::function<void(QPainter &)> &paint, size_t maxCalls)
{
    OverlayRecording out;
    RecordingDevice device(out, maxCalls);
    QPainter painter;
    if (!painter.begin(&device)) {
        out.complete = false;
        return out;
    }
    // Commands that draw before setting a pen or brush record the target's own; the transform
    // starts as identity, so each call's transform is the one within the overlay.
    painter.setRenderHints(like.renderHints());
    painter.setPen(like.pen());
    painter.setBrush(like.brush());
    paint(painter);
    painter.end();
    // Calls such as drawRects mark the recording incomplete without clearing it, so whatever was
    // recorded before them is dropped here.
    if (!out.complete)
        out.calls.clear();
    return out;
}

} // namespace XYPictureDomain
