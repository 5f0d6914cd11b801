// Frames after a change users make between frames: the X range moved as a
// trend scrolls, against QCustomPlot moving its range, and one overlay
// command replaced, against the same frames with the overlay painted
// directly; and the frame that builds the overlay's replay against one that
// paints it directly.
#include "paint_change_bench.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <memory>
#include <utility>

#include "bench_env.h"
#include "object/folvane.h"
#include "folvane_scene.h"
#include "frame_loop.h"
#include "plot_style.h"
#include "qcustomplot_scene.h"

namespace {

using namespace bench;
using XYPictureDomain::Folvane;

// Windows of half the data's X range that move by 7 samples a frame, back
// to the start after the last that fits.
class Scroll {
public:
    std::pair<double, double> next()
    {
        constexpr double kWindow = (kXMax - kXMin) / 2;
        constexpr double kStep = 7;
        constexpr int kPositions = int((kXMax - kXMin - kWindow) / kStep) + 1;
        const double low = kXMin + kStep * (m_frame++ % kPositions);
        return {low, low + kWindow};
    }

private:
    int m_frame = 0;
};

void setXRange(Folvane &object, std::pair<double, double> range)
{
    runCommand(
        object, 10,
        {qovi::standin::ScriptArgs::number(range.first), qovi::standin::ScriptArgs::number(range.second)}); // SetXRange
}

// After a move, the frame is that of a fresh object shown the same range,
// and that of the plain rendering.
bool sameScrolledFrames(Folvane &object, QImage::Format format)
{
    Scroll scroll;
    for (int frame = 0; frame < 3; ++frame) {
        const std::pair<double, double> range = scroll.next();
        setXRange(object, range);
        const QImage moved = drawn(object, format);
        std::unique_ptr<Folvane> fresh = loadedObject(sharedSeries());
        setXRange(*fresh, range);
        if (moved != drawn(*fresh, format) || moved != plainFrame(object, format))
            return false;
    }
    return true;
}

void paintFolvaneScroll(benchmark::State &state, QImage::Format format)
{
    std::unique_ptr<Folvane> object = loadedObject(sharedSeries());
    if (!sameScrolledFrames(*object, format)) {
        state.SkipWithError("a frame after the range moved differs from a fresh object's or the plain rendering's");
        return;
    }
    Scroll scroll;
    paintLoop(state, format, [&](QImage &target) {
        setXRange(*object, scroll.next());
        QPainter painter(&target);
        object->Draw(&painter);
    });
}

void paintQCustomPlotScroll(benchmark::State &state, QImage::Format format)
{
    CustomPlotScene scene(sharedSeries());
    Scroll scroll;
    paintLoop(state, format, [&](QImage &target) {
        scene.setXRange(scroll.next());
        scene.paint(target);
    });
}

void BM_PaintFolvaneScroll(benchmark::State &state)
{
    paintFolvaneScroll(state, kFormat32);
}
void BM_PaintQCustomPlotScroll(benchmark::State &state)
{
    paintQCustomPlotScroll(state, kFormat32);
}
void BM_PaintFolvaneScrollRgb16(benchmark::State &state)
{
    paintFolvaneScroll(state, kFormat16);
}
void BM_PaintQCustomPlotScrollRgb16(benchmark::State &state)
{
    paintQCustomPlotScroll(state, kFormat16);
}

std::unique_ptr<Folvane> overlayObject()
{
    std::unique_ptr<Folvane> o = loadedObject(sharedSeries());
    addOverlay(*o, 500);
    return o;
}

// The last command's rectangle at one of two places, in turn.
class Marker {
public:
    void move(Folvane &object)
    {
        m_at ^= 1;
        replaceLastCommand(object, m_at ? 0.3 : 0.6, 0.4);
    }

private:
    int m_at = 0;
};

// The product keeps no switch that makes it paint its overlay directly.
// The frame that does is the first one after the whole overlay was given
// anew (cleared, its commands added again): the object then meets an
// overlay it has never painted, and its plot stays cached.
void giveOverlayAnew(Folvane &object, Marker &marker)
{
    runCommand(object, 31, {}); // ClearGraph
    addOverlay(object, 500);
    marker.move(object);
}

// The frames after a command is replaced, and after the overlay was given
// anew, are a fresh object's frame of the same commands.
bool sameChangedFrames()
{
    std::unique_ptr<Folvane> object = overlayObject();
    Marker marker, anew;
    for (int frame = 0; frame < 4; ++frame) {
        marker.move(*object);
        std::unique_ptr<Folvane> fresh = overlayObject();
        replaceLastCommand(*fresh, frame % 2 ? 0.6 : 0.3, 0.4);
        const QImage expected = drawn(*fresh);
        if (drawn(*object) != expected)
            return false;
        giveOverlayAnew(*object, anew);
        if (drawn(*object) != expected)
            return false;
        marker = anew;
    }
    return object->m_listGraph.size() == 500;
}

bool changedFramesChecked(benchmark::State &state)
{
    static const bool same = sameChangedFrames();
    if (!same)
        state.SkipWithError("a frame after a command was replaced differs from a fresh object's");
    return same;
}

// One command replaced before every frame.
void BM_PaintFolvaneOverlayChange(benchmark::State &state)
{
    if (!changedFramesChecked(state))
        return;
    std::unique_ptr<Folvane> object = overlayObject();
    Marker marker;
    paintLoop(state, kFormat32, [&](QImage &target) {
        marker.move(*object);
        QPainter painter(&target);
        object->Draw(&painter);
    });
}

// Frames timed after an untimed `prepare`, on an object painted twice first.
template <typename Prepare>
void preparedFrames(benchmark::State &state, Folvane &object, Prepare prepare)
{
    QImage target = makeTarget();
    const auto frame = [&] {
        target.fill(Qt::white);
        QPainter painter(&target);
        object.Draw(&painter);
    };
    frame();
    frame();
    for (auto _ : state) {
        state.PauseTiming();
        prepare(frame);
        state.ResumeTiming();
        frame();
        benchmark::ClobberMemory();
    }
    clearHostRecords();
}

// The same frames with the overlay painted directly: given anew before each.
void BM_PaintFolvaneOverlayChangeDirect(benchmark::State &state)
{
    if (!changedFramesChecked(state))
        return;
    std::unique_ptr<Folvane> object = overlayObject();
    Marker marker;
    preparedFrames(state, *object, [&](const auto &) { giveOverlayAnew(*object, marker); });
}

// The second frame of an overlay given anew: the frame that builds its
// replay. The first, painted directly, is not timed.
void BM_PaintFolvaneOverlayBuild(benchmark::State &state)
{
    if (!changedFramesChecked(state))
        return;
    std::unique_ptr<Folvane> object = overlayObject();
    Marker marker;
    preparedFrames(state, *object, [&](const auto &frame) {
        giveOverlayAnew(*object, marker);
        frame();
    });
}

} // namespace

namespace bench {

const std::vector<FigurePair> &paintChangeFigures()
{
    static const std::vector<FigurePair> figures = {
        {"paint_scroll", "BM_PaintFolvaneScroll", "BM_PaintQCustomPlotScroll"},
        {"paint_scroll_rgb16", "BM_PaintFolvaneScrollRgb16", "BM_PaintQCustomPlotScrollRgb16"},
        {"overlay_change", "BM_PaintFolvaneOverlayChange", "BM_PaintFolvaneOverlayChangeDirect"},
        {"overlay_build", "BM_PaintFolvaneOverlayBuild", "BM_PaintFolvaneOverlayChangeDirect"},
    };
    return figures;
}

} // namespace bench

BENCHMARK(BM_PaintFolvaneScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneScrollRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQCustomPlotScrollRgb16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayChangeDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFolvaneOverlayBuild)->Unit(benchmark::kMicrosecond);
