// File-browser figures: the listing against Qt's own listing with the same
// flags and against the floor of any listing (readdir, one fstatat an entry
// and a sort), the listing by time against the listing by name, the heap a
// listed entry holds, and one list-view paint of a large folder against a
// small one (only the visible rows are painted). The folders live in the
// private storage that main entered; without it the benchmarks skip.
#include "torbel_bench.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bench_env.h"
#include "object/torbel.h"

namespace {

QString folderOf(int entries)
{
    return QStringLiteral("/storage/user_dir/bench%1").arg(entries);
}

constexpr int kLargeFolder = 100000;

// Made once per size: `entries` empty files with distinct names and
// modification times in an order unlike their names' (whole seconds, so that
// no two are equal and the time order is not the creation order).
bool prepareFolder(int entries)
{
    const QString folder = folderOf(entries);
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < entries; ++i) {
        const QByteArray path =
            QFile::encodeName(QStringLiteral("%1/file_%2.csv").arg(folder).arg(i, 6, 10, QLatin1Char('0')));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const timespec times[2] = {{1700000000 + (i * 7919L) % entries, 0}, {1700000000 + (i * 7919L) % entries, 0}};
        const bool timed = ::futimens(fd, times) == 0;
        ::close(fd);
        if (!timed)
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

// The floor: readdir, one fstatat an entry, folders first and then by name.
std::vector<std::string> floorListing(const QString &folder)
{
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    while (const dirent *item = ::readdir(dir)) {
        struct stat info;
        if (::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            entries.push_back({item->d_name, S_ISDIR(info.st_mode)});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.folder != b.folder ? a.folder : a.name < b.name; });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (Entry &entry : entries)
        names.push_back(std::move(entry.name));
    return names;
}

std::vector<std::string> namesOf(const Torbel &o)
{
    std::vector<std::string> names;
    for (const QFileInfo &entry : o.m_listShow)
        names.push_back(QFile::encodeName(entry.fileName()).toStdString());
    return names;
}

void listingBench(benchmark::State &state, bool byTime)
{
    if (!bench::privateStorage() || !prepareFolder(kLargeFolder))
        return state.SkipWithError("no private storage");
    const auto o = browserAt(kLargeFolder);
    o->m_bSortName = byTime ? 0 : 1;
    o->m_bSortTime = byTime ? 1 : 0;
    for (auto _ : state) {
        o->m_bReload = 1;
        o->FileStorage();
        benchmark::DoNotOptimize(o->m_listShow.size());
    }
    if (o->m_listShow.size() != kLargeFolder + 2)
        state.SkipWithError("the listing lost entries");
}

void BM_Listing100kTorbel(benchmark::State &state)
{
    listingBench(state, false);
}

void BM_Listing100kTorbelTime(benchmark::State &state)
{
    listingBench(state, true);
}

void BM_Listing100kFloor(benchmark::State &state)
{
    if (!bench::privateStorage() || !prepareFolder(kLargeFolder))
        return state.SkipWithError("no private storage");
    // Timed only when it gives the browser's order.
    const auto o = browserAt(kLargeFolder);
    o->FileStorage();
    if (floorListing(folderOf(kLargeFolder)) != namesOf(*o))
        return state.SkipWithError("the floor's order differs from the browser's");
    for (auto _ : state)
        benchmark::DoNotOptimize(floorListing(folderOf(kLargeFolder)).size());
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
BENCHMARK(BM_Listing100kTorbel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing100kTorbelTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing100kFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingQDir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TorbelPaint100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorbelPaint10000)->Unit(benchmark::kMicrosecond);

namespace bench {

std::optional<double> torbelBytesPerEntry()
{
    if (!privateStorage() || !prepareFolder(kLargeFolder))
        return std::nullopt;
    const auto o = browserAt(kLargeFolder);
    o->FileStorage(); // caches settle
    o->m_listShow.clear();
    const size_t before = ::mallinfo2().uordblks;
    o->m_bReload = 1;
    o->FileStorage();
    const size_t after = ::mallinfo2().uordblks;
    if (o->m_listShow.isEmpty() || after < before)
        return std::nullopt;
    return double(after - before) / o->m_listShow.size();
}

} // namespace bench
