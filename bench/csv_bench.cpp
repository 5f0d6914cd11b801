// Reading the 20480-row CSV file: the free curve's reader and a minimal
// reader that only parses the two fields it needs.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <charconv>
#include <cstring>
#include <vector>

#include "bench_env.h"
#include "csv_file.h"
#include "folvane.h"
#include "folvane_scene.h"
#include "qovihost_standin.h"

namespace {

void BM_CsvFolvane(benchmark::State &state)
{
    const QString &path = bench::csvPath();
    for (auto _ : state) {
        XYPictureDomain::CCsvFile reader(1, 2, 1, 0, 0);
        if (reader.ReadFromFile(path) != 0 || reader.GetYValue().size() != size_t(bench::kPoints)) {
            state.SkipWithError("CCsvFile did not read the file");
            break;
        }
        benchmark::DoNotOptimize(reader.GetYValue().data());
    }
}

// The floor: the file's bytes, then the first two fields of each line
// parsed where they lie with std::from_chars, and no check beyond that.
bool readMinimal(const QString &path, std::vector<float> &x, std::vector<float> &y)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p < end) {
        double a = 0;
        double b = 0;
        const auto first = std::from_chars(p, end, a);
        if (first.ptr >= end || *first.ptr != ',')
            return false;
        const auto second = std::from_chars(first.ptr + 1, end, b);
        x.push_back(float(a));
        y.push_back(float(b));
        const void *newline = std::memchr(second.ptr, '\n', size_t(end - second.ptr));
        p = newline ? static_cast<const char *>(newline) + 1 : end;
    }
    return true;
}

void BM_CsvMinimal(benchmark::State &state)
{
    const QString &path = bench::csvPath();
    for (auto _ : state) {
        std::vector<float> x;
        std::vector<float> y;
        if (!readMinimal(path, x, y) || y.size() != size_t(bench::kPoints)) {
            state.SkipWithError("the minimal reader did not read the file");
            break;
        }
        benchmark::DoNotOptimize(y.data());
    }
}

// Eight curves that read the same file, loaded by the host's initialise code.
XYPictureDomain::Folvane &eightCsvCurves()
{
    static XYPictureDomain::Folvane *object = [] {
        auto *o = new XYPictureDomain::Folvane(); // lives for the whole run
        bench::setUpPlot(*o);
        for (auto &curve : o->m_curves) {
            curve.m_nSourceType = 1; // CSV
            curve.m_csvTable.m_nCsvSource = 0; // the file
            curve.m_csvFile.m_strFilePath = bench::csvPath().toStdString();
            curve.m_csvFile.m_strStartLine = "1";
            curve.m_csvFile.m_strXColumn = "1";
            curve.m_csvFile.m_strYColumn = "2";
        }
        return o;
    }();
    return *object;
}

void BM_Load8Folvane(benchmark::State &state)
{
    XYPictureDomain::Folvane &object = eightCsvCurves();
    for (auto _ : state) {
        if (object.RunAndDrawObj(-2, 0, 0) != 1 || object.m_mapCurveData.size() != 8) {
            state.SkipWithError("the eight curves did not load");
            break;
        }
        benchmark::ClobberMemory();
    }
    qovi::standin::clear_records();
}

} // namespace

BENCHMARK(BM_Load8Folvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvMinimal)->Unit(benchmark::kMicrosecond);
