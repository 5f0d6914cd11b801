// The overlay replay: its key, building and checking it, and replaying it.
#include "overlay/overlay_replay.h"

#include <QPaintEngine>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "overlay/blend_order.h"
#include "overlay/rgb16_over.h"
#include "object/raster_target.h"

namespace XYPictureDomain {
namespace {

// The pixels and spans the replay may hold, per pixel it can reach; past
// them the overlay is painted directly.
constexpr size_t kPixelsPerReach = 8;
// Pixels an antialiased edge reaches past the geometry, and a margin.
constexpr int kEdge = 2;

// The raster engine strokes a pen no wider than a pixel with a stroker that
// blends a pixel once per segment it meets: one blend only for a straight
// line.
bool thinOutline(const QPen &pen, const QTransform &toDevice)
{
    const double scale = std::sqrt(std::max(toDevice.m11() * toDevice.m11() + toDevice.m12() * toDevice.m12(),
                                            toDevice.m21() * toDevice.m21() + toDevice.m22() * toDevice.m22()));
    return pen.isCosmetic() || pen.widthF() * scale <= 1.0;
}

// Painted alone, a solid colour's blend leaves exactly the pixels it adds.
bool solid(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern;
}

// What an outline reaches past its geometry: half its width, a miter's
// spike and square caps stay within this.
double outlineReach(const QPen &pen)
{
    return pen.widthF() * std::max(2.0, pen.miterLimit()) + 1;
}

// A whole-pixel rectangle holding `bounds` and its antialiased edge, within
// `within`; all of `within` when the bounds are not finite numbers of pixels.
QRect reachOf(const QRectF &bounds, const QRect &within)
{
    const bool finite = std::fabs(bounds.left()) < kFarPixels && std::fabs(bounds.right()) < kFarPixels &&
                        std::fabs(bounds.top()) < kFarPixels && std::fabs(bounds.bottom()) < kFarPixels;
    if (!finite)
        return within;
    return bounds.normalized().toAlignedRect().adjusted(-kEdge, -kEdge, kEdge, kEdge) & within;
}

// Nothing painted is left on it.
bool allZero(const QImage &image)
{
    const auto bytes = static_cast<size_t>(image.width() * image.depth() / 8);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        if (std::any_of(row, row + bytes, [](uchar b) { return b != 0; }))
            return false;
    }
    return true;
}

// Element by element and exactly: a clip moved by a rounding error can move
// a pixel's coverage.
bool samePath(const QPainterPath &a, const QPainterPath &b)
{
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y)
            return false;
    }
    return true;
}

// The clip as one rectangle of device pixels, when it is one: a painter
// placed by whole pixels whose clip is one rectangle.
QRect deviceClipRect(QPainter &target)
{
    QPoint offset;
    if (!wholePixelOffset(target, offset))
        return QRect();
    const QRegion region = target.clipRegion();
    if (region.rectCount() != 1)
        return QRect();
    return region.boundingRect().translated(offset);
}

} // namespace

bool OverlayReplay::Key::operator==(const Key &other) const
{
    return state == other.state && transform == other.transform && clipped == other.clipped &&
           samePath(clip, other.clip) && clipRect == other.clipRect && box == other.box &&
           systemClip == other.systemClip && opacity == other.opacity && hints == other.hints && pen == other.pen &&
           brush == other.brush && format == other.format && deviceSize == other.deviceSize;
}

bool OverlayReplay::paint(QPainter &target, std::vector<double> state,
                          const std::function<void(QPainter &)> &paintCommands)
{
    const QImage *image = rasterImage(target);
    if (!image || image->depth() % 8 != 0 || target.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    Key key;
    if (!keyOf(target, *image, key))
        return false;
    key.state = std::move(state);
    switch (m_rule.next(std::move(key))) {
    case CacheStep::Paint: clear(); return false;
    case CacheStep::Build:
        clear();
        m_snapshot.take(*image, this->key().box, [&] { paintCommands(target); });
        return true;
    case CacheStep::Use: break;
    }
    return m_snapshot.apply(*image) || replayOnto(target, *image, paintCommands);
}

// Onto other pixels than the snapshot's: the replay, built the first time it
// is needed, on a frame it also paints directly.
bool OverlayReplay::replayOnto(QPainter &target, const QImage &image,
                               const std::function<void(QPainter &)> &paintCommands)
{
    if (!m_replayTried) {
        m_replayTried = true;
        if (!premultipliedRasterTarget(target) && image.format() != QImage::Format_RGB16)
            return false; // the engine blends other pixels otherwise
        m_snapshot.clear(); // other pixels come under it: its memory goes to the build
        m_exact = build(target, image, paintCommands);
        if (!m_exact)
            clearReplay(); // painted directly from now on: nothing to hold
        return true; // build painted the frame
    }
    if (!m_exact)
        return false;
    replay(target, image);
    return true;
}

bool OverlayReplay::keyOf(QPainter &target, const QImage &image, Key &key)
{
    key.transform = target.deviceTransform();
    if (!key.transform.isInvertible())
        return false;
    key.box = image.rect();
    key.clipped = target.hasClipping();
    if (key.clipped) {
        key.clip = target.clipPath();
        key.box = reachOf(key.transform.mapRect(key.clip.boundingRect()), key.box);
        key.clipRect = deviceClipRect(target);
    }
    if (key.box.isEmpty())
        return false;
    key.systemClip = target.paintEngine()->systemClip();
    key.opacity = target.opacity();
    key.hints = target.renderHints();
    key.pen = target.pen();
    key.brush = target.brush();
    key.format = image.format();
    key.deviceSize = image.size();
    return true;
}

// Paints this frame directly and learns the replay; exact when replaying it
// onto the frame's pixels from before gives the pixels painted.
bool OverlayReplay::build(QPainter &target, const QImage &image, const std::function<void(QPainter &)> &paintCommands)
{
    const QRect &box = key().box;
    m_pixelLimit = std::min(kOverSpanPixels,
                            kPixelsPerReach * static_cast<size_t>(box.width()) * static_cast<size_t>(box.height()));
    OverlayRecording recording = recordOverlay(target, paintCommands, m_pixelLimit);
    QImage before = recording.complete ? image.copy() : QImage();
    paintCommands(target);
    if (before.isNull())
        return false; // incomplete, or no memory for the copy
    try {
        m_calls = std::move(recording.calls);
        // As large as the target: the engine cuts lines at the device's edges.
        QImage scratch(image.size(), QImage::Format_ARGB32_Premultiplied);
        QImage probe;
        if (image.format() == QImage::Format_RGB16)
            probe = QImage(image.size(), QImage::Format_RGB16);
        if (scratch.isNull() || (image.format() == QImage::Format_RGB16 && probe.isNull()))
            return false;
        scratch.fill(Qt::transparent);
        probe.fill(0);
        if (!capture(scratch, probe))
            return false;
    } catch (const std::bad_alloc &) {
        return false; // the frame is painted; later ones are painted directly
    }
    QPainter check(&before);
    prepare(check);
    replay(check, before);
    check.end();
    return before == image;
}

bool OverlayReplay::capture(QImage &scratch, QImage &probe)
{
    BlendOrder order(key().box, m_pixelLimit);
    std::vector<DirectPart> directs;
    QPainter painter(&scratch);
    prepare(painter);
    QPainter probePainter;
    if (!probe.isNull()) {
        if (!probePainter.begin(&probe))
            return false;
        prepare(probePainter);
    }
    Capture at{painter, probePainter, painter.transform(), scratch, probe, order, directs};
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const OverlayCall &call = m_calls[i];
        const QTransform toDevice = call.transform * at.base;
        if (call.fills && call.brush.style() != Qt::NoBrush &&
            !capturePart(at, {i, true}, !solid(call.brush), toDevice.mapRect(call.bounds)))
            return false;
        if (call.pen.style() == Qt::NoPen)
            continue;
        const bool direct = call.pen.style() != Qt::SolidLine || !solid(call.pen.brush()) ||
                            (!call.line && thinOutline(call.pen, toDevice));
        const double reach = outlineReach(call.pen);
        if (!capturePart(at, {i, false}, direct, toDevice.mapRect(call.bounds.adjusted(-reach, -reach, reach, reach))))
            return false;
    }
    painter.end();
    if (probePainter.isActive())
        probePainter.end();
    // A blend or a part painted directly that reached past its bounds would
    // be left here.
    if (!allZero(scratch) || (!probe.isNull() && !allZero(probe)))
        return false;
    scratch = QImage(); // its memory goes to the spans
    probe = QImage();
    return addSteps(order, directs);
}

// Paints one part alone onto the transparent scratch and takes its pixels
// within `bounds` off it again: as a blend, or as the reach of a part that
// is painted directly at its turn.
bool OverlayReplay::capturePart(Capture &at, const DirectPart &part, bool direct, const QRectF &bounds)
{
    const QRect reach = reachOf(bounds, at.scratch.rect());
    // What another part left here would be taken for this part's pixels.
    if (direct && !clearWithin(at.scratch, reach, nullptr))
        return false;
    paintDirect(at.painter, at.base, part);
    if (!direct)
        return (at.probe.isNull() || learn16(at, part, reach)) && clearWithin(at.scratch, reach, &at.order);
    at.directs.push_back(part);
    at.order.addDirect(reach);
    clearWithin(at.scratch, reach, nullptr);
    return true;
}

// On a 16-bit target: the part painted alone onto black and onto the
// background that tells the roundings apart turns each of its pixels on the
// scratch into its 16-bit blend. The probe is black again after it.
bool OverlayReplay::learn16(Capture &at, const DirectPart &part, const QRect &reach) const
{
    // Marks a pixel of the part while it holds its alpha and its pixel on black.
    constexpr uint32_t kLearning = 1u << 31;
    paintDirect(at.probePainter, at.base, part);
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(at.scratch.scanLine(y));
        auto *probe = reinterpret_cast<uint16_t *>(at.probe.scanLine(y));
        for (int x = reach.left(); x <= reach.right(); ++x) {
            if (row[x] == 0) {
                if (probe[x] != 0)
                    return false; // blended where the colour added nothing
                continue;
            }
            const uint32_t a = row[x] >> 24;
            row[x] = kLearning | a << 16 | probe[x];
            probe[x] = rgb16Probe(a);
        }
    }
    paintDirect(at.probePainter, at.base, part);
    bool learnt = true;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(at.scratch.scanLine(y));
        auto *probe = reinterpret_cast<uint16_t *>(at.probe.scanLine(y));
        for (int x = reach.left(); x <= reach.right(); ++x) {
            if (row[x] != 0) {
                uint32_t blend = 0;
                learnt = rgb16Blend((row[x] >> 16) & 0xffu, static_cast<uint16_t>(row[x]), probe[x], blend) && learnt;
                row[x] = blend;
            }
            probe[x] = 0;
        }
    }
    return learnt;
}

// Clears the scratch's pixels within `reach`, giving them to `order` as one
// blend, or when there is no order, answering whether they were all clear.
bool OverlayReplay::clearWithin(QImage &scratch, const QRect &reach, BlendOrder *order)
{
    bool clear = true;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(scratch.scanLine(y));
        for (int x = reach.left(); x <= reach.right();) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x <= reach.right() && row[x] != 0)
                ++x;
            clear = false;
            if (order && !order->add(row, y, from, x))
                return false; // more than the replay may hold: painted directly
            std::fill(row + from, row + x, 0u);
        }
    }
    return order || clear;
}

// The replay's steps: each pass of blends, then the part painted directly
// that ends it.
bool OverlayReplay::addSteps(BlendOrder &order, const std::vector<DirectPart> &directs)
{
    std::vector<size_t> passes;
    if (!order.finish(m_spans, m_pixels, passes))
        return false;
    size_t span = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        if (passes[i] > 0) {
            Step step;
            step.firstSpan = span;
            step.spanCount = passes[i];
            m_steps.push_back(step);
            span += passes[i];
        }
        if (i < directs.size()) {
            Step step;
            step.direct = true;
            step.part = directs[i];
            m_steps.push_back(step);
        }
    }
    return true;
}

// The target's placement, clip and opacity on a painter whose device starts
// as large as the target's device. A clip that is one rectangle of device
// pixels stays one: the engine cuts lines at it as it does at the target's.
void OverlayReplay::prepare(QPainter &painter) const
{
    const Key &k = key();
    painter.setRenderHints(k.hints, true);
    if (k.clipped && k.clipRect.isValid())
        painter.setClipRect(k.clipRect);
    painter.setTransform(k.transform);
    if (k.clipped && !k.clipRect.isValid())
        painter.setClipPath(k.clip);
    painter.setOpacity(k.opacity);
}

void OverlayReplay::paintDirect(QPainter &painter, const QTransform &world, const DirectPart &part) const
{
    const OverlayCall &call = m_calls[part.call];
    painter.setWorldTransform(call.transform * world);
    painter.setRenderHints(~call.hints, false);
    painter.setRenderHints(call.hints, true);
    painter.setPen(part.fill ? QPen(Qt::NoPen) : call.pen);
    painter.setBrush(part.fill ? call.brush : QBrush(Qt::NoBrush));
    call.draw(painter);
}

// The steps in order onto `image`, through `painter` painting on it as the
// target painter would.
void OverlayReplay::replay(QPainter &painter, const QImage &image) const
{
    const QTransform world = painter.worldTransform();
    // The engine writes these pixels itself; they are the image's own buffer.
    auto *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    for (const Step &step : m_steps) {
        if (step.direct) {
            paintDirect(painter, world, step.part);
            continue;
        }
        const OverSpans spans{m_spans.data() + step.firstSpan, step.spanCount, m_pixels.data()};
        if (image.format() == QImage::Format_RGB16)
            blendSpans16(bits, stride, spans);
        else
            blendSpans(bits, stride, spans);
    }
    painter.setWorldTransform(world);
}

void OverlayReplay::clear()
{
    m_snapshot.clear();
    m_replayTried = false;
    m_exact = false;
    clearReplay();
}

void OverlayReplay::clearReplay()
{
    m_calls.clear();
    m_steps.clear();
    m_spans.clear();
    m_pixels.clear();
    m_calls.shrink_to_fit();
    m_steps.shrink_to_fit();
    m_spans.shrink_to_fit();
    m_pixels.shrink_to_fit();
}

} // namespace XYPictureDomain
