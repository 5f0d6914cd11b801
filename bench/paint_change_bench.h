#pragma once
// The figures of the frames after a change: scrolling, an overlay command replaced.
#include <vector>

#include "paint_data_bench.h"

namespace bench {

const std::vector<FigurePair> &paintChangeFigures();

} // namespace bench
