#pragma once
// The file-browser figure that is no time: heap held per listed entry.
#include <optional>

namespace bench {

// Heap bytes the browser's list of a 100,000-entry folder holds per entry;
// empty without the private storage.
std::optional<double> torbelBytesPerEntry();

} // namespace bench
