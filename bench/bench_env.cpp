// Shared benchmark inputs.
#include "bench_env.h"

namespace bench {
namespace {
QString g_csvPath;
bool g_privateStorage = false;
}

const std::vector<Series> &sharedSeries()
{
    // Built on the first call with the default 8 curves of 20480 points; every caller then shares
    // this one vector.
    static const std::vector<Series> all = makeSignals();
    return all;
}

const QString &csvPath()
{
    // Empty until main calls setCsvPath.
    return g_csvPath;
}

void setCsvPath(const QString &path)
{
    g_csvPath = path;
}

bool privateStorage()
{
    return g_privateStorage;
}

void setPrivateStorage(bool entered)
{
    g_privateStorage = entered;
}

} // namespace bench
