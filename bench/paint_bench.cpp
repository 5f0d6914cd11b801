// One paint of the eight-curve plot: the free curve, QCustomPlot, and the
// free curve's plain one-line-per-segment path.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>

#include "bench_env.h"
#include "folvane.h"
#include "folvane_scene.h"
#include "pic_data_manger.h"
#include "pic_draw_factory.h"
#include "plot_style.h"
#include "qcustomplot_scene.h"
#include "qovihost_standin.h"

namespace {

using XYPictureDomain::Folvane;

Folvane *newLoadedFolvane()
{
    auto *o = new Folvane(); // lives for the whole run
    bench::setUpPlot(*o);
    bench::loadCurves(*o, bench::sharedSeries());
    return o;
}

Folvane &loadedFolvane()
{
    static Folvane *object = newLoadedFolvane();
    return *object;
}

// The same loaded object with its curves switched off after loading: its Draw
// paints marks, grid and frame, and the curves are then drawn the plain way.
Folvane &plotOnlyFolvane()
{
    static Folvane *object = [] {
        Folvane *o = newLoadedFolvane();
        for (auto &curve : o->m_curves)
            curve.m_bUse = 0;
        return o;
    }();
    return *object;
}

// The loaded object with 500 overlay commands of every kind on top.
Folvane &overlayFolvane()
{
    static Folvane *object = [] {
        Folvane *o = newLoadedFolvane();
        bench::addOverlay(*o, 500);
        return o;
    }();
    return *object;
}

void drawFolvane(QImage &target)
{
    QPainter painter(&target);
    loadedFolvane().Draw(&painter);
}

// Draw with one drawLines call per curve segment.
void drawFolvanePlain(QImage &target)
{
    Folvane &object = plotOnlyFolvane();
    QPainter painter(&target);
    object.Draw(&painter);
    const XYPictureDomain::GRID_RECT rect = object.GetRect();
    for (auto &[curve, store] : object.m_mapCurveData) {
        int n = 0;
        QPoint *points = store->GenerateDrawPoints(rect, n);
        XYPictureDomain::CPicDrawFactory::DrawCurvePlain(
            &painter, XYPictureDomain::CurveShape(object.m_nDrawMode[curve - 1]), object.m_curves[curve - 1].m_pen,
            rect, points, n);
    }
}

bool samePicture()
{
    QImage ours = bench::makeTarget();
    QImage plain = bench::makeTarget();
    ours.fill(Qt::white);
    plain.fill(Qt::white);
    drawFolvane(ours);
    drawFolvanePlain(plain);
    return ours == plain;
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
    paintLoop(state, "folvane", drawFolvane);
}

void BM_PaintFolvanePlain(benchmark::State &state)
{
    static const bool same = samePicture();
    if (!same) {
        state.SkipWithError("the plain path paints another picture");
        return;
    }
    paintLoop(state, "folvane_plain", drawFolvanePlain);
}

void BM_PaintFolvaneOverlay(benchmark::State &state)
{
    if (overlayFolvane().m_listGraph.size() != 500) {
        state.SkipWithError("the overlay did not take its 500 commands");
        return;
    }
    paintLoop(state, "folvane_overlay", [](QImage &target) {
        QPainter painter(&target);
        overlayFolvane().Draw(&painter);
    });
}

void BM_PaintQCustomPlot(benchmark::State &state)
{
    static bench::CustomPlotScene scene(bench::sharedSeries());
    paintLoop(state, "qcustomplot", [&](QImage &target) { scene.paint(target); });
}

} // namespace

BENCHMARK(BM_PaintFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvanePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlay)->Unit(benchmark::kMicrosecond);
