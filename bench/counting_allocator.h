#pragma once
// Live and peak heap bytes of the whole process, counted at malloc.
#include <cstddef>

namespace bench {
namespace heap {

std::size_t liveBytes();
std::size_t peakBytes();
// Starts a new peak at the current live bytes.
void resetPeak();

} // namespace heap
} // namespace bench
