// Paints the users meet beside the cached frame of `paint`: a frame after
// every curve got new data, small plots, and a region far wider than what
// the painter shows. Each is timed beside its baseline in this process.
#include "paint_data_bench.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <memory>
#include <vector>

#include "bench_env.h"
#include "object/folvane.h"
#include "folvane_scene.h"
#include "frame_loop.h"
#include "plot_style.h"
#include "qcustomplot_scene.h"

namespace {

using namespace bench;
using XYPictureDomain::Folvane;

// The same signals with every Y series turned by 97 samples: new values
// for every point, the same X.
std::vector<Series> shifted(std::vector<Series> series)
{
    for (Series &s : series) {
        std::vector<float> y(s.y.size());
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = s.y[(i + 97) % y.size()];
        s.y = std::move(y);
    }
    return series;
}

// Two data sets that take turns, so that every frame gets data it has not shown.
struct Alternating {
    std::vector<Series> sets[2];
    int next = 0;
    const std::vector<Series> &take()
    {
        next ^= 1;
        return sets[next];
    }
};

// Frames that each get the next data set, then Draw.
void newDataLoop(benchmark::State &state, QImage::Format format, Folvane &object, Alternating &sets)
{
    paintLoop(state, format, [&](QImage &target) {
        loadCurves(object, sets.take());
        QPainter painter(&target);
        object.Draw(&painter);
    });
}

const Alternating &newDataSets()
{
    static const Alternating sets{{sharedSeries(), shifted(sharedSeries())}};
    return sets;
}

void paintFolvaneNewData(benchmark::State &state, QImage::Format format)
{
    Alternating sets = newDataSets();
    std::unique_ptr<Folvane> object = loadedObject(sets.sets[0]);
    // The frame after new data is the frame of an object loaded with it,
    // and that of the plain rendering.
    loadCurves(*object, sets.sets[1]);
    const QImage frame = drawn(*object, format);
    if (frame != drawn(*loadedObject(sets.sets[1]), format) || frame != plainFrame(*object, format)) {
        state.SkipWithError("a frame after new data differs from a fresh object's or the plain rendering's");
        return;
    }
    newDataLoop(state, format, *object, sets);
}

void BM_PaintFolvaneNewData(benchmark::State &state)
{
    paintFolvaneNewData(state, kFormat32);
}
void BM_PaintFolvaneNewDataRgb16(benchmark::State &state)
{
    paintFolvaneNewData(state, kFormat16);
}

// The loaded object with the bench's 500 overlay commands on top.
std::unique_ptr<Folvane> overlayObject(const std::vector<Series> &series)
{
    std::unique_ptr<Folvane> o = loadedObject(series);
    addOverlay(*o, 500);
    return o;
}

// The new-data frame with the overlay on top, beside the same frame without
// it: new curve data every frame on both sides. The overlay does not depend
// on the curve data, so its replay stays in use; the frames that build and
// first use it must have a fresh object's pixels of the same data.
void paintFolvaneOverlayNewData(benchmark::State &state, QImage::Format format)
{
    Alternating sets = newDataSets();
    std::unique_ptr<Folvane> object = overlayObject(sets.sets[0]);
    if (object->m_listGraph.size() != 500) {
        state.SkipWithError("the overlay did not take its 500 commands");
        return;
    }
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<Series> &data = sets.take();
        loadCurves(*object, data);
        if (drawn(*object, format) != drawn(*overlayObject(data), format)) {
            state.SkipWithError("a frame with the overlay after new data differs from a fresh object's");
            return;
        }
    }
    newDataLoop(state, format, *object, sets);
}

void BM_PaintFolvaneOverlayNewData(benchmark::State &state)
{
    paintFolvaneOverlayNewData(state, kFormat32);
}
void BM_PaintFolvaneOverlayNewDataRgb16(benchmark::State &state)
{
    paintFolvaneOverlayNewData(state, kFormat16);
}

struct WideSets {
    std::vector<QVector<double>> x[2], y[2];
};

void paintQCustomPlotNewData(benchmark::State &state, QImage::Format format)
{
    Alternating sets = newDataSets();
    WideSets wide;
    for (int t = 0; t < 2; ++t)
        for (const Series &s : sets.sets[t]) {
            wide.x[t].emplace_back(s.x.begin(), s.x.end());
            wide.y[t].emplace_back(s.y.begin(), s.y.end());
        }
    CustomPlotScene scene(sets.sets[0]);
    int next = 0;
    paintLoop(state, format, [&](QImage &target) {
        next ^= 1;
        scene.setData(wide.x[next], wide.y[next]);
        scene.paint(target);
    });
}

void BM_PaintQCustomPlotNewData(benchmark::State &state)
{
    paintQCustomPlotNewData(state, kFormat32);
}
void BM_PaintQCustomPlotNewDataRgb16(benchmark::State &state)
{
    paintQCustomPlotNewData(state, kFormat16);
}

// The `paint` frame of a plot of `curves` curves of `points` points.
void paintFolvaneOf(benchmark::State &state, int curves, int points, QImage::Format format = kFormat32)
{
    std::unique_ptr<Folvane> object = loadedObject(spreadSignals(curves, points));
    if (drawn(*object, format) != plainFrame(*object, format)) {
        state.SkipWithError("the frame differs from the plain rendering's");
        return;
    }
    paintLoop(state, format, [&](QImage &target) {
        QPainter painter(&target);
        object->Draw(&painter);
    });
}

void paintQCustomPlotOf(benchmark::State &state, int curves, int points, QImage::Format format = kFormat32)
{
    CustomPlotScene scene(spreadSignals(curves, points));
    paintLoop(state, format, [&](QImage &target) { scene.paint(target); });
}

void BM_PaintFolvaneSmall(benchmark::State &state)
{
    paintFolvaneOf(state, kCurves, 1000);
}
void BM_PaintQCustomPlotSmall(benchmark::State &state)
{
    paintQCustomPlotOf(state, kCurves, 1000);
}
void BM_PaintFolvaneSmallRgb16(benchmark::State &state)
{
    paintFolvaneOf(state, kCurves, 1000, kFormat16);
}
void BM_PaintQCustomPlotSmallRgb16(benchmark::State &state)
{
    paintQCustomPlotOf(state, kCurves, 1000, kFormat16);
}
void BM_PaintFolvaneOneCurve(benchmark::State &state)
{
    paintFolvaneOf(state, 1, kPoints);
}
void BM_PaintQCustomPlotOneCurve(benchmark::State &state)
{
    paintQCustomPlotOf(state, 1, kPoints);
}

// The `paint` plot on a region 2,000,000 pixels wide, painted into the
// 800 x 480 image, against the same plot on a region of the image's size.
void paintFolvaneOnRegion(benchmark::State &state, int regionWidth)
{
    std::unique_ptr<Folvane> object = loadedObject(sharedSeries());
    object->set_region(0, 0, regionWidth - 1, kImageHeight - 1);
    paintLoop(state, kFormat32, [&](QImage &target) {
        QPainter painter(&target);
        object->Draw(&painter);
    });
}

void BM_PaintFolvaneHugeRegion(benchmark::State &state)
{
    paintFolvaneOnRegion(state, 2000000);
}
void BM_PaintFolvaneImageRegion(benchmark::State &state)
{
    paintFolvaneOnRegion(state, kImageWidth);
}

} // namespace

namespace bench {

const std::vector<FigurePair> &paintDataFigures()
{
    static const std::vector<FigurePair> figures = {
        {"paint_new_data", "BM_PaintFolvaneNewData", "BM_PaintQCustomPlotNewData"},
        {"overlay_new_data", "BM_PaintFolvaneOverlayNewData", "BM_PaintFolvaneNewData"},
        {"paint_small_1000", "BM_PaintFolvaneSmall", "BM_PaintQCustomPlotSmall"},
        {"paint_small_20480x1", "BM_PaintFolvaneOneCurve", "BM_PaintQCustomPlotOneCurve"},
        {"paint_huge_region", "BM_PaintFolvaneHugeRegion", "BM_PaintFolvaneImageRegion"},
        {"paint_new_data_rgb16", "BM_PaintFolvaneNewDataRgb16", "BM_PaintQCustomPlotNewDataRgb16"},
        {"overlay_new_data_rgb16", "BM_PaintFolvaneOverlayNewDataRgb16", "BM_PaintFolvaneNewDataRgb16"},
        {"paint_small_1000_rgb16", "BM_PaintFolvaneSmallRgb16", "BM_PaintQCustomPlotSmallRgb16"},
    };
    return figures;
}

} // namespace bench

BENCHMARK(BM_PaintFolvaneNewData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotNewData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayNewData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOneCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotOneCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneHugeRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneImageRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneNewDataRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotNewDataRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayNewDataRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneSmallRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotSmallRgb16)->Unit(benchmark::kMicrosecond);
