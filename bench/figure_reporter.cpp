// Collects per-benchmark medians while printing the usual table.
#include "figure_reporter.h"

namespace bench {

void FigureReporter::ReportRuns(const std::vector<Run> &runs)
{
    // The base class still prints the table before the times are kept.
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Failed runs leave no entry, so medianTime returns empty for them.
        if (run.error_occurred)
            continue;
        const std::string &name = run.run_name.function_name;
        // Times are per iteration in the run's reported unit; with repetitions, each plain run
        // overwrites the one before.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_median[name] = run.GetAdjustedRealTime();
        else if (run.run_type == Run::RT_Iteration)
            m_single[name] = run.GetAdjustedRealTime();
    }
}

std::optional<double> FigureReporter::medianTime(const std::string &name) const
{
    // A median aggregate wins over a single run of the same name.
    if (auto it = m_median.find(name); it != m_median.end())
        return it->second;
    if (auto it = m_single.find(name); it != m_single.end())
        return it->second;
    return std::nullopt;
}

} // namespace bench
