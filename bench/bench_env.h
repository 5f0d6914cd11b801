#pragma once
// Process-wide inputs the benchmarks share, prepared once by main.
#include <QString>
#include <vector>

#include "bench_data.h"

namespace bench {

const std::vector<Series> &sharedSeries();
// The generated CSV file (set by main before the benchmarks run).
const QString &csvPath();
void setCsvPath(const QString &path);
// Whether main entered the private storage the file-browser benchmarks use.
bool privateStorage();
void setPrivateStorage(bool entered);

} // namespace bench
