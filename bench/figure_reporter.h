#pragma once
// Console reporter that also keeps the median time per iteration of each benchmark.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace bench {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    FigureReporter() : ConsoleReporter(OO_None) {} // plain text: the table goes to a log file
    void ReportRuns(const std::vector<Run> &runs) override;

    // Median real time per iteration in ns; empty when the benchmark did not run or failed.
    std::optional<double> medianTime(const std::string &name) const;

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_single; // used when there is no aggregate
};

} // namespace bench
