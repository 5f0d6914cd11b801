#pragma once
// The timed loop of the paint benchmarks and the frames their pixel gates compare.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <vector>

#include "bench_data.h"
#include "plot_style.h"

namespace XYPictureDomain {
class Folvane;
}

namespace bench {

// QOVI_BENCH_DUMP=DIR keeps the picture as DIR/NAME.png.
void dumpPicture(const QImage &picture, const char *name);
// Forgets the host calls the frames recorded.
void clearHostRecords();

// Frames of `paint` into one image of the format, cleared to white before
// each. The first two are not timed: they paint and build what the frames
// after them reuse, as a panel's first frames do.
template <typename Paint>
void paintLoop(benchmark::State &state, QImage::Format format, Paint paint, const char *dumpName = nullptr)
{
    QImage target = makeTarget(format);
    for (int frame = 0; frame < 2; ++frame) {
        target.fill(Qt::white);
        paint(target);
    }
    for (auto _ : state) {
        target.fill(Qt::white);
        paint(target);
        benchmark::ClobberMemory();
    }
    clearHostRecords();
    if (dumpName)
        dumpPicture(target, dumpName);
}

// The benchmarks' plot with these curves.
std::unique_ptr<XYPictureDomain::Folvane> loadedObject(const std::vector<Series> &series, int penWidth = 1);
// One Draw of the object into a white image of the format.
QImage drawn(XYPictureDomain::Folvane &object, QImage::Format format = kFormat32);

} // namespace bench
