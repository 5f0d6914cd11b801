#pragma once
// The free-curve object set up for the benchmarks.
#include <QImage>
#include <vector>

#include "bench_data.h"

namespace XYPictureDomain { class Folvane; }

namespace bench {

// Region, ranges, grid, marks and the eight curve pens of the given width.
void setUpPlot(XYPictureDomain::Folvane &object, int penWidth = 1);

// Hands each signal to the object's curve store (curves 1 to n).
void loadCurves(XYPictureDomain::Folvane &object, const std::vector<Series> &series);

// Appends `count` drawing commands through the script methods, a mix of
// every kind (and the colour and width commands between them), spread over
// the plot.
// The frame of the object's plot (no overlay) with each curve painted by the plain
// rendering, one line call per segment: what its Draw must paint.
QImage plainFrame(XYPictureDomain::Folvane &object);

void addOverlay(XYPictureDomain::Folvane &object, int count);

} // namespace bench
