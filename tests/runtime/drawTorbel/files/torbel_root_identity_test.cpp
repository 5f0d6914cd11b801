// The storage roots by identity, through the file operations: roots named
// through links, a stick swapped or pulled while a method runs, and file
// systems mounted inside a root. Whatever the moment, a method acts on one
// stick as a whole or answers -1 with nothing changed; once it has worked
// from the stick it checked, no other stick and nothing under the mount point
// is touched; and no walk enters, nor any method acts through, a mount inside
// a root.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>

#include "files/torbel_fd.h"
#include "files/torbel_test_gates.h"
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

enum Method { kFileDeletion = 2, kFileRename = 3, kFileCreation = 4, kGetFileSize = 12, kFilefind = 15 };

// Every entry below `folder` by its place there (see treeState).
using Tree = TreeState;

Tree treeBelow(const QString &folder)
{
    Tree below;
    const size_t prefix = folder.toStdString().size();
    for (const auto &[path, value] : treeState(folder))
        below[path.substr(prefix)] = value;
    return below;
}

// A tree reached through an open handle, wherever it is mounted now.
QString handlePath(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

void mountTmpfs(const QString &where)
{
    ASSERT_EQ(::mount("qovi-test", QFile::encodeName(where).constData(), "tmpfs", 0, "mode=0755"), 0)
        << where.toStdString() << ": " << std::strerror(errno);
}

void unmountAll(const QString &where)
{
    while (::umount2(QFile::encodeName(where).constData(), MNT_DETACH) == 0) {}
}

// One stick's content, told apart by its marker: the answers of the size and
// the search, and the content of every file, differ from stick to stick.
void fillStick(const QString &root, const QByteArray &marker, int bytes)
{
    writeFile(root + "/big/" + marker + ".txt", QByteArray(bytes, marker[0]));
    writeFile(root + "/big/" + marker + "/m.txt", QByteArray());
    writeFile(root + "/f.txt", marker);
}

// The figures a method gives for one stick's content (see fillStick).
struct Figures {
    int size;
    QString found; // the one search result
};

const std::map<QByteArray, Figures> kFigures = {
    {"a", {5, kUsb + "/big/a/m.txt"}},
    {"b", {7, kUsb + "/big/b/m.txt"}},
    {"u", {11, kUsb + "/big/u/m.txt"}},
};

struct Row {
    const char *label;
    int method;
    std::vector<std::string> args;
    // What the method does to a stick's tree when it acts on it.
    std::function<Tree(Tree)> effect;
};

Tree withoutBig(Tree tree)
{
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.rfind("/big", 0) == 0 ? tree.erase(it) : std::next(it);
    return tree;
}

Tree renamed(Tree tree)
{
    tree["/g.txt"] = tree["/f.txt"];
    tree.erase("/f.txt");
    return tree;
}

Tree withNewFile(Tree tree)
{
    tree["/big/new.txt"] = std::string();
    return tree;
}

Tree unchanged(Tree tree)
{
    return tree;
}

const std::vector<Row> kRows = {
    {"delete", kFileDeletion, {"big"}, withoutBig},
    {"rename", kFileRename, {"f.txt", "g.txt"}, renamed},
    {"create", kFileCreation, {"big", "new.txt"}, withNewFile},
    {"size", kGetFileSize, {"big"}, unchanged},
    {"search", kFilefind, {"big", "m.txt"}, unchanged},
};

enum class Swap { anotherStick, pulled };

const QStringList kMountPoints = {kUsb, kUser + "/bind", kUser + "/sb", kUser + "/own", kUser + "/holder/inner"};

// One stick in its place: a handle on it, its tree before the call and its marker.
struct Stick {
    torbel_fd::UniqueFd fd;
    Tree before;
    QByteArray marker;
};

class TorbelRootIdentity : public TorbelTest {
protected:
    // Everything a test mounted goes before the storage is emptied, which
    // would otherwise reach through the mounts.
    void TearDown() override
    {
        torbel_sys::setHook({});
        for (const QString &at : kMountPoints)
            unmountAll(at);
        TorbelTest::TearDown();
    }

    static void take(Stick &stick, const QByteArray &marker)
    {
        stick.fd = torbel_fd::UniqueFd(::open(QFile::encodeName(kUsb).constData(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(stick.fd.valid());
        stick.marker = marker;
        stick.before = treeBelow(handlePath(stick.fd.get()));
    }
};

// Stick A is swapped for stick B, or pulled, before the n-th system call of
// the method, for every n the method reaches. The folder under the mount
// point holds the same names.
TEST_F(TorbelRootIdentity, StickSwappedBeforeEachSystemCall)
{
    for (const Row &row : kRows) {
        for (const Swap swap : {Swap::anotherStick, Swap::pulled}) {
            bool reached = true;
            for (int n = 1; reached; ++n) {
                SCOPED_TRACE(std::string(row.label) + (swap == Swap::pulled ? ", pulled" : ", other stick") +
                             ", before call " + std::to_string(n));
                resetStorage();
                Stick under, a, b;
                fillStick(kUsb, "u", 11);
                take(under, "u");
                mountTmpfs(kUsb);
                fillStick(kUsb, "a", 5);
                take(a, "a");
                struct stat aInfo;
                ASSERT_EQ(::fstat(a.fd.get(), &aInfo), 0);
                // The method has worked from stick A once a call starts from a handle on it.
                bool workedOnA = false;
                int calls = 0;
                reached = false;
                torbel_sys::setHook([&](const char *, int fd, const char *) {
                    if (++calls != n) {
                        struct stat info;
                        if (!reached && fd >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == aInfo.st_dev)
                            workedOnA = true;
                        return 0;
                    }
                    reached = true;
                    if (swap == Swap::pulled) {
                        EXPECT_EQ(::umount2(QFile::encodeName(kUsb).constData(), MNT_DETACH), 0);
                    } else {
                        mountTmpfs(kUsb);
                        fillStick(kUsb, "b", 7);
                        take(b, "b");
                    }
                    return 0;
                });
                Torbel object;
                std::vector<ScriptArgs::Arg> args;
                for (const std::string &arg : row.args)
                    args.push_back(text(arg));
                const int answer = intCall(object, row.method, args);
                torbel_sys::setHook({});
                EXPECT_TRUE(reached || n > 1) << "no system call reached the hook";
                if (!reached)
                    break;

                // The stick now in place, and the sticks the method may have acted on.
                Stick &now = swap == Swap::pulled ? under : b;
                std::vector<Stick *> allowed = {&a};
                if (!workedOnA)
                    allowed.push_back(&now);
                std::vector<Stick *> changed;
                for (Stick *stick : {&under, &a, &b}) {
                    if (stick->fd.valid() && treeBelow(handlePath(stick->fd.get())) != stick->before)
                        changed.push_back(stick);
                }
                ASSERT_LE(changed.size(), 1u) << "two trees changed";
                const auto isAllowed = [&](const QByteArray &marker) {
                    return std::any_of(allowed.begin(), allowed.end(),
                                       [&](const Stick *s) { return s->marker == marker; });
                };
                if (!changed.empty()) {
                    EXPECT_TRUE(isAllowed(changed[0]->marker)) << "acted on stick " << changed[0]->marker.constData();
                    EXPECT_EQ(treeBelow(handlePath(changed[0]->fd.get())), row.effect(changed[0]->before));
                    EXPECT_EQ(answer, 0);
                } else if (row.method != kGetFileSize && row.method != kFilefind) {
                    EXPECT_EQ(answer, -1) << "answered done with nothing done";
                } else if (answer != -1) {
                    // A figure, from a stick the method could use.
                    bool matched = false;
                    for (const auto &[marker, figures] : kFigures) {
                        if (!isAllowed(marker))
                            continue;
                        if (row.method == kGetFileSize)
                            matched = matched || answer == figures.size;
                        else
                            matched = matched || (object.m_listShow.size() == 1 &&
                                                  object.m_listShow[0].absoluteFilePath() == figures.found);
                    }
                    EXPECT_TRUE(matched) << "answer " << answer;
                }
                unmountAll(kUsb);
            }
        }
    }
}

// A folder swapped for a link to an outside folder before each system call
// of a folder's size: the answer is the folder's size or -1, never 0 nor
// the outside's.
TEST_F(TorbelRootIdentity, FolderSwappedForALinkDuringItsSize)
{
    bool reached = true;
    for (int n = 1; reached; ++n) {
        SCOPED_TRACE("before call " + std::to_string(n));
        resetStorage();
        writeFile(kUser + "/t/one.txt", QByteArray(10, '1'));
        writeFile(kUser + "/t/sub/two.txt", QByteArray(7, '2'));
        writeFile(kOutside + "/far/three.txt", QByteArray(300, '3'));
        int calls = 0;
        reached = false;
        torbel_sys::setHook([&](const char *, int, const char *) {
            if (++calls == n) {
                reached = true;
                // Moved aside whole: the folder the method found keeps its content.
                EXPECT_TRUE(QDir().rename(kUser + "/t", kUser + "/moved"));
                makeLink(kOutside + "/far", kUser + "/t");
            }
            return 0;
        });
        Torbel object;
        const int answer = intCall(object, kGetFileSize, {text("$QOVI_DIR_USER/t")});
        torbel_sys::setHook({});
        EXPECT_TRUE(reached || n > 1) << "no system call reached the hook";
        if (reached)
            EXPECT_TRUE(answer == 17 || answer == -1) << "answer " << answer;
    }
}

// File systems mounted inside the user root: a folder from outside bound
// there, /storage itself bound there, and a file system of its own. No
// method acts through them or on them, and nothing outside changes.
TEST_F(TorbelRootIdentity, MountsInsideARootAreNeitherEnteredNorActedThrough)
{
    writeFile(kOutside + "/victim/one.txt", "one");
    writeFile(kOutside + "/victim/sub/two.txt", "two");
    writeFile(kUser + "/keep.txt", "keep");
    writeFile(kUser + "/holder/mine.txt", "mine");
    const struct {
        QString at;
        QString source; // empty: a file system of its own
    } mounts[] = {
        {kMountPoints[1], kOutside + "/victim"},
        {kMountPoints[2], QStringLiteral("/storage")},
        {kMountPoints[3], QString()},
        {kMountPoints[4], kOutside + "/victim"},
    };
    for (const auto &m : mounts) {
        makeFolder(m.at);
        if (m.source.isEmpty()) {
            mountTmpfs(m.at);
            writeFile(m.at + "/its.txt", "its");
        } else {
            ASSERT_EQ(::mount(QFile::encodeName(m.source).constData(), QFile::encodeName(m.at).constData(), nullptr,
                              MS_BIND, nullptr),
                      0)
                << std::strerror(errno);
        }
    }
    const Tree outside = treeBelow(kOutside);
    const Tree storage = treeBelow(QStringLiteral("/storage/user_dirx"));
    const QStringList storageTop = QDir(QStringLiteral("/storage")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const Tree own = treeBelow(kUser + "/own");
    const Tree holder = treeBelow(kUser + "/holder");
    const struct {
        int method;
        std::vector<std::string> args;
    } calls[] = {
        {kFileDeletion, {"$QOVI_DIR_USER/bind"}},
        {kFileDeletion, {"$QOVI_DIR_USER/bind/one.txt"}},
        {kFileDeletion, {"$QOVI_DIR_USER/sb/outside"}},
        {kFileDeletion, {"$QOVI_DIR_USER/sb"}},
        {kFileDeletion, {"$QOVI_DIR_USER/own"}},
        {kFileDeletion, {"$QOVI_DIR_USER/holder"}},
        {kGetFileSize, {"$QOVI_DIR_USER/bind"}},
        {kGetFileSize, {"$QOVI_DIR_USER/bind/one.txt"}},
        {kGetFileSize, {"$QOVI_DIR_USER/sb/outside"}},
        {kGetFileSize, {"$QOVI_DIR_USER/own"}},
        {kGetFileSize, {"$QOVI_DIR_USER/holder"}},
        {kFilefind, {"$QOVI_DIR_USER/bind", "one.txt"}},
        {kFilefind, {"$QOVI_DIR_USER/sb/outside", "one.txt"}},
        {kFilefind, {"$QOVI_DIR_USER/holder", "one.txt"}},
        {kFilefind, {"$QOVI_DIR_USER", "its.txt"}},
        {kFileCreation, {"$QOVI_DIR_USER/sb", "evil"}},
        {kFileCreation, {"$QOVI_DIR_USER/bind", "evil.txt"}},
        {kFileCreation, {"$QOVI_DIR_USER/own", "evil"}},
        {kFileCreation, {"$QOVI_DIR_USER", "sb/evil"}},
        {kFileRename, {"$QOVI_DIR_USER/bind", "renamed"}},
        {kFileRename, {"$QOVI_DIR_USER/bind/one.txt", "renamed.txt"}},
        {kFileRename, {"$QOVI_DIR_USER/sb/outside", "renamed"}},
        {kFileRename, {"$QOVI_DIR_USER/own", "renamed"}},
        // Moves into them.
        {kFileRename, {"$QOVI_DIR_USER/keep.txt", "bind/keep.txt"}},
        {kFileRename, {"$QOVI_DIR_USER/keep.txt", "sb/keep.txt"}},
        {kFileRename, {"$QOVI_DIR_USER/keep.txt", "own/keep.txt"}},
        {kFileRename, {"$QOVI_DIR_USER/holder/mine.txt", "inner/mine.txt"}},
    };
    for (const auto &c : calls) {
        std::string label = std::to_string(c.method);
        std::vector<ScriptArgs::Arg> args;
        for (const std::string &arg : c.args) {
            label += " " + arg;
            args.push_back(text(arg));
        }
        SCOPED_TRACE(label);
        Torbel object;
        EXPECT_EQ(intCall(object, c.method, args), -1);
        EXPECT_EQ(treeBelow(kOutside), outside);
        EXPECT_EQ(treeBelow(QStringLiteral("/storage/user_dirx")), storage);
        EXPECT_EQ(QDir(QStringLiteral("/storage")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), storageTop);
        EXPECT_EQ(treeBelow(kUser + "/own"), own);
        EXPECT_EQ(treeBelow(kUser + "/holder"), holder);
        EXPECT_TRUE(QFileInfo::exists(kUser + "/keep.txt"));
    }
}

TreeState rootsState()
{
    TreeState state = treeState(kUser);
    const TreeState usb = treeState(kUsb);
    state.insert(usb.begin(), usb.end());
    state[kUser.toStdString()] = QFileInfo(kUser).isDir() ? "<root>" : "<gone>";
    state[kUsb.toStdString()] = QFileInfo(kUsb).isDir() ? "<root>" : "<gone>";
    return state;
}

// Each root named through links: to the folders above the roots, relative,
// through ".", and chained. Every operation on such a name is refused and
// both roots keep all they hold.
TEST_F(TorbelRootIdentity, RootsNamedThroughLinksAreRefused)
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
        "up/user_dir",
        "zz/usb0",
        "rel/user_dir",
        "dotup/usb0",
        "c1/usb0",
        "c1/usb0/c1/usb0",
        "$QOVI_DIR_USER/uloop/user_dir",
        "$QOVI_DIR_USER/up2/user_dir",
        "$QOVI_DIR_USER/here/uloop/user_dir",
        "zz/usb0/zz/usb0",
        "up/user_dir/uloop/user_dir",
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

} // namespace
