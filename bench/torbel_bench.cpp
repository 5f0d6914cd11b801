// File-browser figures: the listing against Qt's own listing with the same
// flags, and one list-view paint of a large folder against a small one (only
// the visible rows are painted). The folders live in the private storage that
// main entered; without it the benchmarks skip.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench_env.h"
#include "torbel.h"

namespace {

QString folderOf(int entries)
{
    return QStringLiteral("/storage/user_dir/bench%1").arg(entries);
}

// Made once per size: `entries` empty files with distinct names.
bool prepareFolder(int entries)
{
    const QString folder = folderOf(entries);
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < entries; ++i) {
        QFile file(QStringLiteral("%1/file_%2.csv").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

std::unique_ptr<Torbel> browserAt(int entries)
{
    auto o = std::make_unique<Torbel>();
    o->m_strCurPath = folderOf(entries);
    o->m_bAtRoot = 0;
    o->m_bSortName = 1;
    o->m_nTitleHeight = 40;
    o->m_nRowHeight = 40;
    o->m_nNameWidth = 300;
    o->m_nDateWidth = 200;
    o->m_nSizeWidth = 120;
    o->m_nIconSize = 70;
    o->set_region(0, 0, 799, 479);
    return o;
}

void BM_ListingTorbel(benchmark::State &state)
{
    if (!bench::privateStorage() || !prepareFolder(10000))
        return state.SkipWithError("no private storage");
    const auto o = browserAt(10000);
    for (auto _ : state) {
        o->m_bReload = 1;
        o->FileStorage();
        benchmark::DoNotOptimize(o->m_listShow.size());
    }
}

void BM_ListingQDir(benchmark::State &state)
{
    if (!bench::privateStorage() || !prepareFolder(10000))
        return state.SkipWithError("no private storage");
    for (auto _ : state) {
        QDir dir(folderOf(10000));
        dir.setSorting(QDir::DirsFirst | QDir::Name);
        const QFileInfoList list = dir.entryInfoList(QStringList(), dir.filter(), dir.sorting());
        benchmark::DoNotOptimize(list.size());
    }
}

void paintBench(benchmark::State &state, int entries)
{
    if (!bench::privateStorage() || !prepareFolder(entries))
        return state.SkipWithError("no private storage");
    const auto o = browserAt(entries);
    QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
        QPainter painter(&image);
        painter.save();
        o->Draw(&painter);
        painter.restore();
    };
    draw(); // lists the folder once
    for (auto _ : state)
        draw();
}

void BM_TorbelPaint100(benchmark::State &state)
{
    paintBench(state, 100);
}

void BM_TorbelPaint10000(benchmark::State &state)
{
    paintBench(state, 10000);
}

} // namespace

BENCHMARK(BM_ListingTorbel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingQDir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TorbelPaint100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorbelPaint10000)->Unit(benchmark::kMicrosecond);
