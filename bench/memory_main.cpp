// Peak extra heap, counted at malloc: of eight full curves, loading them
// into an empty, already painted free-curve object and painting it once;
// and of 500 overlay commands added to that object, over three frames.
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <memory>

#include "bench_data.h"
#include "counting_allocator.h"
#include "object/folvane.h"
#include "folvane_scene.h"
#include "plot_style.h"
#include "qovihost_standin.h"

namespace {

void paint(XYPictureDomain::Folvane &object, QImage &target)
{
    target.fill(Qt::white);
    QPainter painter(&target);
    object.Draw(&painter);
}

// Peak heap above what was live before `step`, in MiB.
template <typename Step>
double peakMiB(Step step)
{
    bench::heap::resetPeak();
    step();
    return double(bench::heap::peakAboveReset()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
#ifndef _WIN32
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Windows has its own platform, which Wine serves
#endif
    QGuiApplication app(argc, argv);
    qovi::standin::reset();

    const std::vector<bench::Series> series = bench::makeSignals();
    QImage target = bench::makeTarget();
    auto object = std::make_unique<XYPictureDomain::Folvane>();
    bench::setUpPlot(*object);
    paint(*object, target); // fonts and painter caches settle on the empty object
    qovi::standin::clear_records();
    bench::heap::watchLoadedModules();

    const double curves = peakMiB([&] {
        bench::loadCurves(*object, series);
        paint(*object, target);
    });
    std::printf("memory MiB=%.2f\n", curves);

    const double overlay = peakMiB([&] {
        bench::addOverlay(*object, 500);
        for (int frame = 0; frame < 3; ++frame)
            paint(*object, target);
    });
    if (object->m_listGraph.size() == 500)
        std::printf("memory_overlay MiB=%.2f\n", overlay);
    else
        std::fprintf(stderr, "memory_overlay: not measured (the overlay did not take its 500 commands)\n");
    return 0;
}
