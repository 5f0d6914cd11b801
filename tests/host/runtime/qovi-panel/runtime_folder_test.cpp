// The private runtime folder of a run without XDG_RUNTIME_DIR: Qt accepts
// only a folder of mode 0700 owned by the user, the run leaves none behind,
// and Qt's complaint about a missing one never reaches standard error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "panel_runner.h"
#include "runtime_folder.h"

namespace panel_test {
namespace {

const char kVariable[] = "XDG_RUNTIME_DIR";

// Puts the variable back as the test found it.
class SavedVariable {
public:
    SavedVariable() : m_set(qEnvironmentVariableIsSet(kVariable)), m_value(qgetenv(kVariable)) {}
    ~SavedVariable()
    {
        if (m_set)
            qputenv(kVariable, m_value);
        else
            qunsetenv(kVariable);
    }

private:
    bool m_set;
    QByteArray m_value;
};

TEST(RuntimeFolder, PrivateWhileItLivesAndGoneAfter)
{
    const SavedVariable saved;
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "XDG_RUNTIME_DIR empty" : "XDG_RUNTIME_DIR unset");
        if (empty)
            qputenv(kVariable, "");
        else
            qunsetenv(kVariable);
        QString path;
        {
            const qovi_panel::RuntimeFolder folder;
            path = folder.path();
            ASSERT_FALSE(path.isEmpty());
            EXPECT_EQ(qgetenv(kVariable), QFile::encodeName(path));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            EXPECT_EQ(st.st_uid, ::getuid());
            // What Qt or a plug-in leaves in it goes with it.
            write_file(path, "sub/left.txt", "x");
        }
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_FALSE(qEnvironmentVariableIsSet(kVariable));
    }
}

TEST(RuntimeFolder, LeavesTheEnvironmentsOwn)
{
    const SavedVariable saved;
    QTemporaryDir own;
    qputenv(kVariable, QFile::encodeName(own.path()));
    {
        const qovi_panel::RuntimeFolder folder;
        EXPECT_TRUE(folder.path().isEmpty());
        EXPECT_EQ(qgetenv(kVariable), QFile::encodeName(own.path()));
    }
    EXPECT_EQ(qgetenv(kVariable), QFile::encodeName(own.path()));
    EXPECT_TRUE(QFileInfo(own.path()).isDir());
}

// A whole run, painting included, without the variable: nothing of Qt's
// runtime folder on standard error, and no folder left in TMPDIR.
TEST(RuntimeFolder, RunWithoutOneSaysNothingOfItAndLeavesNoFolder)
{
    QTemporaryDir temp;
    const Scenario scenario(R"({"steps": [{"draw": "empty.png", "size": [7, 5]}]})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(kVariable);
    environment.insert("TMPDIR", temp.path());
    const PanelRun run = run_panel({scenario.path()}, environment);
    EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(kVariable)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("QStandardPaths")) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(scenario.dir()).filePath("empty.png")));
    const QStringList left = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

} // namespace
} // namespace panel_test
