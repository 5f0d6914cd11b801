// Reading the 20480-row CSV file: the free curve's reader and a minimal
// reader that only parses the two fields it needs, on the bench's file and
// on files of 9 and 17 significant digits and of exponents; that reader with
// the host's split of each line added, the part of the reading no change of
// ours removes; loading eight curves from one file, on one column or on eight.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "bench_env.h"
#include "csv/csv_file.h"
#include "object/folvane.h"
#include "folvane_scene.h"
#include "qovi_tools.h"
#include "qovihost_standin.h"

namespace {

// One CCsvFile read of X and the first Y column of the file.
void csvReadLoop(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        XYPictureDomain::CCsvFile reader(1, 2, 1, 0, 0);
        if (path.isEmpty() || reader.ReadFromFile(path) != 0 || reader.GetYValue().size() != size_t(bench::kPoints)) {
            state.SkipWithError("CCsvFile did not read the file");
            break;
        }
        benchmark::DoNotOptimize(reader.GetYValue().data());
    }
}

void BM_CsvFolvane(benchmark::State &state)
{
    csvReadLoop(state, bench::csvPath());
}

// The floor: the file's bytes, then the first two fields of each line
// parsed where they lie with std::from_chars, and no check beyond that.
// With `split`, each line is also split by the host's SplitCsvStr as the free
// curve calls it: that time over the floor's is the least the free curve's
// reading can take while each line goes through the host's split.
bool readMinimal(const QString &path, std::vector<float> &x, std::vector<float> &y, bool split = false)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    std::string line;
    std::vector<std::string> fields;
    while (p < end) {
        if (split) {
            const void *newline = std::memchr(p, '\n', size_t(end - p));
            line.assign(p, newline ? static_cast<const char *>(newline) : end);
            fields.clear();
            SplitCsvStr(line, fields, ',');
            benchmark::DoNotOptimize(fields.data());
        }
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

void readLoop(benchmark::State &state, const QString &path, bool split)
{
    for (auto _ : state) {
        std::vector<float> x;
        std::vector<float> y;
        if (!readMinimal(path, x, y, split) || y.size() != size_t(bench::kPoints)) {
            state.SkipWithError("the minimal reader did not read the file");
            break;
        }
        benchmark::DoNotOptimize(y.data());
    }
}

void minimalReadLoop(benchmark::State &state, const QString &path)
{
    readLoop(state, path, false);
}

void splitReadLoop(benchmark::State &state, const QString &path)
{
    readLoop(state, path, true);
}

void BM_CsvMinimal(benchmark::State &state)
{
    minimalReadLoop(state, bench::csvPath());
}

void BM_CsvSplit(benchmark::State &state)
{
    splitReadLoop(state, bench::csvPath());
}

// The first signal written with `format`, beside the shared file.
QString formattedPath(const char *name, const char *format)
{
    const QString file = QFileInfo(bench::csvPath()).dir().filePath(QString::fromLatin1(name) + ".csv");
    return bench::writeCsvFormatted(file, bench::sharedSeries()[0], format) ? file : QString();
}

struct FormattedFile {
    QString path;
    bool sameValues = false; // the free curve reads the values the floor reads
};

FormattedFile checkedFile(const char *name, const char *format)
{
    FormattedFile file{formattedPath(name, format)};
    XYPictureDomain::CCsvFile reader(1, 2, 1, 0, 0);
    std::vector<float> x, y;
    file.sameValues = !file.path.isEmpty() && reader.ReadFromFile(file.path) == 0 && readMinimal(file.path, x, y) &&
                      y.size() == size_t(bench::kPoints) && reader.GetYValue() == y && reader.GetXValue() == x;
    return file;
}

const FormattedFile &formattedFile(int kind)
{
    static const FormattedFile files[] = {checkedFile("digits9", "%.9g"), checkedFile("digits17", "%.17g"),
                                          checkedFile("exponents", "%.6e")};
    return files[kind];
}

template <void (*Loop)(benchmark::State &, const QString &)>
void formattedLoop(benchmark::State &state, int kind)
{
    const FormattedFile &file = formattedFile(kind);
    if (!file.sameValues) {
        state.SkipWithError("the free curve reads other values from the file than from_chars");
        return;
    }
    Loop(state, file.path);
}

void BM_CsvFolvane9g(benchmark::State &state)
{
    formattedLoop<csvReadLoop>(state, 0);
}
void BM_CsvMinimal9g(benchmark::State &state)
{
    formattedLoop<minimalReadLoop>(state, 0);
}
void BM_CsvFolvane17g(benchmark::State &state)
{
    formattedLoop<csvReadLoop>(state, 1);
}
void BM_CsvMinimal17g(benchmark::State &state)
{
    formattedLoop<minimalReadLoop>(state, 1);
}
void BM_CsvFolvaneE(benchmark::State &state)
{
    formattedLoop<csvReadLoop>(state, 2);
}
void BM_CsvMinimalE(benchmark::State &state)
{
    formattedLoop<minimalReadLoop>(state, 2);
}
void BM_CsvSplit9g(benchmark::State &state)
{
    formattedLoop<splitReadLoop>(state, 0);
}
void BM_CsvSplit17g(benchmark::State &state)
{
    formattedLoop<splitReadLoop>(state, 1);
}
void BM_CsvSplitE(benchmark::State &state)
{
    formattedLoop<splitReadLoop>(state, 2);
}

// Rows "x,y1,...,y8" of the shared signals, beside the shared file (in the
// folder the host lets the curves read).
const QString &nineColumnPath()
{
    static const QString path = [] {
        const QString file = QFileInfo(bench::csvPath()).dir().filePath("columns.csv");
        return bench::writeCsv(file, bench::sharedSeries(), bench::kCurves) ? file : QString();
    }();
    return path;
}

// Eight curves that read one file, curve k its Y column yColumn(k), loaded
// by the host's initialise code.
template <typename YColumn>
std::unique_ptr<XYPictureDomain::Folvane> csvCurves(const QString &path, YColumn yColumn)
{
    auto object = std::make_unique<XYPictureDomain::Folvane>();
    bench::setUpPlot(*object);
    for (int k = 0; k < XYPictureDomain::kCurveCount; ++k) {
        XYPictureDomain::_CURVE_PROP &curve = object->m_curves[k];
        curve.m_nSourceType = 1; // CSV
        curve.m_csvTable.m_nCsvSource = 0; // the file
        curve.m_csvFile.m_strFilePath = path.toStdString();
        curve.m_csvFile.m_strStartLine = "1";
        curve.m_csvFile.m_strXColumn = "1";
        curve.m_csvFile.m_strYColumn = std::to_string(yColumn(k));
    }
    return object;
}

// Each iteration is a new load: the file is read and parsed again.
void initialiseLoop(benchmark::State &state, XYPictureDomain::Folvane &object)
{
    for (auto _ : state) {
        if (object.RunAndDrawObj(-2, 0, 0) != 1 || object.m_mapCurveData.size() != 8) {
            state.SkipWithError("the eight curves did not load");
            break;
        }
        benchmark::ClobberMemory();
    }
    qovi::standin::clear_records();
}

void BM_Load8Folvane(benchmark::State &state)
{
    static const auto object = csvCurves(bench::csvPath(), [](int) { return 2; });
    initialiseLoop(state, *object);
}

void BM_Load8ColumnsFolvane(benchmark::State &state)
{
    static const auto object = csvCurves(nineColumnPath(), [](int k) { return k + 2; });
    initialiseLoop(state, *object);
}

void BM_Csv9ColumnsFolvane(benchmark::State &state)
{
    csvReadLoop(state, nineColumnPath());
}

} // namespace

BENCHMARK(BM_Load8Folvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvMinimal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load8ColumnsFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Csv9ColumnsFolvane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvFolvane9g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvMinimal9g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvFolvane17g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvMinimal17g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvFolvaneE)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvMinimalE)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvSplit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvSplit9g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvSplit17g)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CsvSplitE)->Unit(benchmark::kMicrosecond);
