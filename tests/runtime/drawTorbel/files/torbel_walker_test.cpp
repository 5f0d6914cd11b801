// The one tree walk of the search, size and delete methods: a folder
// swapped for a link while a walk runs, and trees deeper than a walk may go.
#include <fcntl.h>
#include <unistd.h>

#include "torbel_test_support.h"
#include "files/torbel_walker.h"
#include "files/torbel_test_gates.h"

namespace {

using namespace torbel_test;

enum Method { kFileDeletion = 2, kGetFileSize = 12, kFilefind = 15 };

// Installs a walk hook for one test and removes it afterwards.
class HookGuard {
public:
    explicit HookGuard(torbel_walk::ActionHook hook) { torbel_walk::setActionHook(std::move(hook)); }
    ~HookGuard() { torbel_walk::setActionHook({}); }
};

class TorbelWalker : public TorbelTest {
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
TEST_F(TorbelWalker, FolderSwappedForALinkDuringAWalk)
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

QString treeOf(const QString &top, int levels)
{
    QString path = top;
    for (int i = 0; i < levels; ++i)
        path += "/d";
    return path;
}

// A tree within the walk's bound answers correctly; one beyond it answers -1
// and keeps all it holds.
TEST_F(TorbelWalker, DeepTrees)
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

} // namespace
