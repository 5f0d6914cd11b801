// Shared benchmark inputs.
#include "bench_env.h"

namespace bench {
namespace {
QString g_csvPath;
}

const std::vector<Series> &sharedSeries()
{
    static const std::vector<Series> all = makeSignals();
    return all;
}

const QString &csvPath()
{
    return g_csvPath;
}

void setCsvPath(const QString &path)
{
    g_csvPath = path;
}

} // namespace bench
