#pragma once
// The figures of the new-data, small-plot and huge-region paints.
#include <vector>

namespace bench {

// A figure's label and the benchmarks of its ratio (ours / theirs).
struct FigurePair {
    const char *label;
    const char *ours;
    const char *theirs;
};

const std::vector<FigurePair> &paintDataFigures();

} // namespace bench
