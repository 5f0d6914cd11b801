// Writing inside the output folder: links already there are not followed,
// targets that are not regular files are refused without blocking, and
// paths that leave the folder are refused before anything is written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "json_fields.h"
#include "out_folder.h"

namespace qovi_panel {
namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// An output folder beside an outside folder that holds a file the writes must never reach.
class OutFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("out/dir")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("outside")));
        put(outside("secret.txt"), "keep");
        put(out("old.csv"), "a much longer old text");
        put(out("plain.txt"), "x");
        const auto link = [&](const char *target, const char *name) {
            ASSERT_EQ(
                ::symlink(QFile::encodeName(outside(target)).constData(), QFile::encodeName(out(name)).constData()), 0);
        };
        link("secret.txt", "link.csv");
        link("", "linkdir");
        link("absent.txt", "dangling.csv");
        ASSERT_EQ(::mkfifo(QFile::encodeName(out("fifo")).constData(), 0600), 0);
    }

    QString out(const QString &name = {}) const { return m_root.path() + "/out" + (name.isEmpty() ? "" : "/" + name); }
    QString outside(const QString &name) const { return m_root.path() + "/outside/" + name; }

    QTemporaryDir m_root;
};

TEST_F(OutFolder, WritesRegularFilesMakingTheFoldersOnTheWay)
{
    const std::pair<const char *, const char *> cases[] = {
        {"new.csv", "new.csv"},
        {"sub/deeper/rows.csv", "sub/deeper/rows.csv"},
        {"old.csv", "old.csv"}, // an existing file is replaced, not written over in part
        {"dir/in.csv", "dir/in.csv"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(write_inside(out(), path_inside(c.first), "1,2\n"), "") << c.first;
        EXPECT_EQ(contents(out(c.second)), "1,2\n") << c.first;
    }
}

TEST_F(OutFolder, RefusesLinksAndTargetsThatAreNoRegularFiles)
{
    const std::pair<const char *, const char *> cases[] = {
        {"link.csv", "symbolic link"}, // a link to an outside file
        {"dangling.csv", "symbolic link"}, // a link to an outside file not there yet
        {"linkdir/secret.txt", "symbolic link"}, // a link to an outside folder
        {"linkdir/new.txt", "symbolic link"},
        {"fifo", "not a regular file"}, // must not wait for a reader
        {"dir", "cannot write"},
        {"plain.txt/x.csv", "not a folder"},
    };
    for (const auto &c : cases) {
        const std::string error = write_inside(out(), path_inside(c.first), "overwritten");
        EXPECT_NE(error.find(c.second), std::string::npos) << c.first << ": " << error;
        EXPECT_NE(error.find(c.first), std::string::npos) << error; // names the file
    }
    EXPECT_EQ(contents(outside("secret.txt")), "keep");
    EXPECT_FALSE(QFile::exists(outside("absent.txt")));
    EXPECT_FALSE(QFile::exists(outside("new.txt")));
    EXPECT_TRUE(QFileInfo(out("dir")).isDir());
}

TEST(OutFolderPath, RefusesPathsThatLeaveTheFolder)
{
    for (const char *path : {"", ".", "..", "../x.png", "/tmp/x.png", "a/../../x.png", "./../x.png"})
        EXPECT_THROW(path_inside(QString::fromUtf8(path)), InputError) << path;
    EXPECT_EQ(path_inside(QStringLiteral("a/./b/../c.png")), QStringLiteral("a/c.png"));
    EXPECT_EQ(path_inside(QStringLiteral("shots//a.png")), QStringLiteral("shots/a.png"));
}

} // namespace
} // namespace qovi_panel
