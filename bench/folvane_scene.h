#pragma once
// The free-curve object set up for the benchmarks.
#include <QImage>
#include <vector>

#include "bench_data.h"
#include "plot_style.h"
#include "script_args.h"

namespace XYPictureDomain {
class Folvane;
}

namespace bench {

// Region, ranges, grid, marks and the eight curve pens of the given width.
void setUpPlot(XYPictureDomain::Folvane &object, int penWidth = 1);

// Hands each signal to the object's curve store (curves 1 to n).
void loadCurves(XYPictureDomain::Folvane &object, const std::vector<Series> &series);

// The frame of the object's plot (no overlay) with each curve painted by the plain
// rendering, one line call per segment: what its Draw must paint.
QImage plainFrame(XYPictureDomain::Folvane &object, QImage::Format format = kFormat32);

// Whether the overlay sets its pen widths between the commands or leaves the default width 1.
enum class OverlayWidths { Varied, Default };

// Appends `count` drawing commands through the script methods, a mix of
// every kind (and the colour and, when varied, width commands between
// them), spread over the plot.
void addOverlay(XYPictureDomain::Folvane &object, int count, OverlayWidths widths = OverlayWidths::Varied);

// Runs one script method of the object.
void runCommand(XYPictureDomain::Folvane &object, int method, std::vector<qovi::standin::ScriptArgs::Arg> args);

// Undoes the last command and appends a rectangle at (u, v), in 0..1 of the
// plot: one command replaced, as a script moves a marker.
void replaceLastCommand(XYPictureDomain::Folvane &object, double u, double v);

} // namespace bench
