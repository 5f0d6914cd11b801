// The browser's own folder listing against Qt's.
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

using TorbelFolderListing = TorbelTest;

// The browser's own listing gives exactly what Qt's folder listing gives with
// the same flags, for every key, order, filter and the folders-only view, in
// a folder of every kind of entry: links to files, folders and a FIFO,
// dangling links, a FIFO, hidden names, ties of time and size, and names
// that differ only in case.
TEST_F(TorbelFolderListing, ListingMatchesQtsFolderListing)
{
    const QString d = kUser + "/mixed";
    writeFile(d + "/b.csv", QByteArray(10, 'b'), 1700000100);
    writeFile(d + "/B.CSV", QByteArray(10, 'B'), 1700000100);
    writeFile(d + "/a.txt", QByteArray(30, 'a'), 1700000300);
    writeFile(d + "/c", QByteArray(5, 'c'), 1700000200);
    writeFile(d + "/.hidden.csv", "h");
    makeFolder(d + "/sub");
    makeFolder(d + "/Folder.csv");
    makeFolder(d + "/.hiddendir");
    makeLink(d + "/a.txt", d + "/tofile.csv");
    makeLink(d + "/sub", d + "/todir");
    makeLink(d + "/none", d + "/dangling.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/fifo.csv").constData(), 0666), 0);
    makeLink(d + "/fifo.csv", d + "/tofifo");
    struct Sort {
        int name, time, size;
        QDir::SortFlags flags;
    };
    const std::vector<Sort> sorts = {
        {0, 0, 0, QDir::DirsFirst | QDir::Name},
        {1, 0, 0, QDir::DirsFirst | QDir::Name},
        {0, 1, 0, QDir::DirsFirst | QDir::Time},
        {0, 0, 1, QDir::DirsFirst | QDir::Size},
    };
    const std::vector<QStringList> filters = {{}, {"*csv"}, {"*CSV", "*txt"}, {"*.nothing"}};
    for (const Sort &sort : sorts) {
        for (const int descending : {0, 1}) {
            for (const int foldersOnly : {0, 1}) {
                for (const QStringList &filter : filters) {
                    Torbel object;
                    object.m_strCurPath = d;
                    object.m_bAtRoot = 0;
                    object.m_bSortName = sort.name;
                    object.m_bSortTime = sort.time;
                    object.m_bSortSize = sort.size;
                    object.m_bDescending = descending;
                    object.m_bFoldersOnly = foldersOnly;
                    object.m_listFilters = filter;
                    object.FileStorage();
                    // Names turn around when descending; time and size when ascending.
                    const bool nameKey = !sort.time && !sort.size;
                    const bool reversed = sort.name ? descending : (nameKey ? false : !descending);
                    QDir dir(d);
                    const QFileInfoList qt =
                        dir.entryInfoList(filter, foldersOnly ? QDir::Dirs : QDir::AllEntries,
                                          sort.flags | (reversed ? QDir::Reversed : QDir::SortFlags()));
                    std::vector<std::string> expected;
                    for (const QFileInfo &entry : qt)
                        expected.push_back(entry.filePath().toStdString());
                    std::vector<std::string> listed;
                    for (const QFileInfo &entry : object.m_listShow)
                        listed.push_back(entry.filePath().toStdString());
                    EXPECT_EQ(listed, expected)
                        << "sort " << sort.name << sort.time << sort.size << " descending " << descending
                        << " folders only " << foldersOnly << " filters " << filter.join(',').toStdString();
                }
            }
        }
    }
}

} // namespace
