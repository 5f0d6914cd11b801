// Reading the 20480-row CSV file: the free curve's reader and a plain
// QTextStream line split.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <vector>

#include "bench_env.h"
#include "csv_file.h"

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

// Every field is converted, as a generic reader would.
bool readWithTextStream(const QString &path, std::vector<float> &x, std::vector<float> &y)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(',');
        if (fields.size() < 2)
            return false;
        double values[3] = {};
        for (int i = 0; i < fields.size() && i < 3; ++i)
            values[i] = fields[i].toDouble();
        x.push_back(float(values[0]));
        y.push_back(float(values[1]));
    }
    return true;
}

void BM_CsvQTextStream(benchmark::State &state)
{
    const QString &path = bench::csvPath();
    for (auto _ : state) {
        std::vector<float> x;
        std::vector<float> y;
        if (!readWithTextStream(path, x, y) || y.size() != size_t(bench::kPoints)) {
            state.SkipWithError("QTextStream did not read the file");
            break;
        }
        benchmark::DoNotOptimize(y.data());
    }
}

} // namespace

BENCHMARK(BM_CsvFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvQTextStream)->Unit(benchmark::kMicrosecond);
