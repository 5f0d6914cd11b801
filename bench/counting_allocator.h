#pragma once
// Live and peak heap bytes seen by the replaced global operator new/delete.
#include <cstddef>

namespace bench {
namespace heap {

std::size_t liveBytes();
std::size_t peakBytes();
// Starts a new peak at the current live bytes.
void resetPeak();

} // namespace heap
} // namespace bench
