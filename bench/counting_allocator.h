#pragma once
// Peak heap bytes of the whole process, counted at malloc.
#include <cstddef>

namespace bench {
namespace heap {

// Where the C library's functions cannot be replaced for the whole process
// (Windows), makes the modules loaded so far count their blocks; elsewhere
// every block counts from the start.
void watchLoadedModules();
// Starts a new peak at the bytes live now.
void resetPeak();
// The most bytes live since the last resetPeak, above those live then.
std::size_t peakAboveReset();

} // namespace heap
} // namespace bench
