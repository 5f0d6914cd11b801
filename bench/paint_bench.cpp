// One paint of the eight-curve plot: the free curve and QCustomPlot with
// width-1 and width-2 pens, and the free curve's picture drawn with one
// drawLines call per curve.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench_env.h"
#include "folvane.h"
#include "folvane_scene.h"
#include "curve_store.h"
#include "pic_draw_factory.h"
#include "plot_style.h"
#include "qcustomplot_scene.h"
#include "qovihost_standin.h"

namespace {

using XYPictureDomain::Folvane;

Folvane *newLoadedFolvane(int penWidth)
{
    auto *o = new Folvane(); // lives for the whole run
    bench::setUpPlot(*o, penWidth);
    bench::loadCurves(*o, bench::sharedSeries());
    return o;
}

Folvane &loadedFolvane(int penWidth)
{
    static Folvane *thin = newLoadedFolvane(1);
    static Folvane *wide = newLoadedFolvane(2);
    return penWidth == 1 ? *thin : *wide;
}

// The same loaded object with its curves switched off after loading: its Draw
// paints marks, grid and frame, and the curves are then drawn by the
// reference painters below with the pens they were loaded with.
Folvane *newPlotOnlyFolvane(int penWidth)
{
    Folvane *o = newLoadedFolvane(penWidth);
    for (auto &curve : o->m_curves)
        curve.m_bUse = 0;
    return o;
}

Folvane &plotOnlyFolvane(int penWidth)
{
    static Folvane *thin = newPlotOnlyFolvane(1);
    static Folvane *wide = newPlotOnlyFolvane(2);
    return penWidth == 1 ? *thin : *wide;
}

// The loaded object with 500 overlay commands of every kind on top.
Folvane *newOverlayFolvane()
{
    Folvane *o = newLoadedFolvane(1);
    bench::addOverlay(*o, 500);
    return o;
}

Folvane &overlayFolvane()
{
    static Folvane *object = newOverlayFolvane();
    return *object;
}

void drawFolvane(QImage &target, int penWidth)
{
    QPainter painter(&target);
    loadedFolvane(penWidth).Draw(&painter);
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
    drawFolvaneWith(target, penWidth, [](QPainter &painter, QPen pen, XYPictureDomain::GRID_RECT rect, QPoint *points,
                                         int n) {
        XYPictureDomain::CPicDrawFactory::DrawCurvePlain(&painter, XYPictureDomain::SHAPE_LINES, pen, rect, points, n);
    });
}

template <typename Paint>
QImage picture(Paint paint)
{
    QImage image = bench::makeTarget();
    image.fill(Qt::white);
    paint(image);
    return image;
}

// The free curve and the plain algorithm paint one picture, and with width-1
// pens the reference paints it too.
bool samePicture(int penWidth)
{
    const QImage ours = picture([&](QImage &target) { drawFolvane(target, penWidth); });
    if (ours != picture([&](QImage &target) { drawFolvanePerSegment(target, penWidth); }))
        return false;
    return penWidth != 1 || ours == picture(drawFolvaneReference);
}

// QOVI_BENCH_DUMP=DIR keeps the last picture of each benchmark as DIR/NAME.png.
void dumpPicture(const QImage &picture, const char *name)
{
    const QString dir = qEnvironmentVariable("QOVI_BENCH_DUMP");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
}

template <typename Paint>
void paintLoop(benchmark::State &state, const char *name, Paint paint)
{
    QImage target = bench::makeTarget();
    for (auto _ : state) {
        target.fill(Qt::white);
        paint(target);
        benchmark::ClobberMemory();
    }
    qovi::standin::clear_records();
    dumpPicture(target, name);
}

void BM_PaintFolvane(benchmark::State &state)
{
    paintLoop(state, "folvane", [](QImage &target) { drawFolvane(target, 1); });
}

void BM_PaintFolvaneWide(benchmark::State &state)
{
    static const bool same = samePicture(2);
    if (!same) {
        state.SkipWithError("the width-2 curves paint another picture than the plain algorithm");
        return;
    }
    paintLoop(state, "folvane_wide", [](QImage &target) { drawFolvane(target, 2); });
}

void BM_PaintFolvaneReference(benchmark::State &state)
{
    static const bool same = samePicture(1);
    if (!same) {
        state.SkipWithError("the reference paints another picture");
        return;
    }
    paintLoop(state, "folvane_reference", drawFolvaneReference);
}

void drawOverlayFolvane(QImage &target, Folvane &object)
{
    QPainter painter(&target);
    object.Draw(&painter);
}

// The timed object's frames, from the first (painted) to the third (the
// overlay replayed), have the pixels of a fresh object's first frame.
bool sameOverlayPicture()
{
    const std::unique_ptr<Folvane> fresh(newOverlayFolvane());
    const QImage painted = picture([&](QImage &target) { drawOverlayFolvane(target, *fresh); });
    for (int frame = 0; frame < 3; ++frame)
        if (picture([](QImage &target) { drawOverlayFolvane(target, overlayFolvane()); }) != painted)
            return false;
    return true;
}

void BM_PaintFolvaneOverlay(benchmark::State &state)
{
    if (overlayFolvane().m_listGraph.size() != 500) {
        state.SkipWithError("the overlay did not take its 500 commands");
        return;
    }
    static const bool same = sameOverlayPicture();
    if (!same) {
        state.SkipWithError("the replayed overlay paints another picture than its commands");
        return;
    }
    paintLoop(state, "folvane_overlay", [](QImage &target) { drawOverlayFolvane(target, overlayFolvane()); });
}

void BM_PaintQCustomPlot(benchmark::State &state)
{
    static bench::CustomPlotScene scene(bench::sharedSeries());
    paintLoop(state, "qcustomplot", [&](QImage &target) { scene.paint(target); });
}

void BM_PaintQCustomPlotWide(benchmark::State &state)
{
    static bench::CustomPlotScene scene(bench::sharedSeries(), 2);
    paintLoop(state, "qcustomplot_wide", [&](QImage &target) { scene.paint(target); });
}

} // namespace

BENCHMARK(BM_PaintFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlay)->Unit(benchmark::kMicrosecond);
