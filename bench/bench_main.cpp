// Runs the timing benchmarks and prints one ratio line (ours / theirs) per figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>

#include "bench_env.h"
#include "figure_reporter.h"
#include "paint_change_bench.h"
#include "paint_data_bench.h"
#include "qovihost_standin.h"
#ifdef QOVI_BENCH_FILE_BROWSER
#include "panel_storage.h"
#include "torbel_bench.h"
#endif

namespace {

// Each entry gives a printed label, then the benchmark that is the numerator and the one that is
// the denominator; the names must match the registered benchmark function names exactly, or the
// figure is reported as not measured.
constexpr bench::FigurePair kFigures[] = {
    {"paint", "BM_PaintFolvane", "BM_PaintQCustomPlot"},
    {"paint_wide", "BM_PaintFolvaneWide", "BM_PaintQCustomPlotWide"},
    {"paint_reference", "BM_PaintFolvane", "BM_PaintFolvaneReference"},
    {"csv", "BM_CsvFolvane", "BM_CsvMinimal"},
    {"csv_9g", "BM_CsvFolvane9g", "BM_CsvMinimal9g"},
    {"csv_17g", "BM_CsvFolvane17g", "BM_CsvMinimal17g"},
    {"csv_e", "BM_CsvFolvaneE", "BM_CsvMinimalE"},
    {"csv_split", "BM_CsvSplit", "BM_CsvMinimal"},
    {"csv_9g_split", "BM_CsvSplit9g", "BM_CsvMinimal9g"},
    {"csv_17g_split", "BM_CsvSplit17g", "BM_CsvMinimal17g"},
    {"csv_e_split", "BM_CsvSplitE", "BM_CsvMinimalE"},
    {"load8", "BM_Load8Folvane", "BM_CsvFolvane"},
    {"load8_columns", "BM_Load8ColumnsFolvane", "BM_Csv9ColumnsFolvane"},
    {"overlay", "BM_PaintFolvaneOverlay", "BM_PaintFolvane"},
    {"overlay_width1", "BM_PaintFolvaneOverlayWidth1", "BM_PaintFolvane"},
    {"paint_rgb16", "BM_PaintFolvaneRgb16", "BM_PaintQCustomPlotRgb16"},
    {"overlay_rgb16", "BM_PaintFolvaneOverlayRgb16", "BM_PaintFolvaneRgb16"},
#ifdef QOVI_BENCH_FILE_BROWSER
    {"listing", "BM_ListingTorbel", "BM_ListingQDir"},
    {"listing_floor", "BM_Listing100kTorbel", "BM_Listing100kFloor"},
    {"sort_time", "BM_Listing100kTorbelTime", "BM_Listing100kTorbel"},
    {"torbel_paint_scaling", "BM_TorbelPaint10000", "BM_TorbelPaint100"},
#endif
};

void printFigure(const bench::FigureReporter &reporter, const char *label, const char *oursName, const char *theirsName)
{
    const auto ours = reporter.medianTime(oursName);
    const auto theirs = reporter.medianTime(theirsName);
    // A ratio is printed only when both times exist and the denominator is positive, so a zero
    // time never divides.
    if (ours && theirs && *theirs > 0)
        std::printf("%s ratio=%.3f\n", label, *ours / *theirs);
    else
        std::fprintf(stderr, "%s: not measured (%s or %s missing)\n", label, oursName, theirsName);
}

// The fixed figures come first, then those of the paint-data and paint-change benchmarks, one line
// each.
void printFigures(const bench::FigureReporter &reporter)
{
    for (const bench::FigurePair &f : kFigures)
        printFigure(reporter, f.label, f.ours, f.theirs);
    for (const bench::FigurePair &f : bench::paintDataFigures())
        printFigure(reporter, f.label, f.ours, f.theirs);
    for (const bench::FigurePair &f : bench::paintChangeFigures())
        printFigure(reporter, f.label, f.ours, f.theirs);
}

} // namespace

int main(int argc, char **argv)
{
#ifdef QOVI_BENCH_FILE_BROWSER
    // The file browser's folders live in a private storage, entered while the
    // process has one thread.
    std::string storageError;
    // This runs before QApplication exists, while the process still has one thread; the flag is
    // stored for the file-browser benchmarks whether or not entering worked.
    bench::setPrivateStorage(qovi::standin::enter_private_storage(storageError));
    if (!bench::privateStorage())
        std::fprintf(stderr, "no private storage, file-browser figures not measured: %s\n", storageError.c_str());
#endif
#ifndef _WIN32
    // Set before QApplication is constructed, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Windows has its own platform, which Wine serves
#endif
    QApplication app(argc, argv);

    // The folder and its files are removed when dir is destroyed as main returns, so they outlive
    // every benchmark.
    QTemporaryDir dir;
    const QString csv = QDir(dir.path()).filePath("signals.csv");
    // Two Y columns are written, the default of writeCsv.
    if (!dir.isValid() || !bench::writeCsv(csv, bench::sharedSeries())) {
        std::fprintf(stderr, "cannot write the CSV file\n");
        return 1;
    }
    bench::setCsvPath(csv);
    qovi::standin::reset();
    // After the reset, the temporary folder is passed as the one allowed folder, the folder the
    // CSV curves read from.
    qovi::standin::set_allowed_folders({dir.path().toStdString()});

    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it recognises from argv; any argument left over ends the run
    // with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::FigureReporter reporter;
    reporter.SetOutputStream(&std::cerr); // the table goes to stderr, the figures to stdout
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The reporter keeps the medians it gathered, so they can still be read after the library has
    // shut down.
    printFigures(reporter);
#ifdef QOVI_BENCH_FILE_BROWSER
    if (const auto bytes = bench::torbelBytesPerEntry())
        std::printf("bytes_per_entry=%.0f\n", *bytes);
    else
        std::fprintf(stderr, "bytes_per_entry: not measured\n");
#endif
    return 0;
}
