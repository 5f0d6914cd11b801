// Listing against real folders in the private storage: the sort table, the
// name filters, folders only, search mode, and the ways up and out.
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;
using Names = std::vector<std::string>;

// Each test starts from folder d holding five visible files, three folders and one hidden file,
// with the browser already inside d rather than at the root level, so a test only sets keys or
// filters and calls list().
class TorbelListing : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        const QString d = kUser + "/d";
        // Names, sizes and whole-second times chosen so that every key orders differently.
        writeFile(d + "/B.txt", QByteArray(30, 'b'), 1700000300);
        writeFile(d + "/a.txt", QByteArray(10, 'a'), 1700000100);
        writeFile(d + "/c.csv", QByteArray(20, 'c'), 1700000200);
        writeFile(d + "/x.CSV", QByteArray(5, 'x'), 1700000400);
        writeFile(d + "/mycsv", QByteArray(1, 'm'), 1700000500);
        makeFolder(d + "/z");
        makeFolder(d + "/oldcsv");
        makeFolder(d + "/data");
        // No expected list below contains .hidden, so each listing checked here leaves hidden
        // names out; SortTable's count of 8 is the three folders and five visible files.
        writeFile(d + "/.hidden", "h");
        object.m_strCurPath = d;
        object.m_bAtRoot = 0;
    }

    // Sets m_bReload before each FileStorage call so the listing is rebuilt; without it a second
    // call keeps the previous m_listShow, as NoReloadWhileNotStaleOrInSearchMode shows. The dot
    // entries are dropped so the tables hold real names only.
    Names list()
    {
        object.m_bReload = 1;
        object.FileStorage();
        Names names = shownNames(object);
        names.erase(
            std::remove_if(names.begin(), names.end(), [](const std::string &n) { return n == "." || n == ".."; }),
            names.end());
        return names;
    }

    Torbel object;
};

// Without a key, descending changes nothing and names come in name order. Names sort with capitals
// first, so B.txt precedes a.txt. Time ascending follows the written times of a, c, B, x and
// mycsv; size ascending follows 1, 5, 10, 20 and 30 bytes.
TEST_F(TorbelListing, SortTable)
{
    struct Row {
        int key; // 0 none, 1 name, 2 time, 3 size
        int descending;
        Names expected;
    };
    const std::vector<Row> table = {
        {0, 0, {"data", "oldcsv", "z", "B.txt", "a.txt", "c.csv", "mycsv", "x.CSV"}},
        {0, 1, {"data", "oldcsv", "z", "B.txt", "a.txt", "c.csv", "mycsv", "x.CSV"}},
        {1, 0, {"data", "oldcsv", "z", "B.txt", "a.txt", "c.csv", "mycsv", "x.CSV"}},
        {1, 1, {"z", "oldcsv", "data", "x.CSV", "mycsv", "c.csv", "a.txt", "B.txt"}},
        {2, 0, {"a.txt", "c.csv", "B.txt", "x.CSV", "mycsv"}},
        {2, 1, {"mycsv", "x.CSV", "B.txt", "c.csv", "a.txt"}},
        {3, 0, {"mycsv", "x.CSV", "a.txt", "c.csv", "B.txt"}},
        {3, 1, {"B.txt", "c.csv", "a.txt", "x.CSV", "mycsv"}},
    };
    for (const Row &row : table) {
        object.m_bSortName = row.key == 1;
        object.m_bSortTime = row.key == 2;
        object.m_bSortSize = row.key == 3;
        object.m_bDescending = row.descending;
        Names names = list();
        ASSERT_EQ(names.size(), 8u) << row.key << "/" << row.descending;
        // Folders always come first; times and sizes of folders are the file system's, so
        // the time and size rows check the files only.
        const Names folders(names.begin(), names.begin() + 3);
        EXPECT_EQ(std::set<std::string>(folders.begin(), folders.end()),
                  (std::set<std::string>{"data", "oldcsv", "z"}));
        if (row.key >= 2)
            names.erase(names.begin(), names.begin() + 3);
        EXPECT_EQ(names, row.expected) << "key " << row.key << " descending " << row.descending;
    }
}

// Patterns match folders as well as files (oldcsv), need no dot (mycsv) and ignore case (x.CSV);
// an entry matching any pattern is kept. Folders-only keeps just the folders that also match, so
// *pdf leaves nothing.
TEST_F(TorbelListing, FilterTable)
{
    struct Row {
        QStringList filters;
        int foldersOnly;
        Names expected;
    };
    const std::vector<Row> table = {
        {{"*csv"}, 0, {"oldcsv", "c.csv", "mycsv", "x.CSV"}},
        {{"*txt", "*pdf"}, 0, {"B.txt", "a.txt"}},
        {{}, 1, {"data", "oldcsv", "z"}},
        {{"*pdf"}, 1, {}},
        {{"*csv"}, 1, {"oldcsv"}},
    };
    for (const Row &row : table) {
        object.m_listFilters = row.filters;
        object.m_bFoldersOnly = row.foldersOnly;
        EXPECT_EQ(list(), row.expected) << row.filters.join(",").toStdString() << " " << row.foldersOnly;
    }
}

// A second FileStorage without a reload request keeps the old list although new.txt now exists; in
// search mode a reload request is consumed, m_bReload back to 0, without relisting.
TEST_F(TorbelListing, NoReloadWhileNotStaleOrInSearchMode)
{
    object.m_bReload = 1;
    object.FileStorage();
    const int before = object.m_listShow.size();
    writeFile(kUser + "/d/new.txt", "n");
    object.FileStorage();
    EXPECT_EQ(object.m_listShow.size(), before);
    object.m_bSearchMode = 1;
    object.m_bReload = 1;
    object.FileStorage();
    EXPECT_EQ(object.m_listShow.size(), before);
    EXPECT_EQ(object.m_bReload, 0);
}

// An empty or outside current folder lists nothing: never the working directory.
TEST_F(TorbelListing, OnlyTheRootsAreListed)
{
    // secret.txt gives the outside folder an entry that any listing of it would show, so an empty
    // result means the path was refused, not that the folder was empty.
    for (const QString &path : {QString(), QStringLiteral("/storage/outside"), QStringLiteral("/storage/user_dirx"),
                                QStringLiteral("/tmp")}) {
        writeFile("/storage/outside/secret.txt", "s");
        object.m_strCurPath = path;
        EXPECT_EQ(list(), Names{}) << path.toStdString();
    }
}

// An icon registered for suffix CSV replaces the picture of x.CSV only: the suffix match is
// case-sensitive, unlike the name filters, and ChangeFilePicture answers true only when it drew a
// custom picture.
TEST_F(TorbelListing, CustomIconBySuffixIsCaseSensitive)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(0xFF0000);
    object.m_vecIcons.append(MImg_type{red, QStringLiteral("CSV")});
    object.m_listFilters = QStringList{"*csv"};
    list();
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(0);
    QPainter painter(&canvas);
    // A QRect made from two points includes both corners, so this rect is 5 by 5: red reaches
    // pixel (4,4) and (5,5) stays black, showing the icon fills the rect and no more.
    QRect rect(QPoint(0, 0), QPoint(4, 4));
    const auto indexOf = [&](const char *name) {
        const Names names = shownNames(object);
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    };
    EXPECT_FALSE(object.ChangeFilePicture(&painter, indexOf("c.csv"), rect));
    EXPECT_TRUE(object.ChangeFilePicture(&painter, indexOf("x.CSV"), rect));
    painter.end();
    EXPECT_EQ(rgbAt(canvas, 4, 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 5, 5), 0u);
}

} // namespace
