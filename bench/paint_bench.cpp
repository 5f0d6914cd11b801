// One paint of the eight-curve plot: the free curve and QCustomPlot with
// width-1 and width-2 pens, and the free curve's picture drawn with one
// drawLines call per curve; the overlay on top of it, and the same paints
// on a 16-bit image.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench_env.h"
#include "object/folvane.h"
#include "folvane_scene.h"
#include "store/curve_store.h"
#include "frame_loop.h"
#include "store/pic_draw_factory.h"
#include "plot_style.h"
#include "qcustomplot_scene.h"

namespace {

using XYPictureDomain::Folvane;
using bench::kFormat16;
using bench::kFormat32;

// One object of each kind (`make`), key and image format for the whole run:
// each keeps the caches of the frames it paints.
template <typename Make>
Folvane &objectFor(int key, QImage::Format format, Make make)
{
    static std::map<std::pair<int, QImage::Format>, std::unique_ptr<Folvane>> objects;
    std::unique_ptr<Folvane> &o = objects[{key, format}];
    if (!o)
        o = make(key);
    return *o;
}

std::unique_ptr<Folvane> newLoadedFolvane(int penWidth)
{
    return bench::loadedObject(bench::sharedSeries(), penWidth);
}

Folvane &loadedFolvane(int penWidth, QImage::Format format = kFormat32)
{
    return objectFor(penWidth, format, newLoadedFolvane);
}

// The same loaded object with its curves switched off after loading: its Draw
// paints marks, grid and frame, and the curves are then drawn by the
// reference painters below with the pens they were loaded with.
std::unique_ptr<Folvane> newPlotOnlyFolvane(int penWidth)
{
    std::unique_ptr<Folvane> o = newLoadedFolvane(penWidth);
    for (auto &curve : o->m_curves)
        curve.m_bUse = 0;
    return o;
}

Folvane &plotOnlyFolvane(int penWidth)
{
    static std::unique_ptr<Folvane> objects[2] = {newPlotOnlyFolvane(1), newPlotOnlyFolvane(2)};
    return *objects[penWidth == 1 ? 0 : 1];
}

// The loaded object with 500 overlay commands of every kind on top.
std::unique_ptr<Folvane> newOverlayFolvane(bench::OverlayWidths widths)
{
    std::unique_ptr<Folvane> o = newLoadedFolvane(1);
    bench::addOverlay(*o, 500, widths);
    return o;
}

Folvane &overlayFolvane(bench::OverlayWidths widths, QImage::Format format)
{
    return objectFor(int(widths), format, [](int key) { return newOverlayFolvane(bench::OverlayWidths(key)); });
}

void drawObject(QImage &target, Folvane &object)
{
    QPainter painter(&target);
    object.Draw(&painter);
}

// One curve's segments, clipped to the curve rectangle, in one drawLines call.
void drawCurveAsOneCall(QPainter &painter, const QPen &pen, XYPictureDomain::GRID_RECT rect, const QPoint *points,
                        int n)
{
    std::vector<QLine> lines;
    for (int i = 0; i + 1 < n; ++i)
        lines.emplace_back(points[i], points[i + 1]);
    painter.save();
    painter.setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)), Qt::IntersectClip);
    painter.setPen(pen);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

// The free curve's picture with each curve painted by `curve`.
template <typename Curve>
void drawFolvaneWith(QImage &target, int penWidth, Curve curve)
{
    Folvane &object = plotOnlyFolvane(penWidth);
    QPainter painter(&target);
    object.Draw(&painter);
    const XYPictureDomain::GRID_RECT rect = object.GetRect();
    for (auto &[number, store] : object.m_mapCurveData) {
        int n = 0;
        QPoint *points = store->GenerateDrawPoints(rect, n);
        curve(painter, object.m_curves[number - 1].m_pen, rect, points, n);
    }
}

// The reference: one drawLines call per curve.
void drawFolvaneReference(QImage &target)
{
    drawFolvaneWith(target, 1, drawCurveAsOneCall);
}

// The plain algorithm, one drawLines call per segment.
void drawFolvanePerSegment(QImage &target, int penWidth)
{
    drawFolvaneWith(target, penWidth,
                    [](QPainter &painter, QPen pen, XYPictureDomain::GRID_RECT rect, QPoint *points, int n) {
                        XYPictureDomain::CPicDrawFactory::DrawCurvePlain(&painter, XYPictureDomain::SHAPE_LINES, pen,
                                                                         rect, points, n);
                    });
}

template <typename Paint>
QImage picture(Paint paint, QImage::Format format = kFormat32)
{
    QImage image = bench::makeTarget(format);
    image.fill(Qt::white);
    paint(image);
    return image;
}

// The free curve and the plain algorithm paint one picture, and with width-1
// pens the reference paints it too.
bool samePicture(int penWidth)
{
    const QImage ours = picture([&](QImage &target) { drawObject(target, loadedFolvane(penWidth)); });
    if (ours != picture([&](QImage &target) { drawFolvanePerSegment(target, penWidth); }))
        return false;
    return penWidth != 1 || ours == picture(drawFolvaneReference);
}

// The timed object's first three frames on the image format have the
// pixels of the plain rendering of the same plot.
bool samePlainPicture(QImage::Format format)
{
    Folvane &object = loadedFolvane(1, format);
    const QImage plain = bench::plainFrame(object, format);
    for (int frame = 0; frame < 3; ++frame)
        if (bench::drawn(object, format) != plain)
            return false;
    return true;
}

void paintFolvane(benchmark::State &state, QImage::Format format, const char *name)
{
    static const bool same[2] = {samePlainPicture(kFormat32), samePlainPicture(kFormat16)};
    if (!same[format == kFormat32 ? 0 : 1]) {
        state.SkipWithError("the frame differs from the plain rendering's");
        return;
    }
    Folvane &object = loadedFolvane(1, format);
    bench::paintLoop(
        state, format, [&](QImage &target) { drawObject(target, object); }, name);
}

void BM_PaintFolvane(benchmark::State &state)
{
    paintFolvane(state, kFormat32, "folvane");
}

void BM_PaintFolvaneRgb16(benchmark::State &state)
{
    paintFolvane(state, kFormat16, "folvane_rgb16");
}

void BM_PaintFolvaneWide(benchmark::State &state)
{
    static const bool same = samePicture(2);
    if (!same) {
        state.SkipWithError("the width-2 curves paint another picture than the plain algorithm");
        return;
    }
    bench::paintLoop(
        state, kFormat32, [](QImage &target) { drawObject(target, loadedFolvane(2)); }, "folvane_wide");
}

void BM_PaintFolvaneReference(benchmark::State &state)
{
    static const bool same = samePicture(1);
    if (!same) {
        state.SkipWithError("the reference paints another picture");
        return;
    }
    bench::paintLoop(state, kFormat32, drawFolvaneReference, "folvane_reference");
}

// The timed object's frames, from the first (painted) to the third (the
// overlay replayed), have the pixels of a fresh object's first frame.
bool sameOverlayPicture(bench::OverlayWidths widths, QImage::Format format)
{
    const std::unique_ptr<Folvane> fresh = newOverlayFolvane(widths);
    const QImage painted = bench::drawn(*fresh, format);
    for (int frame = 0; frame < 3; ++frame)
        if (bench::drawn(overlayFolvane(widths, format), format) != painted)
            return false;
    return true;
}

void paintOverlay(benchmark::State &state, bench::OverlayWidths widths, QImage::Format format, const char *name)
{
    Folvane &object = overlayFolvane(widths, format);
    if (object.m_listGraph.size() != 500) {
        state.SkipWithError("the overlay did not take its 500 commands");
        return;
    }
    static std::map<std::pair<bench::OverlayWidths, QImage::Format>, bool> same;
    const auto known = same.try_emplace({widths, format}, false);
    if (known.second)
        known.first->second = sameOverlayPicture(widths, format);
    if (!known.first->second) {
        state.SkipWithError("the replayed overlay paints another picture than its commands");
        return;
    }
    bench::paintLoop(
        state, format, [&](QImage &target) { drawObject(target, object); }, name);
}

void BM_PaintFolvaneOverlay(benchmark::State &state)
{
    paintOverlay(state, bench::OverlayWidths::Varied, kFormat32, "folvane_overlay");
}

void BM_PaintFolvaneOverlayWidth1(benchmark::State &state)
{
    paintOverlay(state, bench::OverlayWidths::Default, kFormat32, "folvane_overlay_width1");
}

void BM_PaintFolvaneOverlayRgb16(benchmark::State &state)
{
    paintOverlay(state, bench::OverlayWidths::Varied, kFormat16, "folvane_overlay_rgb16");
}

void paintQCustomPlot(benchmark::State &state, int penWidth, QImage::Format format, const char *name)
{
    bench::CustomPlotScene scene(bench::sharedSeries(), penWidth);
    bench::paintLoop(
        state, format, [&](QImage &target) { scene.paint(target); }, name);
}

void BM_PaintQCustomPlot(benchmark::State &state)
{
    paintQCustomPlot(state, 1, kFormat32, "qcustomplot");
}

void BM_PaintQCustomPlotWide(benchmark::State &state)
{
    paintQCustomPlot(state, 2, kFormat32, "qcustomplot_wide");
}

void BM_PaintQCustomPlotRgb16(benchmark::State &state)
{
    paintQCustomPlot(state, 1, kFormat16, "qcustomplot_rgb16");
}

} // namespace

BENCHMARK(BM_PaintFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayWidth1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayRgb16)->Unit(benchmark::kMicrosecond);
