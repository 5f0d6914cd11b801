// Peak extra heap of eight full curves: loading them into an empty, already
// painted free-curve object and painting it once.
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <memory>

#include "bench_data.h"
#include "counting_allocator.h"
#include "folvane.h"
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qovi::standin::reset();

    const std::vector<bench::Series> series = bench::makeSignals();
    QImage target = bench::makeTarget();
    auto object = std::make_unique<XYPictureDomain::Folvane>();
    bench::setUpPlot(*object);
    paint(*object, target); // fonts and painter caches settle on the empty object
    qovi::standin::clear_records();

    const std::size_t before = bench::heap::liveBytes();
    bench::heap::resetPeak();
    bench::loadCurves(*object, series);
    paint(*object, target);
    const std::size_t extra = bench::heap::peakBytes() - before;

    std::printf("memory MiB=%.2f\n", double(extra) / (1024.0 * 1024.0));
    return 0;
}
