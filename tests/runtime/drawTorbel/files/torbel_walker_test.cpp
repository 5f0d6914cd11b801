// File operations that must never lose data outside their target: a folder
// swapped for a link while a walk runs, roots named through links, special
// files and oversized pictures given as icons, and trees deeper than a walk
// may go.
#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

#include "instrumented_build.h"
#include "torbel_test_support.h"
#include "torbel_picture.h"
#include "torbel_syscalls.h"
#include "torbel_walker.h"

namespace {

using namespace torbel_test;

enum Method { kFileDeletion = 2, kFileRename = 3, kFileCreation = 4, kGetLastModifiedDate = 10,
              kGetFilePermission = 11, kGetFileSize = 12, kChangeFileIcon = 13, kFilefind = 15 };

const QString kOutside = QStringLiteral("/storage/outside");

TreeState rootsState()
{
    TreeState state = treeState(kUser);
    const TreeState usb = treeState(kUsb);
    state.insert(usb.begin(), usb.end());
    state[kUser.toStdString()] = QFileInfo(kUser).isDir() ? "<root>" : "<gone>";
    state[kUsb.toStdString()] = QFileInfo(kUsb).isDir() ? "<root>" : "<gone>";
    return state;
}

// Installs a walk hook for one test and removes it afterwards.
class HookGuard {
public:
    explicit HookGuard(torbel_walk::ActionHook hook) { torbel_walk::setActionHook(std::move(hook)); }
    ~HookGuard() { torbel_walk::setActionHook({}); }
};

// The same for the hook before each file-system call.
class CallHookGuard {
public:
    explicit CallHookGuard(torbel_sys::Hook hook) { torbel_sys::setHook(std::move(hook)); }
    ~CallHookGuard() { torbel_sys::setHook({}); }
};

class TorbelConfinement : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        writeFile(kOutside + "/victim/one.txt", "one");
        writeFile(kOutside + "/victim/victim.txt", QByteArray(1000, 'v'));
    }
};

// The folder `zzz` is replaced by a link to the outside victim between the
// walk looking it up and acting on it, at its n-th look-up (the delete looks
// every folder up twice: once to check the tree, once to remove it).
TEST_F(TorbelConfinement, FolderSwappedForALinkDuringAWalk)
{
    struct Row {
        const char *label;
        int method;
        std::vector<std::string> args;
        int lookup;
        int expected;
    };
    const std::vector<Row> rows = {
        {"delete, swapped while checked", kFileDeletion, {"$QOVI_DIR_USER/t"}, 1, 0},
        {"delete, swapped while removing", kFileDeletion, {"$QOVI_DIR_USER/t"}, 2, 0},
        {"size", kGetFileSize, {"$QOVI_DIR_USER/t"}, 1, 200 * 2},
        {"search", kFilefind, {"$QOVI_DIR_USER/t", "victim.txt"}, 1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        resetStorage();
        SetUp();
        for (int i = 0; i < 200; ++i)
            writeFile(kUser + QStringLiteral("/t/a/f%1").arg(i), "ab");
        makeFolder(kUser + "/t/zzz");
        const auto victim = treeState(kOutside);
        int seen = 0;
        HookGuard guard([&](int folderFd, const QByteArray &name) {
            if (name != "zzz" || ++seen != row.lookup)
                return;
            ASSERT_EQ(::unlinkat(folderFd, "zzz", AT_REMOVEDIR), 0);
            ASSERT_EQ(::symlinkat(QFile::encodeName(kOutside + "/victim").constData(), folderFd, "zzz"), 0);
        });
        Torbel object;
        std::vector<ScriptArgs::Arg> args;
        for (const std::string &a : row.args)
            args.push_back(text(a));
        EXPECT_EQ(intCall(object, row.method, args), row.expected);
        EXPECT_GE(seen, row.lookup) << "the swap never happened";
        EXPECT_EQ(treeState(kOutside), victim);
        if (row.method == kFileDeletion)
            EXPECT_FALSE(QFileInfo::exists(kUser + "/t"));
        for (const QFileInfo &found : object.m_listFind)
            EXPECT_FALSE(found.absoluteFilePath().contains("victim"));
    }
}

// Each root named through links: to the folders above the roots, relative,
// through ".", and chained. Every operation on such a name is refused and
// both roots keep all they hold.
TEST_F(TorbelConfinement, RootsNamedThroughLinksAreRefused)
{
    writeFile(kUser + "/keep.txt", "user data");
    writeFile(kUser + "/sub/deeper.txt", "more");
    writeFile(kUsb + "/stick.txt", "stick data");
    writeFile(kUsb + "/folder/in.txt", "in");
    makeLink(QStringLiteral("/storage"), kUsb + "/up");
    makeLink(QStringLiteral("/media"), kUsb + "/zz");
    makeLink(QStringLiteral("../../storage"), kUsb + "/rel");
    makeLink(QStringLiteral("./.."), kUsb + "/dotup");
    makeLink(QStringLiteral("c2"), kUsb + "/c1");
    makeLink(QStringLiteral("/media/."), kUsb + "/c2");
    makeLink(QStringLiteral(".."), kUser + "/uloop");
    makeLink(QStringLiteral("."), kUser + "/here");
    makeLink(QStringLiteral("here/.."), kUser + "/up2");
    const std::vector<std::string> aliases = {
        "up/user_dir", "zz/usb0", "rel/user_dir", "dotup/usb0", "c1/usb0", "c1/usb0/c1/usb0",
        "$QOVI_DIR_USER/uloop/user_dir", "$QOVI_DIR_USER/up2/user_dir", "$QOVI_DIR_USER/here/uloop/user_dir",
        "zz/usb0/zz/usb0", "up/user_dir/uloop/user_dir",
    };
    const auto before = rootsState();
    for (const std::string &alias : aliases) {
        SCOPED_TRACE(alias);
        Torbel object;
        EXPECT_EQ(intCall(object, kFileDeletion, {text(alias)}), -1);
        EXPECT_EQ(intCall(object, kFileRename, {text(alias), text("renamed")}), -1);
        // Moving a file onto the root, and creating the root again.
        EXPECT_EQ(intCall(object, kFileRename, {text("stick.txt"), text(alias)}), -1);
        const size_t slash = alias.rfind('/');
        EXPECT_EQ(intCall(object, kFileCreation, {text(alias.substr(0, slash)), text(alias.substr(slash + 1))}), -1);
        EXPECT_EQ(rootsState(), before);
    }
}

// A forked child runs the call, so a call that blocks is seen and killed, and
// the memory it takes is its own. The time is the processor time the call
// takes, which a loaded machine does not stretch; a call that waits is caught
// by the wait for its answer.
struct Measured {
    bool finished = false;
    int result = 0;
    qint64 ms = 0;
    qint64 peakKiB = 0;
};

qint64 processorMs()
{
    timespec now;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Measured measureIconCall(const std::string &picture)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Torbel object;
        // The peak so far is forgotten: what is measured is the call's own.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        const bool cleared = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        const qint64 rssBefore = statusKiB("VmRSS:");
        const qint64 start = processorMs();
        const int result = intCall(object, kChangeFileIcon, {text(picture), text("*png")});
        const qint64 values[3] = {result, processorMs() - start, cleared ? statusKiB("VmHWM:") - rssBefore : -1};
        const ssize_t written = ::write(fds[1], values, sizeof values);
        ::_exit(written == sizeof values ? 0 : 1);
    }
    ::close(fds[1]);
    Measured measured;
    pollfd wait = {fds[0], POLLIN, 0};
    qint64 values[3] = {};
    if (::poll(&wait, 1, 5000) == 1 && ::read(fds[0], values, sizeof values) == sizeof values) {
        measured = {true, int(values[0]), values[1], values[2]};
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return measured;
}

void writeBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    writeBigEndian(png, quint32(data.size()));
    const QByteArray body = QByteArray(type) + data;
    png += body;
    writeBigEndian(png, crc32Of(body));
}

// A zlib stream of `count` zero bytes: one fixed-Huffman block of a literal
// zero and then copies of 258 bytes at distance 1.
QByteArray zerosStream(quint64 count)
{
    QByteArray out("\x78\x01", 2);
    quint32 bits = 0;
    int used = 0;
    const auto put = [&](quint32 value, int length) { // LSB first
        bits |= value << used;
        used += length;
        while (used >= 8) {
            out.append(char(bits & 0xFF));
            bits >>= 8;
            used -= 8;
        }
    };
    const auto putCode = [&](quint32 code, int length) { // Huffman codes go MSB first
        for (int i = length - 1; i >= 0; --i)
            put((code >> i) & 1u, 1);
    };
    put(1, 1); // last block
    put(1, 2); // fixed codes
    putCode(0x30, 8); // literal 0
    quint64 left = count - 1;
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8); // length 258
        putCode(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        putCode(0x30, 8);
    putCode(0, 7); // end of block
    if (used > 0)
        put(0, 8 - used);
    writeBigEndian(out, quint32((count % 65521) << 16 | 1)); // Adler-32 of zeros
    return out;
}

// A valid 8-bit grey PNG of side x side black pixels, under a megabyte.
QByteArray hugePng(quint32 side)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    writeBigEndian(header, side);
    writeBigEndian(header, side);
    header.append("\x08\x00\x00\x00\x00", 5);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zerosStream(quint64(side) * (side + 1)));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// Special files and a picture far larger than an icon, each given as a custom icon.
TEST_F(TorbelConfinement, IconPicturesThatAreNoSmallPicture)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(kUser + "/fifo.png").constData(), 0666), 0);
    ASSERT_EQ(::mknod(QFile::encodeName(kUser + "/null.png").constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(kUser + "/socket.png");
    qstrncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const QByteArray huge = hugePng(12000);
    ASSERT_LT(huge.size(), 1 << 20);
    writeFile(kUser + "/huge.png", huge);
    {
        // The picture is what it claims: Qt reads its size from the header.
        QFile file(kUser + "/huge.png");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QImageReader(&file).size(), QSize(12000, 12000));
    }
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(0x112233);
    ASSERT_TRUE(small.save(kUser + "/small.png"));
    // Image plug-ins load once, before the measured calls.
    EXPECT_EQ(measureIconCall("$QOVI_DIR_USER/small.png").result, 0);

    struct Row {
        const char *name;
        int expected;
    };
    for (const Row &row : {Row{"fifo.png", -1}, Row{"null.png", -1}, Row{"socket.png", -1}, Row{"huge.png", -1},
                           Row{"small.png", 0}}) {
        SCOPED_TRACE(row.name);
        const Measured m = measureIconCall(std::string("$QOVI_DIR_USER/") + row.name);
        EXPECT_TRUE(m.finished) << "the call blocked";
        if (!m.finished)
            continue;
        EXPECT_EQ(m.result, row.expected);
        // Decoding the huge picture takes seconds even natively.
        EXPECT_LT(m.ms, qovi_test::kAddressSanitized ? 400 : 100);
        EXPECT_GE(m.peakKiB, 0) << "peak memory not measured";
        EXPECT_LT(m.peakKiB, 64 * 1024);
    }
    ::close(sock);
}

QString treeOf(const QString &top, int levels)
{
    QString path = top;
    for (int i = 0; i < levels; ++i)
        path += "/d";
    return path;
}

// A tree within the walk's bound answers correctly; one beyond it answers -1
// and keeps all it holds.
TEST_F(TorbelConfinement, DeepTrees)
{
    struct Row {
        int levels;
        int size;
        int find;
        int deletion;
    };
    for (const Row &row : {Row{300, 11, 0, 0}, Row{torbel_walk::kMaxDepth + 8, -1, -1, -1}}) {
        SCOPED_TRACE(row.levels);
        const QString bottom = treeOf(kUser + "/deep", row.levels);
        makeFolder(bottom);
        writeFile(bottom + "/bottom.txt", "bottom");
        writeFile(kUser + "/deep/d/top.txt", "top12");
        const auto before = treeState(kUser);
        Torbel object;
        EXPECT_EQ(intCall(object, kGetFileSize, {text("$QOVI_DIR_USER/deep")}), row.size);
        EXPECT_EQ(intCall(object, kFilefind, {text("$QOVI_DIR_USER"), text("bottom.txt")}), row.find);
        if (row.find == 0) {
            ASSERT_EQ(object.m_listShow.size(), 1);
            EXPECT_EQ(object.m_listShow[0].absoluteFilePath(), bottom + "/bottom.txt");
        }
        EXPECT_EQ(intCall(object, kFileDeletion, {text("$QOVI_DIR_USER/deep")}), row.deletion);
        if (row.deletion == 0)
            EXPECT_FALSE(QFileInfo::exists(kUser + "/deep"));
        else
            EXPECT_EQ(treeState(kUser), before);
        resetStorage();
    }
}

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

Figures queried(const std::string &path)
{
    Torbel object;
    return {intCall(object, kGetFileSize, {text(path)}), intCall(object, kGetFilePermission, {text(path)}),
            call(object, kGetLastModifiedDate, {text(path)}).text};
}

const Figures kMissing = {-1, -1, "-1"};

// An outside file the queries must never report: 777 bytes, read and write, 2010.
void writeFarFile()
{
    writeFile(kOutside + "/far.txt", QByteArray(777, 'f'), 1262304000);
}

// A link that no resolution reaches the end of, whose path is longer than a
// path can be, and a file replaced by a link before each file-system call of
// a query: no query reports a link's own figures nor its target's.
TEST_F(TorbelConfinement, QueriesNeverMeasureALink)
{
    writeFarFile();
    // Folders one at a time from their parents' handles: the whole path is too long to name.
    const QByteArray name(240, 'n');
    std::vector<torbel_fd::UniqueFd> folders;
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
    EXPECT_EQ(queried(path + "/link"), kMissing);
    // A file as deep is still reached.
    EXPECT_EQ(queried(path + "/plain.txt").size, 10);
    EXPECT_EQ(queried(path + "/plain.txt").permission, 3);
    // Taken down the same way: the storage is emptied by path.
    ::unlinkat(deepest, "link", 0);
    ::unlinkat(deepest, "plain.txt", 0);
    for (size_t i = folders.size() - 1; i > 0; --i)
        EXPECT_EQ(::unlinkat(folders[i - 1].get(), name.constData(), AT_REMOVEDIR), 0);

    // 100 bytes, read only, 2001.
    const Figures file = {100, 1, "2001/01/01 00:00"};
    for (const int query : {kGetFileSize, kGetFilePermission, kGetLastModifiedDate}) {
        bool reached = true;
        for (int n = 1; reached; ++n) {
            SCOPED_TRACE("query " + std::to_string(query) + ", before call " + std::to_string(n));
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
            const bool asFile = answer.size == file.size || answer.permission == file.permission ||
                                answer.date == file.date;
            EXPECT_TRUE(asFile || answer == kMissing) << answer.size << " " << answer.permission << " " << answer.date;
            QFile::remove(kUser + "/f.txt");
        }
    }
}

// Custom icons are held at the size they are drawn: eight keys of pictures
// of 4096 x 4096 cost the host what eight cells hold, and a small constant.
TEST_F(TorbelConfinement, CustomIconsAreHeldAtTheirCellSize)
{
    const QByteArray picture = hugePng(4096);
    ASSERT_LT(picture.size(), torbel_picture::kMaxFileBytes);
    writeFile(kUser + "/big.png", picture);
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(0x112233);
    ASSERT_TRUE(small.save(kUser + "/small.png"));
    TorbelFields fields;
    fields.iconSize = 48;
    fields.rowHeight = 30;
    constexpr qint64 kCellBytes = 48 * 48 * 4;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const auto object = makeTorbel(fields, 0, 0, 499, 399);
        // Image plug-ins load once, before what is measured.
        qint64 values[3] = {intCall(*object, kChangeFileIcon, {text("$QOVI_DIR_USER/small.png"), text("*s")}), 0, 0};
        ::malloc_trim(0);
        const qint64 before = statusKiB("VmRSS:");
        for (int key = 0; key < 8; ++key) {
            const std::string pattern = "*k" + std::to_string(key);
            if (intCall(*object, kChangeFileIcon, {text("$QOVI_DIR_USER/big.png"), text(pattern)}) != 0)
                values[0] = -1;
        }
        for (const MImg_type &icon : qAsConst(object->m_vecIcons))
            values[1] += icon.image.sizeInBytes();
        ::malloc_trim(0);
        values[2] = before < 0 ? -1 : statusKiB("VmRSS:") - before;
        const ssize_t written = ::write(fds[1], values, sizeof values);
        ::_exit(written == sizeof values ? 0 : 1);
    }
    ::close(fds[1]);
    qint64 values[3] = {};
    const bool answered = ::read(fds[0], values, sizeof values) == sizeof values;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(answered);
    EXPECT_EQ(values[0], 0);
    EXPECT_LE(values[1], 8 * kCellBytes + 8 * 4096) << "bytes held by the icons";
    // The sanitizer's allocator keeps what is freed for a while: only the
    // plain builds measure the process.
    if (!qovi_test::kAddressSanitized) {
        EXPECT_GE(values[2], 0) << "memory not measured";
        EXPECT_LE(values[2] * 1024, 8 * kCellBytes + (2 << 20)) << "KiB the process grew by";
    }
}

// A rename where the file system refuses the no-replace form: a file still
// moves, a name made at its target between the check and the move is never
// replaced, and a folder, which cannot move without that risk, stays.
TEST_F(TorbelConfinement, RenameWithoutTheNoReplaceForm)
{
    struct Row {
        const char *label;
        const char *from;
        bool racing;       // a file appears at the target just before the move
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
                if (row.racing && !raced) {
                    raced = true;
                    QFile theirs(kUser + "/g.txt");
                    if (theirs.open(QIODevice::WriteOnly))
                        theirs.write("theirs");
                }
                return row.linksRefused && std::strcmp(call, "linkat") == 0 ? EPERM : 0;
            });
            Torbel object;
            EXPECT_EQ(intCall(object, kFileRename, {text(std::string("$QOVI_DIR_USER/") + row.from), text("g.txt")}),
                      row.expected);
        }
        EXPECT_TRUE(refused);
        TreeState after = treeState(kUser);
        if (row.racing) {
            EXPECT_TRUE(raced);
            EXPECT_EQ(after[(kUser + "/g.txt").toStdString()], "theirs");
            after.erase((kUser + "/g.txt").toStdString());
        }
        if (row.expected == 0) {
            EXPECT_EQ(after[(kUser + "/g.txt").toStdString()], "mine");
            EXPECT_EQ(after.count((kUser + "/f.txt").toStdString()), 0u);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
