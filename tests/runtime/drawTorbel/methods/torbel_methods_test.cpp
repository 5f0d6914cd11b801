// The 18 script methods with their results, against real files in the
// private storage; queries that must never measure a link, and a rename on a
// file system without the no-replace form.
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "files/torbel_fd.h"
#include "torbel_method_signatures.h"
#include "files/torbel_test_gates.h"
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

// Numbered in order from 0 to 17, the numbers SvrRunFunc dispatches on; kFileDeletion is 2,
// kGetFileSize 12 and kFilefind 15, as in the walker test.
enum Method {
    kBackRoot,
    kBackUp,
    kFileDeletion,
    kFileRename,
    kFileCreation,
    kFolderDisplay,
    kFileFilterAdd,
    kFileFilterShow,
    kFileFilterDelete,
    kShowStyleToggle,
    kGetLastModifiedDate,
    kGetFilePermission,
    kGetFileSize,
    kChangeFileIcon,
    kFileSort,
    kFilefind,
    kChangeFileUnit,
    kRefresh,
};

class TorbelMethods : public TorbelTest {
protected:
    Torbel object;
};

// 18, -1 and 1000 lie outside 0 to 17: the call still returns 1 and is marked handled, but sets
// neither an int nor a text result.
TEST_F(TorbelMethods, DispatchSetsHandledAndIgnoresUnknownNumbers)
{
    for (const int method : {18, -1, 1000}) {
        const CallResult r = call(object, method);
        EXPECT_EQ(r.ret, 1) << method;
        EXPECT_TRUE(r.handled) << method;
        EXPECT_FALSE(r.hasInt || r.hasText) << method;
    }
    // A null record is refused without touching memory.
    EXPECT_EQ(object.SvrRunFunc(nullptr), 0);
}

// -2 answers a value out of range or a pattern not starting with *; -1 answers a state conflict
// such as adding a filter twice or deleting one never added, and ShowStyleToggle answers its bad
// value with -1. Rows run in order on one object, so the checks after the loop see the state left
// by the last accepted row of each method.
TEST_F(TorbelMethods, ArgumentChecks)
{
    struct Row {
        int method;
        std::vector<ScriptArgs::Arg> args;
        int expected;
    };
    const std::vector<Row> table = {
        {kFolderDisplay, {number(2)}, -2},       {kFolderDisplay, {number(1)}, 0},
        {kChangeFileUnit, {number(3)}, -2},      {kChangeFileUnit, {number(-1)}, -2},
        {kChangeFileUnit, {number(1)}, 0},       {kFileSort, {number(3), number(0)}, -2},
        {kFileSort, {number(0), number(2)}, -2}, {kFileSort, {number(1), number(1)}, 0},
        {kShowStyleToggle, {number(2)}, -1},     {kShowStyleToggle, {number(1)}, 0},
        {kFileFilterAdd, {text("csv")}, -2},     {kFileFilterAdd, {text("")}, -2},
        {kFileFilterAdd, {text("*csv")}, 0},     {kFileFilterAdd, {text("*csv")}, -1},
        {kFileFilterAdd, {text("*pdf")}, 0},     {kFileFilterDelete, {text("pdf")}, -2},
        {kFileFilterDelete, {text("*txt")}, -1}, {kFileFilterDelete, {text("*pdf")}, 0},
    };
    for (const Row &row : table)
        EXPECT_EQ(intCall(object, row.method, row.args), row.expected) << "method " << row.method;
    // The file browser reports through its results alone, never to the monitor.
    EXPECT_TRUE(qovi::standin::monitor_reports().empty());
    EXPECT_TRUE(qovi::standin::log_lines().empty());
    // These come from FolderDisplay 1, ChangeFileUnit 1 (KB), ShowStyleToggle 1 and FileSort 1,1
    // (time key, descending); the filter list is *csv alone since *pdf was added and then deleted.
    EXPECT_EQ(object.m_bFoldersOnly, 1);
    EXPECT_EQ(object.m_strUnit, QStringLiteral("KB"));
    EXPECT_EQ(object.m_nUnit, 1);
    EXPECT_EQ(object.m_nViewMode, 1);
    EXPECT_EQ(object.m_bSortTime, 1);
    EXPECT_EQ(object.m_bDescending, 1);
    EXPECT_EQ(call(object, kFileFilterShow).text, "*csv");
}

// The valid half of a sort request is applied even when the other half is not.
TEST_F(TorbelMethods, SortAppliesItsValidHalf)
{
    // FileSort(2, 9): key 2 selects size and is kept, while the bad direction 9 leaves descending
    // at 0; FileSort(9, 1): the bad key leaves size in place while descending becomes 1. The calls
    // clear the selection but keep the scroll offset.
    object.m_bSelected = 1;
    object.m_nVOffset = 40;
    EXPECT_EQ(intCall(object, kFileSort, {number(2), number(9)}), -2);
    EXPECT_EQ(object.m_bSortSize, 1);
    EXPECT_EQ(object.m_bDescending, 0);
    EXPECT_EQ(intCall(object, kFileSort, {number(9), number(1)}), -2);
    EXPECT_EQ(object.m_bSortSize, 1);
    EXPECT_EQ(object.m_bDescending, 1);
    EXPECT_EQ(object.m_bSelected, 0);
    EXPECT_EQ(object.m_nVOffset, 40);
}

TEST_F(TorbelMethods, FilterShowJoinsWithoutSeparator)
{
    // With no filters the text is empty; filters come back in the order added, with nothing
    // between them.
    EXPECT_EQ(call(object, kFileFilterShow).text, "");
    intCall(object, kFileFilterAdd, {text("*csv")});
    intCall(object, kFileFilterAdd, {text("*pdf")});
    EXPECT_EQ(call(object, kFileFilterShow).text, "*csv*pdf");
}

// A name without a dot becomes a folder and one with a dot an empty file; a path without
// $QOVI_DIR_USER is taken under kUsb, and an empty one is kUsb itself. An existing name, a missing
// parent or a parent that is a file each answer -1; a success asks for a reload.
TEST_F(TorbelMethods, CreationMakesFoldersAndEmptyFilesOnce)
{
    EXPECT_EQ(intCall(object, kFileCreation, {text("$QOVI_DIR_USER"), text("log")}), 0);
    EXPECT_TRUE(QFileInfo(kUser + "/log").isDir());
    EXPECT_EQ(intCall(object, kFileCreation, {text("$QOVI_DIR_USER"), text("log")}), -1);
    EXPECT_EQ(intCall(object, kFileCreation, {text("$QOVI_DIR_USER/log"), text("a.txt")}), 0);
    EXPECT_EQ(QFileInfo(kUser + "/log/a.txt").size(), 0);
    EXPECT_EQ(intCall(object, kFileCreation, {text("$QOVI_DIR_USER/log"), text("a.txt")}), -1);
    EXPECT_EQ(intCall(object, kFileCreation, {text("missing"), text("b.txt")}), -1);
    writeFile(kUsb + "/plain", "p");
    EXPECT_EQ(intCall(object, kFileCreation, {text("plain"), text("c")}), -1);
    EXPECT_EQ(intCall(object, kFileCreation, {text(""), text("stick")}), 0);
    EXPECT_TRUE(QFileInfo(kUsb + "/stick").isDir());
    EXPECT_EQ(object.m_bReload, 1);
}

// The second argument is a bare name, so the entry stays in its folder. A taken target answers -1
// rather than being replaced, and the roots, given by name or as an empty path, are never renamed.
TEST_F(TorbelMethods, RenameKeepsTheFolderAndRefusesRootsAndTakenNames)
{
    writeFile(kUsb + "/a/b.csv", "b");
    writeFile(kUsb + "/a/taken.csv", "t");
    makeFolder(kUser + "/f");
    EXPECT_EQ(intCall(object, kFileRename, {text("a/b.csv"), text("c.csv")}), 0);
    EXPECT_TRUE(QFileInfo::exists(kUsb + "/a/c.csv"));
    EXPECT_FALSE(QFileInfo::exists(kUsb + "/a/b.csv"));
    EXPECT_EQ(intCall(object, kFileRename, {text("a/c.csv"), text("taken.csv")}), -1);
    EXPECT_EQ(intCall(object, kFileRename, {text("$QOVI_DIR_USER/f"), text("g")}), 0);
    EXPECT_TRUE(QFileInfo(kUser + "/g").isDir());
    EXPECT_EQ(intCall(object, kFileRename, {text("$QOVI_DIR_USER"), text("other")}), -1);
    EXPECT_EQ(intCall(object, kFileRename, {text(""), text("other")}), -1);
    EXPECT_EQ(intCall(object, kFileRename, {text("nothing"), text("x")}), -1);
    EXPECT_TRUE(QFileInfo(kUser).isDir());
    EXPECT_TRUE(QFileInfo(kUsb).isDir());
}

// Each spelling of a root is refused, including a trailing slash and a path that climbs back with
// ..; a deleted file answers -1 the second time, and a folder goes with everything in it, hidden
// files included.
TEST_F(TorbelMethods, DeletionOfFilesFoldersAndRoots)
{
    writeFile(kUser + "/t/x/y.txt", "y");
    writeFile(kUser + "/t/.h", "h");
    writeFile(kUsb + "/f.csv", "f");
    for (const char *root : {"", "$QOVI_DIR_USER", "$QOVI_DIR_USER/", "$QOVI_DIR_USER/t/.."})
        EXPECT_EQ(intCall(object, kFileDeletion, {text(root)}), -1) << root;
    EXPECT_EQ(intCall(object, kFileDeletion, {text("f.csv")}), 0);
    EXPECT_FALSE(QFileInfo::exists(kUsb + "/f.csv"));
    EXPECT_EQ(intCall(object, kFileDeletion, {text("f.csv")}), -1);
    EXPECT_EQ(intCall(object, kFileDeletion, {text("$QOVI_DIR_USER/t")}), 0);
    EXPECT_FALSE(QFileInfo::exists(kUser + "/t"));
    EXPECT_TRUE(QFileInfo(kUser).isDir());
}

// Permission answers 3 for read and write and 1 for read only; a path that climbs out of the root
// with .. is refused like a missing one. The folder size 18 is x (10), sub/seven (7) and ro (1):
// the walk enters sub and skips .hidden (5).
TEST_F(TorbelMethods, QueriesOfDateRightsAndSize)
{
    writeFile(kUser + "/q/x", QByteArray(10, 'x'), 1700000000);
    writeFile(kUser + "/q/.hidden", QByteArray(5, 'h'));
    writeFile(kUser + "/q/sub/seven", QByteArray(7, 's'));
    writeFile(kUser + "/q/ro", "r");
    QFile::setPermissions(kUser + "/q/ro", QFile::ReadOwner);
    // 1700000000 is 2023-11-14 22:13:20 UTC; the tests run with TZ=UTC.
    EXPECT_EQ(call(object, kGetLastModifiedDate, {text("$QOVI_DIR_USER/q/x")}).text, "2023/11/14 22:13");
    EXPECT_EQ(call(object, kGetLastModifiedDate, {text("$QOVI_DIR_USER/none")}).text, "-1");
    EXPECT_EQ(call(object, kGetLastModifiedDate, {text("$QOVI_DIR_USER/../outside")}).text, "-1");
    EXPECT_EQ(intCall(object, kGetFilePermission, {text("$QOVI_DIR_USER/none")}), -1);
    EXPECT_EQ(intCall(object, kGetFilePermission, {text("$QOVI_DIR_USER/q/x")}), 3);
    EXPECT_EQ(intCall(object, kGetFilePermission, {text("$QOVI_DIR_USER/q/ro")}), 1);
    EXPECT_EQ(intCall(object, kGetFileSize, {text("$QOVI_DIR_USER/q/x")}), 10);
    // Hidden files are not counted in a folder's size.
    EXPECT_EQ(intCall(object, kGetFileSize, {text("$QOVI_DIR_USER/q")}), 10 + 7 + 1);
    EXPECT_EQ(intCall(object, kGetFileSize, {text("$QOVI_DIR_USER/none")}), -1);
}

// Sizes beyond the 32-bit result saturate instead of wrapping to a negative or "missing" value.
TEST_F(TorbelMethods, LargeSizesSaturate)
{
    // Each file is sparse, so no disk space is needed. Cut to 32 bits, 4294967295 would read as
    // -1, the missing answer, and 4 << 30 as 0; these, 3 << 30 and INT_MAX itself all answer
    // INT_MAX, while 12345 comes back as is.
    struct Row {
        qint64 size;
        int expected;
    };
    for (const Row row : {Row{3LL << 30, INT_MAX}, Row{4294967295LL, INT_MAX}, Row{4LL << 30, INT_MAX},
                          Row{INT_MAX, INT_MAX}, Row{12345, 12345}}) {
        QFile file(kUsb + "/big.bin");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.resize(row.size)); // sparse
        file.close();
        EXPECT_EQ(intCall(object, kGetFileSize, {text("big.bin")}), row.expected) << row.size;
    }
}

// One entry per suffix: the second *txt replaces the first image (two.png's 3 by 3 size) instead
// of adding a third entry, and afterwards the txt entry sits after csv. Suffixes are stored
// without the *. A pattern without *, a missing file, a folder and a file that is not a picture
// are refused and leave both entries.
TEST_F(TorbelMethods, ChangeFileIconKeepsOneEntryPerKey)
{
    QImage one(2, 2, QImage::Format_RGB32), two(3, 3, QImage::Format_RGB32);
    one.fill(0x00FF00);
    two.fill(0x0000FF);
    ASSERT_TRUE(one.save(kUser + "/one.png"));
    ASSERT_TRUE(two.save(kUser + "/two.png"));
    writeFile(kUser + "/bad.png", "not a picture");
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/one.png"), text("*txt")}), 0);
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/one.png"), text("*csv")}), 0);
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/two.png"), text("*txt")}), 0);
    ASSERT_EQ(object.m_vecIcons.size(), 2);
    EXPECT_EQ(object.m_vecIcons[0].suffix, QStringLiteral("csv"));
    EXPECT_EQ(object.m_vecIcons[1].suffix, QStringLiteral("txt"));
    EXPECT_EQ(object.m_vecIcons[1].image.size(), QSize(3, 3));
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/one.png"), text("txt")}), -2);
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/none.png"), text("*txt")}), -1);
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER"), text("*txt")}), -1);
    EXPECT_EQ(intCall(object, kChangeFileIcon, {text("$QOVI_DIR_USER/bad.png"), text("*txt")}), -1);
    EXPECT_EQ(object.m_vecIcons.size(), 2);
}

// Matches are listed with full paths and b.csv is left out; in q the match in subfolder r comes
// before q's own a.csv. A search sets search mode, leaves the root level and scrolls back to the
// top, 80 to 0.
TEST_F(TorbelMethods, SearchShowsMatchesAndKeepsThemUntilBackUp)
{
    writeFile(kUser + "/p/a.csv", "1");
    writeFile(kUser + "/q/a.csv", "2");
    writeFile(kUser + "/q/r/a.csv", "3");
    writeFile(kUser + "/q/b.csv", "4");
    object.m_nVOffset = 80;
    EXPECT_EQ(intCall(object, kFilefind, {text("$QOVI_DIR_USER"), text("a.csv")}), 0);
    const std::vector<std::string> expected = {kUser.toStdString() + "/p/a.csv", kUser.toStdString() + "/q/r/a.csv",
                                               kUser.toStdString() + "/q/a.csv"};
    std::vector<std::string> found;
    for (const QFileInfo &entry : object.m_listShow)
        found.push_back(entry.absoluteFilePath().toStdString());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(object.m_bSearchMode, 1);
    EXPECT_EQ(object.m_bAtRoot, 0);
    EXPECT_EQ(object.m_nVOffset, 0);
    // A search that finds nothing keeps the results on screen.
    EXPECT_EQ(intCall(object, kFilefind, {text("$QOVI_DIR_USER"), text("zzz")}), -1);
    EXPECT_EQ(object.m_listShow.size(), 3);
    EXPECT_EQ(intCall(object, kFilefind, {text("$QOVI_DIR_USER/none"), text("a.csv")}), -1);
    // Refresh keeps them too; BackUp ends search mode.
    call(object, kRefresh);
    object.FileStorage();
    EXPECT_EQ(object.m_listShow.size(), 3);
    call(object, kBackUp);
    EXPECT_EQ(object.m_bSearchMode, 0);
}

// BackUp climbs one folder until it stands on a root; from a root, from an empty path or from a
// path outside the storage it goes to the root level instead. Each case asks for a reload.
// BackRoot goes to the root level but keeps the current path.
TEST_F(TorbelMethods, BackUpClimbsAndStopsAtTheRoots)
{
    struct Row {
        QString from;
        QString to; // "" : the root level
    };
    const std::vector<Row> table = {
        {kUsb + "/a/b", kUsb + "/a"}, {kUser + "/x", kUser},
        {kUser, QString()},           {kUsb, QString()},
        {QString(), QString()},       {QStringLiteral("/storage/outside/x"), QString()},
    };
    for (const Row &row : table) {
        object.m_strCurPath = row.from;
        object.m_bAtRoot = 0;
        call(object, kBackUp);
        EXPECT_EQ(object.m_bAtRoot, row.to.isEmpty() ? 1 : 0) << row.from.toStdString();
        if (!row.to.isEmpty())
            EXPECT_EQ(object.m_strCurPath, row.to) << row.from.toStdString();
        EXPECT_EQ(object.m_bReload, 1);
    }
    object.m_strCurPath = kUser + "/keep";
    object.m_bAtRoot = 0;
    call(object, kBackRoot);
    EXPECT_EQ(object.m_bAtRoot, 1);
    EXPECT_EQ(object.m_strCurPath, kUser + "/keep");
}

TEST_F(TorbelMethods, RecursiveDeleteStopsAtTheFirstFailure)
{
    // One entry cannot be removed, as in a write-protected folder of a panel
    // that does not run as root (the file system's answer, given whoever runs
    // the test).
    writeFile(kUser + "/t/a/first.txt", "1");
    writeFile(kUser + "/t/b/locked/inside.txt", "2");
    writeFile(kUser + "/t/c.txt", "3");
    // The hook fails only the unlink of inside.txt, with EACCES. Folder a, folder b and c.txt are
    // reached in that order, so a is gone, b keeps the failing file and c.txt is never tried.
    torbel_sys::setHook([](const char *call, int, const char *name) {
        return std::strcmp(call, "unlinkat") == 0 && std::strcmp(name, "inside.txt") == 0 ? EACCES : 0;
    });
    EXPECT_EQ(intCall(object, kFileDeletion, {text("$QOVI_DIR_USER/t")}), -1);
    // The hook is held in static storage and outlives the test, so it must be cleared; here that
    // happens right after the one call it is meant for.
    torbel_sys::setHook({});
    EXPECT_FALSE(QFileInfo::exists(kUser + "/t/a")); // removed before the failure
    EXPECT_TRUE(QFileInfo::exists(kUser + "/t/b/locked/inside.txt")); // the failure
    EXPECT_TRUE(QFileInfo::exists(kUser + "/t/c.txt")); // never reached
}

// Each method number takes the arguments of the one method list both stacks
// are checked by, of those types and no others, and answers in its type.
TEST_F(TorbelMethods, MethodsTakeTheArgumentsOfTheSharedList)
{
    // Each method is run with arguments of its declared types ("absent" for text, 0 for numbers),
    // and the record of reads is compared with the shared list: every argument read at its
    // declared type, none beyond the list, and exactly the declared kind of result set.
    const auto &signatures = torbel_methods::Signatures();
    ASSERT_EQ(signatures.size(), 18u);
    for (size_t number = 0; number < signatures.size(); ++number) {
        const auto &want = signatures[number];
        SCOPED_TRACE(want.name);
        std::vector<ScriptArgs::Arg> arguments;
        for (const int type : want.params)
            arguments.push_back(type == torbel_methods::kString ? ScriptArgs::text("absent") : ScriptArgs::number(0));
        ScriptArgs args(arguments);
        ScriptCallRecord record;
        record.method = static_cast<int>(number);
        record.args = &args;
        EXPECT_EQ(object.SvrRunFunc(&record), 1);
        // read[i] stays 0 for an argument never read; an argument read twice must be read at the
        // same type each time.
        std::vector<int> read(want.params.size(), 0);
        for (const ScriptArgs::Read &r : args.reads()) {
            ASSERT_GE(r.index, 0);
            ASSERT_LT(static_cast<size_t>(r.index), read.size()) << "reads an argument beyond its list";
            EXPECT_TRUE(read[static_cast<size_t>(r.index)] == 0 || read[static_cast<size_t>(r.index)] == r.type);
            read[static_cast<size_t>(r.index)] = r.type;
        }
        EXPECT_EQ(read, want.params);
        EXPECT_EQ(args.has_int_result(), want.returns == torbel_methods::kInt);
        EXPECT_EQ(args.has_string_result(), want.returns == torbel_methods::kString);
    }
}

// The same for the hook before each file-system call.
class CallHookGuard {
public:
    // Clearing in the destructor resets the hook even when a failed ASSERT leaves the scope early.
    explicit CallHookGuard(torbel_sys::Hook hook) { torbel_sys::setHook(std::move(hook)); }
    ~CallHookGuard() { torbel_sys::setHook({}); }
};

// The three queries of one path: size, permission and date.
struct Figures {
    int size;
    int permission;
    std::string date;
    bool operator==(const Figures &other) const
    {
        return size == other.size && permission == other.permission && date == other.date;
    }
};

// Each query runs on a fresh object, so no state carries from one query to the next.
Figures queried(const std::string &path)
{
    Torbel object;
    return {intCall(object, kGetFileSize, {text(path)}), intCall(object, kGetFilePermission, {text(path)}),
            call(object, kGetLastModifiedDate, {text(path)}).text};
}

// The answers for a path that is refused or missing: -1, -1 and "-1" as text.
const Figures kMissing = {-1, -1, "-1"};

// An outside file the queries must never report: 777 bytes, read and write, 2010.
void writeFarFile()
{
    // Its size, rights and time differ from every file the queries are meant to report, so any
    // leak of its figures shows in a comparison.
    writeFile(kOutside + "/far.txt", QByteArray(777, 'f'), 1262304000);
}

// A link that no resolution reaches the end of, whose path is longer than a
// path can be, and a file replaced by a link before each file-system call of
// a query: no query reports a link's own figures nor its target's.
TEST_F(TorbelMethods, QueriesNeverMeasureALink)
{
    writeFarFile();
    // Folders one at a time from their parents' handles: the whole path is too long to name.
    const QByteArray name(240, 'n');
    std::vector<torbel_fd::UniqueFd> folders;
    // 18 names of 240 bytes make a path of more than 18 × 241 = 4338 characters, so each folder is
    // made from its parent's descriptor.
    folders.emplace_back(::open(QFile::encodeName(kUser).constData(), O_RDONLY | O_DIRECTORY));
    std::string path = "$QOVI_DIR_USER";
    for (int i = 0; i < 18; ++i) {
        ASSERT_EQ(::mkdirat(folders.back().get(), name.constData(), 0755), 0);
        folders.emplace_back(::openat(folders.back().get(), name.constData(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(folders.back().valid());
        path += "/" + name.toStdString();
    }
    ASSERT_GT(path.size(), size_t(PATH_MAX));
    const int deepest = folders.back().get();
    ASSERT_EQ(::symlinkat(QFile::encodeName(kOutside + "/far.txt").constData(), deepest, "link"), 0);
    const torbel_fd::UniqueFd plain(::openat(deepest, "plain.txt", O_WRONLY | O_CREAT, 0600));
    ASSERT_EQ(::write(plain.get(), "0123456789", 10), 10);
    // The link at the end of the too-long path answers as missing: the queries do not follow it to
    // far.txt.
    EXPECT_EQ(queried(path + "/link"), kMissing);
    // A file as deep is still reached.
    EXPECT_EQ(queried(path + "/plain.txt").size, 10);
    // 3 because plain.txt was made 0600, readable and writable by its owner.
    EXPECT_EQ(queried(path + "/plain.txt").permission, 3);
    // Taken down the same way: the storage is emptied by path.
    ::unlinkat(deepest, "link", 0);
    ::unlinkat(deepest, "plain.txt", 0);
    // folders[i] was opened from folders[i - 1], so removing the name from folders[i - 1] takes
    // the deepest folder first.
    for (size_t i = folders.size() - 1; i > 0; --i)
        EXPECT_EQ(::unlinkat(folders[i - 1].get(), name.constData(), AT_REMOVEDIR), 0);

    // 100 bytes, read only, 2001.
    const Figures file = {100, 1, "2001/01/01 00:00"};
    // For each query the hook swaps f.txt for a link to far.txt before the n-th file-system call;
    // n grows until a run makes fewer than n calls, so every call of the query gets a swap before
    // it once.
    for (const int query : {kGetFileSize, kGetFilePermission, kGetLastModifiedDate}) {
        bool reached = true;
        for (int n = 1; reached; ++n) {
            SCOPED_TRACE("query " + std::to_string(query) + ", before call " + std::to_string(n));
            // f.txt is written again each round because the previous round removed it, or the swap
            // left a link in its place.
            writeFile(kUser + "/f.txt", QByteArray(100, 'x'), 978307200);
            ASSERT_TRUE(QFile::setPermissions(kUser + "/f.txt", QFile::ReadOwner));
            int calls = 0;
            reached = false;
            Figures answer = kMissing;
            {
                CallHookGuard guard([&](const char *, int, const char *) {
                    if (++calls == n) {
                        reached = true;
                        QFile::remove(kUser + "/f.txt");
                        QFile::link(kOutside + "/far.txt", kUser + "/f.txt");
                    }
                    return 0;
                });
                Torbel object;
                const std::vector<ScriptArgs::Arg> args = {text("$QOVI_DIR_USER/f.txt")};
                if (query == kGetFileSize)
                    answer.size = intCall(object, query, args);
                else if (query == kGetFilePermission)
                    answer.permission = intCall(object, query, args);
                else
                    answer.date = call(object, query, args).text;
            }
            // Only the field of the query just run leaves kMissing, so a match on any field means
            // the file's own figure; otherwise all must be missing, never far.txt's figures.
            const bool asFile =
                answer.size == file.size || answer.permission == file.permission || answer.date == file.date;
            EXPECT_TRUE(asFile || answer == kMissing) << answer.size << " " << answer.permission << " " << answer.date;
            QFile::remove(kUser + "/f.txt");
        }
    }
}

// A rename where the file system refuses the no-replace form: a file still
// moves, a name made at its target between the check and the move is never
// replaced, and a folder, which cannot move without that risk, stays.
TEST_F(TorbelMethods, RenameWithoutTheNoReplaceForm)
{
    // The first move call is refused with EINVAL, the answer of renameat2 on a file system without
    // RENAME_NOREPLACE; after that a file must move through linkat or not at all.
    struct Row {
        const char *label;
        const char *from;
        bool racing; // a file appears at the target just before the move
        bool linksRefused; // the file system has no hard links
        int expected;
    };
    const Row rows[] = {
        {"file", "f.txt", false, false, 0},
        {"file, target made meanwhile", "f.txt", true, false, -1},
        {"file, no hard links", "f.txt", false, true, -1},
        {"folder", "d", false, false, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        resetStorage();
        writeFile(kUser + "/f.txt", "mine");
        writeFile(kUser + "/d/in.txt", "in");
        const TreeState before = treeState(kUser);
        bool refused = false, raced = false;
        {
            CallHookGuard guard([&](const char *call, int, const char *) {
                const bool moving = std::strcmp(call, "renameat2") == 0 || std::strcmp(call, "linkat") == 0;
                if (!moving)
                    return 0;
                if (!refused) {
                    refused = true;
                    return EINVAL;
                }
                // g.txt appears once, just before the second move call, so it lands between the
                // fallback's check and its move.
                if (row.racing && !raced) {
                    raced = true;
                    QFile theirs(kUser + "/g.txt");
                    if (theirs.open(QIODevice::WriteOnly))
                        theirs.write("theirs");
                }
                // EPERM from linkat is how a file system without hard links answers; the rename
                // must then fail and leave the tree as it was.
                return row.linksRefused && std::strcmp(call, "linkat") == 0 ? EPERM : 0;
            });
            Torbel object;
            EXPECT_EQ(intCall(object, kFileRename, {text(std::string("$QOVI_DIR_USER/") + row.from), text("g.txt")}),
                      row.expected);
        }
        // refused shows the no-replace form was tried first and that its refusal led to the
        // fallback.
        EXPECT_TRUE(refused);
        TreeState after = treeState(kUser);
        // The other writer's g.txt must keep its text; it is taken out before comparing so that
        // the rest of the tree can be checked against the state before.
        if (row.racing) {
            EXPECT_TRUE(raced);
            EXPECT_EQ(after[(kUser + "/g.txt").toStdString()], "theirs");
            after.erase((kUser + "/g.txt").toStdString());
        }
        if (row.expected == 0) {
            EXPECT_EQ(after[(kUser + "/g.txt").toStdString()], "mine");
            EXPECT_EQ(after.count((kUser + "/f.txt").toStdString()), 0u);
        } else {
            // Every refused rename leaves f.txt and folder d exactly as they were.
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
