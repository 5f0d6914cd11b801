// The CSV files of one load: each file read once whatever path names it,
// read again once it changed, and every reader answered as if it had read
// the file itself.
#include <gtest/gtest.h>

#include <QFile>
#ifdef _WIN32
#include <filesystem>
#endif
#include <QFileDevice>
#include <QDateTime>
#include <string>
#include <vector>

#include "csv/csv_file.h"
#include "csv/csv_file_cache.h"
#include "csv_file_cache_probe.h"
#include "csv_shared_text.h"
#include "folvane_source_test_support.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::describe;
using folvane_test::FileReads;
using folvane_test::HostTest;
using folvane_test::mixedText;
using folvane_test::sameBits;
using folvane_test::sameSeries;
using folvane_test::TempFolder;
using XYPictureDomain::CCsvFile;

struct ReaderCase {
    int xColumn, yColumn, startRow, rowCount, xStep;
};

// Settings of every kind, some of them twice.
const ReaderCase kReaders[] = {
    {1, 2, 1, 0, 0}, {1, 2, 1, 0, 0}, {2, 3, 2, 0, 0}, {3, 1, 1, 2, 0},
    {1, 2, 4, 0, 0}, {9, 2, 1, 0, 5}, {1, 4, 1, 0, 0}, {2, 3, 2, 0, 0},
};

CCsvFile readerOf(const ReaderCase &c)
{
    return CCsvFile(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
}

class CsvFileCache : public HostTest {
protected:
    // Each reader through the cache answers what it answers reading the file itself.
    void expectSameAsOwnRead(XYPictureDomain::CsvFileCache &cache, const std::string &path)
    {
        for (const ReaderCase &c : kReaders) {
            SCOPED_TRACE("columns " + std::to_string(c.xColumn) + ", " + std::to_string(c.yColumn) + ", start " +
                         std::to_string(c.startRow));
            CCsvFile own = readerOf(c);
            CCsvFile cached = readerOf(c);
            const int expected = own.ReadFromFile(QString::fromStdString(path));
            EXPECT_EQ(cache.Read(QString::fromStdString(path), cached), expected);
            EXPECT_TRUE(sameSeries(cached.GetXValue(), own.GetXValue()));
            EXPECT_TRUE(sameSeries(cached.GetYValue(), own.GetYValue()));
        }
    }

    TempFolder m_folder;
};

TEST_F(CsvFileCache, EightReadersOfOneFileReadItOnce)
{
    const std::string path = m_folder.write("rows.csv", "1,10,100\n2,20,200\n\"3\",30,300\n4,40,400\n");
    XYPictureDomain::CsvFileCache cache;
    expectSameAsOwnRead(cache, path);
    EXPECT_EQ(FileReads(cache), 1);
    // Values by hand for two of them: the rows from the start (the stand-in
    // host splits the quoted line keeping its quotes: X is no number), and
    // the third column as X for two rows.
    CCsvFile first(1, 2, 1, 0, 0);
    ASSERT_EQ(cache.Read(QString::fromStdString(path), first), 0);
    EXPECT_TRUE(sameSeries(first.GetXValue(), {1, 2, 0, 4}));
    EXPECT_TRUE(sameSeries(first.GetYValue(), {10, 20, 30, 40}));
    CCsvFile two(3, 1, 1, 2, 0);
    ASSERT_EQ(cache.Read(QString::fromStdString(path), two), 0);
    EXPECT_TRUE(sameSeries(two.GetXValue(), {100, 200}));
    EXPECT_TRUE(sameSeries(two.GetYValue(), {1, 2}));
    // Another name of the same file (on Windows a hard link: QFile::link
    // makes a shortcut there, a file of its own).
    const std::string link = m_folder.path() + "/link.csv";
#ifdef _WIN32
    std::error_code error;
    std::filesystem::create_hard_link(path, link, error);
    ASSERT_FALSE(error) << error.message();
#else
    ASSERT_TRUE(QFile::link(QString::fromStdString(path), QString::fromStdString(link)));
#endif
    expectSameAsOwnRead(cache, link);
    EXPECT_EQ(FileReads(cache), 1);
}

TEST_F(CsvFileCache, ChangedFileIsReadAgain)
{
    const std::string path = m_folder.write("rows.csv", "1,10,100\n");
    XYPictureDomain::CsvFileCache cache;
    expectSameAsOwnRead(cache, path);
    ASSERT_EQ(FileReads(cache), 1);

    m_folder.write("rows.csv", "5,50,500\n6,60,600\n"); // another size
    expectSameAsOwnRead(cache, path);
    EXPECT_EQ(FileReads(cache), 2);
    CCsvFile reader(1, 2, 1, 0, 0);
    ASSERT_EQ(cache.Read(QString::fromStdString(path), reader), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {5, 6}));

    // The same size, written an hour later.
    m_folder.write("rows.csv", "7,70,700\n8,80,800\n");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    file.close();
    expectSameAsOwnRead(cache, path);
    EXPECT_EQ(FileReads(cache), 3);
    ASSERT_EQ(cache.Read(QString::fromStdString(path), reader), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {7, 8}));
    EXPECT_EQ(FileReads(cache), 3);
}

TEST_F(CsvFileCache, FailuresAndEncodingsAnswerAsTheFileItself)
{
    const QString text = QStringLiteral("1,2,3\n4,5,6\nx\n");
    QByteArray utf16("\xfe\xff", 2);
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() >> 8);
        utf16 += static_cast<char>(c.unicode() & 0xFF);
    }
    const std::string files[] = {
        m_folder.write("utf16.csv", utf16),
        m_folder.write("utf8.csv", "\xef\xbb\xbf" + text.toUtf8()),
        m_folder.write("empty.csv", ""),
        m_folder.write("short.csv", "1\n2\n"),
    };
    XYPictureDomain::CsvFileCache cache;
    for (const std::string &path : files) {
        SCOPED_TRACE(path);
        expectSameAsOwnRead(cache, path);
    }
    EXPECT_EQ(FileReads(cache), 4);
    CCsvFile reader(1, 2, 1, 2, 0);
    ASSERT_EQ(cache.Read(QString::fromStdString(files[0]), reader), 0);
    EXPECT_TRUE(sameSeries(reader.GetXValue(), {1, 4}));
    // A NUL ends no name early: the name before it is an existing file.
    for (const std::string &missing :
         {m_folder.path() + "/missing.csv", m_folder.path(), files[1] + std::string("\0x", 2)}) {
        SCOPED_TRACE(missing);
        ASSERT_EQ(cache.Read(QString::fromStdString(missing), reader), 3);
        EXPECT_TRUE(reader.GetXValue().empty());
    }
    EXPECT_EQ(FileReads(cache), 4);
}

// Readers that a load expected but that never ask, and readers it did not
// expect, get what they read alone from one read of the file.
TEST_F(CsvFileCache, ExpectedReadersAreGuessesOnly)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.write("rows.csv", mixedText()));
    XYPictureDomain::CsvFileCache cache;
    cache.Expect({{1, 3, 2, 0, 0}, {1, 4, 2, 0, 0}, {1, 9, 7, 5, 0}});
    for (const ReaderCase &c : {ReaderCase{1, 2, 2, 0, 0}, ReaderCase{1, 4, 2, 0, 0}, ReaderCase{2, 8, 2, 0, 3}}) {
        SCOPED_TRACE(describe(c));
        CCsvFile cached(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        CCsvFile alone(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        EXPECT_EQ(cache.Read(path, cached), alone.ReadFromFile(path));
        EXPECT_TRUE(sameBits(cached.GetXValue(), alone.GetXValue()));
        EXPECT_TRUE(sameBits(cached.GetYValue(), alone.GetYValue()));
    }
    EXPECT_EQ(FileReads(cache), 1);
}

// A result handed over to the one reader expected to ask for it, parsed for
// it or along with another, is read again for a reader that asks after all.
TEST_F(CsvFileCache, ExpectedReadersAskingAgainAfterAHandOverReadsTheSame)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.write("rows.csv", mixedText()));
    XYPictureDomain::CsvFileCache cache;
    cache.Expect({{1, 3, 2, 0, 0}, {1, 5, 2, 30, 0}});
    for (const ReaderCase &c : {ReaderCase{1, 3, 2, 0, 0}, ReaderCase{1, 5, 2, 30, 0}}) {
        CCsvFile alone(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
        const int code = alone.ReadFromFile(path);
        ASSERT_FALSE(alone.GetYValue().empty());
        for (int ask = 1; ask <= 3; ++ask) {
            SCOPED_TRACE(describe(c) + ", ask " + std::to_string(ask));
            CCsvFile cached(c.xColumn, c.yColumn, c.startRow, c.rowCount, c.xStep);
            EXPECT_EQ(cache.Read(path, cached), code);
            EXPECT_TRUE(sameBits(cached.GetXValue(), alone.GetXValue()));
            EXPECT_TRUE(sameBits(cached.GetYValue(), alone.GetYValue()));
        }
    }
    EXPECT_EQ(FileReads(cache), 1);
}

} // namespace
