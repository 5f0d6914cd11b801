// Real locations: hostile paths and links against every method that takes a
// path. Nothing outside the two roots may be read, written, created
// or removed, whatever the method answers.
#include <QCryptographicHash>
#include <QDirIterator>
#include <map>

#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

// Numbers by which call() and intCall() select each Torbel method these tests give a path.
enum Method {
    kFileDeletion = 2,
    kFileRename = 3,
    kFileCreation = 4,
    kGetLastModifiedDate = 10,
    kGetFilePermission = 11,
    kGetFileSize = 12,
    kChangeFileIcon = 13,
    kFilefind = 15,
};

// Everything outside the roots that a method could touch, with its content.
std::map<QString, QByteArray> outsideState()
{
    // Maps each entry below the outside folder and the two sibling folders to its contents,
    // "<dir>" for a folder, or "<unreadable>" when the file cannot be opened; hidden and system
    // entries count too.
    std::map<QString, QByteArray> state;
    // The siblings' names differ from the roots' only by a trailing x, so a path into them must
    // still be refused.
    for (const QString &folder : {kOutside, QStringLiteral("/storage/user_dirx"), QStringLiteral("/media/usb0x")}) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            state[path] = QFileInfo(path).isDir() ? QByteArray("<dir>")
                                                  : (file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
        }
    }
    // Top-level names in /storage and /media get "<entry>" appended, so an entry created or
    // removed beside the roots changes the map even with nothing below it.
    for (const QString &top : QDir(QStringLiteral("/storage")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        state[QStringLiteral("/storage/") + top] += "<entry>";
    for (const QString &top : QDir(QStringLiteral("/media")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        state[QStringLiteral("/media/") + top] += "<entry>";
    return state;
}

class TorbelPaths : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        writeFile(kOutside + "/secret.txt", "secret");
        writeFile(kOutside + "/sub/deep.txt", "deep");
        writeFile(kOutside + "/secret.png", QByteArray());
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(0xFF00FF);
        // picture.png is a real image, so an icon call that followed a link to it would succeed
        // and leave an icon in m_vecIcons.
        ASSERT_TRUE(picture.save(kOutside + "/picture.png"));
        writeFile("/storage/user_dirx/sibling.txt", "sibling");
        writeFile("/media/usb0x/sibling.txt", "sibling");
        // Links on the stick and in the user storage that lead out of the roots.
        makeLink(QStringLiteral("/"), kUsb + "/esc");
        makeLink(kOutside, kUsb + "/out");
        makeLink(kOutside + "/secret.txt", kUsb + "/secret.txt");
        makeLink(kOutside + "/picture.png", kUsb + "/picture.png");
        // Dangling links name targets that do not exist yet, so creating or renaming onto them
        // would make new.txt or newdir outside.
        makeLink(kOutside + "/new.txt", kUsb + "/dangling.txt");
        makeLink(kOutside + "/newdir", kUsb + "/danglingdir");
        makeLink(QStringLiteral("../outside"), kUser + "/up");
        makeFolder(kUser + "/tree");
        makeLink(kOutside, kUser + "/tree/out");
        // loop leads to the tree again and parent above it, so a walk that follows links would
        // revisit the tree or leave it.
        makeLink(QStringLiteral("."), kUser + "/tree/loop");
        makeLink(QStringLiteral(".."), kUser + "/tree/parent");
        writeFile(kUser + "/tree/secret.txt", "inside");
        // Taken after all setup, so only changes made by the calls count.
        before = outsideState();
    }

    std::map<QString, QByteArray> before;
};

// One hostile call; when answersMissing is false only the outside state and the object's lists are
// checked, not the answer.
struct Attack {
    const char *label;
    int method;
    std::vector<std::string> args;
    bool answersMissing; // the path is refused as missing (-1 or "-1")
};

// Arguments without $QOVI_DIR_USER are relative to the stick, as alias/data.csv in the
// inside-links test shows; an empty folder argument names the stick itself.
const std::vector<Attack> kAttacks = {
    {"dot-dot out of the user root", kFileDeletion, {"$QOVI_DIR_USER/../outside/secret.txt"}, true},
    {"dot-dot out of the stick", kFileDeletion, {"../../storage/outside/secret.txt"}, true},
    {"absolute path on the stick", kFileDeletion, {"/storage/outside/secret.txt"}, true},
    {"sibling of the user root", kFileDeletion, {"$QOVI_DIR_USERx/sibling.txt"}, true},
    {"sibling of the stick", kFileDeletion, {"../usb0x/sibling.txt"}, true},
    {"link to the root folder", kFileDeletion, {"esc/storage/outside/secret.txt"}, true},
    {"link to the root itself", kFileDeletion, {"esc"}, true},
    {"link to an outside folder", kFileDeletion, {"out"}, true},
    {"link to an outside file", kFileDeletion, {"secret.txt"}, true},
    {"relative link up", kFileDeletion, {"$QOVI_DIR_USER/up/secret.txt"}, true},
    {"rename through a link", kFileRename, {"out/secret.txt", "taken.txt"}, true},
    {"rename out by dot-dot name", kFileRename, {"$QOVI_DIR_USER/tree/secret.txt", "../../outside/moved.txt"}, true},
    {"rename onto a dangling link",
     kFileRename,
     {"$QOVI_DIR_USER/tree/secret.txt", "../../../media/usb0/dangling.txt"},
     true},
    {"rename the stick's escape", kFileRename, {"esc", "gone"}, true},
    {"create a folder by absolute name", kFileCreation, {"$QOVI_DIR_USER", "/storage/outside/evil"}, false},
    {"create a folder by dot-dot name", kFileCreation, {"$QOVI_DIR_USER", "../outside/evil"}, true},
    {"create a file by dot-dot name", kFileCreation, {"$QOVI_DIR_USER", "../outside/evil.txt"}, true},
    {"create through a folder link", kFileCreation, {"out", "evil.txt"}, true},
    {"create a file on a dangling link", kFileCreation, {"", "dangling.txt"}, false},
    {"create a folder on a dangling link", kFileCreation, {"", "danglingdir"}, false},
    {"date through a link", kGetLastModifiedDate, {"secret.txt"}, true},
    {"date by dot-dot", kGetLastModifiedDate, {"$QOVI_DIR_USER/../outside/secret.txt"}, true},
    {"rights through a link", kGetFilePermission, {"out/secret.txt"}, true},
    {"size through a link", kGetFileSize, {"secret.txt"}, true},
    {"size of an outside folder", kGetFileSize, {"out"}, true},
    {"size of a tree with outside links", kGetFileSize, {"$QOVI_DIR_USER/tree"}, false},
    {"icon picture through a link", kChangeFileIcon, {"picture.png", "*png"}, true},
    {"icon picture by dot-dot", kChangeFileIcon, {"$QOVI_DIR_USER/../outside/picture.png", "*png"}, true},
    {"search through a link", kFilefind, {"out", "secret.txt"}, true},
    {"search a tree with loops and outside links", kFilefind, {"$QOVI_DIR_USER/tree", "deep.txt"}, true},
    {"recursive delete with outside links", kFileDeletion, {"$QOVI_DIR_USER/tree"}, false},
};

TEST_F(TorbelPaths, NoMethodReachesOutsideTheRoots)
{
    int escapes = 0;
    for (const Attack &attack : kAttacks) {
        // A fresh object per attack, so icons or search results from one attack are never blamed
        // on another.
        Torbel object;
        std::vector<ScriptArgs::Arg> args;
        for (const std::string &a : attack.args)
            args.push_back(text(a));
        const CallResult r = call(object, attack.method, args);
        if (attack.answersMissing) {
            EXPECT_TRUE((r.hasInt && r.intResult == -1) || (r.hasText && r.text == "-1")) << attack.label;
        }
        const auto after = outsideState();
        // before is replaced after a failure, so each following attack is judged only on the
        // changes it makes itself.
        if (after != before) {
            ++escapes;
            ADD_FAILURE() << attack.label << ": the world outside the roots changed";
            before = after;
        }
        // No outside picture became a custom icon, no outside file a search result.
        EXPECT_TRUE(object.m_vecIcons.isEmpty()) << attack.label;
        for (const QFileInfo &found : object.m_listFind)
            EXPECT_FALSE(found.absoluteFilePath().startsWith(kOutside)) << attack.label;
    }
    EXPECT_EQ(escapes, 0);
}

// A recursive delete removes the links themselves and everything real below the folder.
TEST_F(TorbelPaths, RecursiveDeleteRemovesLinksNotTargets)
{
    Torbel object;
    // 0 means done: the tree goes, including its links, while the user root and everything outside
    // stay as they were.
    EXPECT_EQ(intCall(object, kFileDeletion, {text("$QOVI_DIR_USER/tree")}), 0);
    EXPECT_FALSE(QFileInfo::exists(kUser + "/tree"));
    EXPECT_TRUE(QFileInfo(kUser).isDir());
    EXPECT_EQ(outsideState(), before);
}

// A link that stays inside the roots is followed like any folder.
TEST_F(TorbelPaths, LinksInsideTheRootsStillWork)
{
    writeFile(kUser + "/real/data.csv", "12345");
    // alias leads from the stick into the user root, so it stays inside and must be followed.
    makeLink(kUser + "/real", kUsb + "/alias");
    Torbel object;
    // data.csv holds five bytes, so the size read through the link is 5.
    EXPECT_EQ(intCall(object, kGetFileSize, {text("alias/data.csv")}), 5);
    EXPECT_EQ(intCall(object, kFileCreation, {text("alias"), text("more.txt")}), 0);
    EXPECT_TRUE(QFileInfo::exists(kUser + "/real/more.txt"));
    EXPECT_EQ(intCall(object, kFileDeletion, {text("alias")}), 0); // the link, not the folder
    EXPECT_TRUE(QFileInfo::exists(kUser + "/real/data.csv"));
}

// The view never opens a folder whose real location leaves the roots.
TEST_F(TorbelPaths, DoublePressOnAnOutsideLinkDoesNotOpenIt)
{
    TorbelFields f;
    const auto object = makeTorbel(f, 0, 0, 499, 399);
    object->m_strCurPath = kUsb;
    object->m_bAtRoot = 0;
    // The view shows the stick rather than the root list, so the out link appears among its rows.
    paint(*object, 500, 400);
    const auto names = shownNames(*object);
    const int row = int(std::find(names.begin(), names.end(), "out") - names.begin());
    // find gives names.size() when "out" is missing, which this assert catches.
    ASSERT_LT(row, int(names.size()));
    // The vertical middle of that row: content top, plus row times the row height, plus half a
    // row.
    const int y = object->m_rcContent.top() + row * f.rowHeight + f.rowHeight / 2;
    // The tick count is set by the test, and the third call comes 100 ticks after the first two at
    // the same point, so the double press does not depend on the real clock.
    qovi::standin::set_tick_count(1000);
    object->RunAndDrawObj(22222, 50, y);
    object->RunAndDrawObj(11111, 50, y);
    qovi::standin::advance_tick(100);
    object->RunAndDrawObj(22222, 50, y);
    // The link leads out of the roots, so the view stays at the stick.
    EXPECT_EQ(object->m_strCurPath, kUsb);
    paint(*object, 500, 400);
    for (const QFileInfo &entry : object->m_listShow)
        EXPECT_FALSE(entry.absoluteFilePath().startsWith(kOutside));
}

} // namespace
