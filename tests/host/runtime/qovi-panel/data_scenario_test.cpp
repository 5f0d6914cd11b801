// qovi-panel's data keys on the fixture plug-in: "files" written into the
// output folder, which becomes the folder the host reads files from, and
// "history" loaded into the host's group history.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ctime>

#include "panel_runner.h"

namespace panel_test {
namespace {

// The one object in every scenario of this file; each read and history step addresses it by the
// name "box", and its region runs from 0, 0 to 9, 9.
const char box_object[] =
    R"({"name": "box", "class": "PanelFixture", "stream_hex": "0000ff00", "region": [0, 0, 9, 9]})";

// Splices the texts together unescaped, so data must be one complete JSON member such as "files":
// {...} without braces and steps must be a JSON array; a malformed piece makes the whole scenario
// malformed.
QByteArray data_scenario(const QByteArray &data, const QByteArray &steps)
{
    return R"({"plugins": ["@FIXTURE@"], )" + data + R"(, "objects": [)" + box_object + R"(], "steps": )" + steps + "}";
}

// A failed open is recorded as a non-fatal failure naming the path; readAll on the unopened file
// then returns an empty array, so the caller's comparison fails as well instead of the test
// stopping here.
QByteArray read_all(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Call 5 of "box" with one path argument; the tests read its "int" as 0 when the file was read, 3
// when it was not found and 5 when it lies outside every allowed folder, with "text" holding the
// contents. The path goes in unescaped, so it must not contain a quote or a backslash.
QByteArray read_file_step(const QString &path)
{
    return R"({"object": "box", "call": 5, "args": [")" + path.toUtf8() + R"("]})";
}

// Seconds since the epoch of a local time text, as the free curve reads its bounds.
qint64 local_seconds(const char *text)
{
    // Without a time spec QDateTime::fromString yields a local time, so the result follows TZ; the
    // single-letter M and d accept both "2024-1-1" and "2024-01-01".
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-M-d hh:mm:ss")).toSecsSinceEpoch();
}

// label names the instantiated test; member is the "files" member in one of its two accepted
// forms.
struct FilesCase {
    const char *label;
    const char *member;
};

class ScenarioFiles : public ::testing::TestWithParam<FilesCase> {};

// One path has a folder the host must create and the other a non-ASCII name with CRLF endings;
// both must come back byte for byte, in the file on disk and through the read step.
TEST_P(ScenarioFiles, AreWrittenIntoTheOutputFolderAndReadThroughThePathRule)
{
    QTemporaryDir out;
    const Scenario scenario(data_scenario(GetParam().member, "[" + read_file_step("data/rows.csv") + "," +
                                                                 read_file_step("曲线.csv") + "]"));
    const PanelRun run = scenario.run({"--out", out.path()});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(read_all(QDir(out.path()).filePath("data/rows.csv")), QByteArray("x,y\n1,2\n3,4\n"));
    EXPECT_EQ(read_all(QDir(out.path()).filePath("曲线.csv")), QByteArray("温度\r\n5\r\n"));
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"ret": 1, "int": 0, "text": "x,y\n1,2\n3,4\n"})")));
    EXPECT_TRUE(has_members(step_line(run, 1), QJsonObject{{"int", 0}, {"text", "温度\r\n5\r\n"}}));
    // With --out given, nothing is written beside the scenario file.
    EXPECT_FALSE(QFile::exists(QDir(scenario.dir()).filePath("data/rows.csv")));
}

// The second form writes "./曲线.csv", yet the test expects the file at "曲线.csv", so a leading "./"
// names the same file. The label becomes the test name's suffix and so must be a valid test name.
INSTANTIATE_TEST_SUITE_P(Forms, ScenarioFiles,
                         ::testing::Values(FilesCase{"NameToText", R"("files": {"data/rows.csv": "x,y\n1,2\n3,4\n",
                                                         "曲线.csv": "温度\r\n5\r\n"})"},
                                           FilesCase{"ListOfPathAndText",
                                                     R"("files": [{"path": "data/rows.csv", "text": "x,y\n1,2\n3,4\n"},
                                                                 {"path": "./曲线.csv", "text": "温度\r\n5\r\n"}])"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(ScenarioFiles, WithoutOutFolderTheyGoBesideTheScenario)
{
    // No --out: the scenario's own folder takes the files, and the relative read resolves there.
    const Scenario scenario(data_scenario(R"("files": {"a.csv": "1,2\n"})", "[" + read_file_step("a.csv") + "]"));
    const PanelRun run = scenario.run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(read_all(QDir(scenario.dir()).filePath("a.csv")), QByteArray("1,2\n"));
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"int": 0, "text": "1,2\n"})")));
}

// A link already in the output folder is not followed: the run stops before
// anything runs, with status 1, and the outside file keeps its text.
TEST(ScenarioFiles, LinksInTheOutputFolderAreNotFollowed)
{
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    const QString outside = write_file(elsewhere.path(), "secret.csv", "keep");
    // a.csv links to the outside file and, next, sub links to the whole other folder, so each file
    // name in the loop has a link on its path.
    ASSERT_TRUE(QFile::link(outside, QDir(out.path()).filePath("a.csv")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(out.path()).filePath("sub")));
    // Each form runs separately; status 1 with no lines on standard output shows the host refused
    // before printing anything, whereas an error line would give status 3.
    for (const char *files : {R"("files": {"a.csv": "1\n"})", R"("files": {"sub/secret.csv": "1\n"})"}) {
        const PanelRun run = Scenario(data_scenario(files, "[]")).run({"--out", out.path()});
        EXPECT_EQ(run.exit_code, 1) << files;
        EXPECT_TRUE(run.raw.empty()) << files;
        EXPECT_TRUE(run.err.contains("symbolic link")) << run.err.toStdString();
        EXPECT_EQ(read_all(outside), QByteArray("keep")) << files;
    }
}

// A host that cannot be set up (here the output folder is a regular file)
// stops the run with status 1 before anything runs.
TEST(ScenarioFiles, AnOutputFolderThatIsAFileStopsTheRunWithOne)
{
    QTemporaryDir dir;
    const QString file = write_file(dir.path(), "not-a-folder", "x");
    const PanelRun run = Scenario(data_scenario(R"("files": {"a.csv": "1\n"})", "[]")).run({"--out", file});
    EXPECT_EQ(run.exit_code, 1);
    // The streamed front() is evaluated only when the expectation fails, that is when raw has at
    // least one line.
    EXPECT_TRUE(run.raw.empty()) << run.raw.front().toStdString();
    EXPECT_TRUE(run.err.contains("qovi-panel: ") && run.err.contains("not-a-folder")) << run.err.toStdString();
    // The file named as --out keeps its content.
    EXPECT_EQ(read_all(file), QByteArray("x"));
}

// Once the scenario has files, the output folder is the only one the host reads from.
TEST(ScenarioFiles, FilesElsewhereAreRefused)
{
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    const QString outside = write_file(elsewhere.path(), "b.csv", "1\n");
    const QString inside = QDir(out.path()).filePath("a.csv");
    // Three reads: an absolute path in another folder, an absolute path inside the output folder
    // and a missing relative name.
    const Scenario scenario(data_scenario(R"("files": {"a.csv": "1\n"})", "[" + read_file_step(outside) + "," +
                                                                              read_file_step(inside) + "," +
                                                                              read_file_step("missing.csv") + "]"));
    const PanelRun run = scenario.run({"--out", out.path()});
    // Refused and missing files are statuses the call returns, not error lines, so the run still
    // ends with 0.
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"int": 5})"))); // outside every allowed folder
    EXPECT_FALSE(step_line(run, 0).contains("text"));
    // An absolute path is accepted when it lies inside the output folder.
    EXPECT_TRUE(has_members(step_line(run, 1), object(R"({"int": 0, "text": "1\n"})")));
    EXPECT_TRUE(has_members(step_line(run, 2), object(R"({"int": 3})"))); // not found
}

// Even an empty list limits reading to the output folder: the outside file is refused with 5
// although nothing was written.
TEST(ScenarioFiles, EmptyFileListStillRestrictsTheFolder)
{
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    const QString outside = write_file(elsewhere.path(), "b.csv", "1\n");
    const PanelRun run =
        Scenario(data_scenario(R"("files": [])", "[" + read_file_step(outside) + "]")).run({"--out", out.path()});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"int": 5})")));
}

// --- history -------------------------------------------------------------------

const char plant_history[] = R"("history": [
    {"group": "plant", "members": [{"name": "a", "type": "int16"}, {"name": "b", "type": "int32"},
                                   {"name": "c", "type": "float"}, {"name": "d", "type": "double"}],
     "records": [{"time": "2024-1-1 08:00:00", "values": [-3, 70000, 1.5, 0.1]},
                 {"time": 1000, "values": [1, 2, 3, 4]},
                 {"time": "2024-01-01 09:30:00", "values": [7, -8, -0.25, 1e300]}]},
    {"group": "empty", "members": [{"name": "z", "type": "double"}]}])";

// Call 6 with the group, a comma-separated member list and start and end seconds. The tests read
// end -1 as no upper bound and both bounds as inclusive: start and end both at 08:00 still return
// the 08:00 record.
QByteArray history_step(const char *group, const char *names, qint64 start, qint64 end)
{
    return R"({"object": "box", "call": 6, "args": [")" + QByteArray(group) + R"(", ")" + names + R"(", )" +
           QByteArray::number(start) + ", " + QByteArray::number(end) + "]}";
}

// Records are given out of order; the one at second 1000 comes first in any time zone. Each value
// is printed as its member's type and value, doubles with 17 significant digits, so 0.1 reads
// 0.10000000000000001.
TEST(ScenarioHistory, RecordsComeInTimeOrderWithTheirMemberTypes)
{
    const PanelRun run =
        Scenario(data_scenario(plant_history, "[" + history_step("plant", "a,b,c,d", 0, -1) + "]")).run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(has_members(step_line(run, 0),
                            QJsonObject{{"int", 0},
                                        {"text", "int16:1 int32:2 float:3 double:4\n"
                                                 "int16:-3 int32:70000 float:1.5 double:0.10000000000000001\n"
                                                 "int16:7 int32:-8 float:-0.25 double:1.0000000000000001e+300\n"}}));
}

// Eight hours east of UTC for this test and the runs it starts.
class EastOfUtc : public ::testing::Test {
protected:
    // The earlier TZ and whether it was set at all are kept so TearDown can restore an unset
    // variable as unset rather than empty. In POSIX TZ syntax "XST-8" is eight hours east of UTC;
    // tzset() makes this process's C time functions take up the change.
    void SetUp() override
    {
        m_saved = qgetenv("TZ");
        m_had = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "XST-8");
        tzset();
    }
    void TearDown() override
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        // tzset() again, so later tests in this process see the restored zone.
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had = false;
};

TEST_F(EastOfUtc, TimeTextsAreLocalTimes)
{
    // The 09:30 record then sits at 1704067200 + 5400 = 1704072600.
    const qint64 eight = local_seconds("2024-1-1 08:00:00");
    ASSERT_EQ(eight, 1704067200); // 2024-01-01 00:00:00 UTC
    // Step 0, from eight to eight, picks only the 08:00 record, printing d before a as asked; step
    // 1, from eight + 1 with no end, picks only the 09:30 record. Both show the host read the time
    // texts in the same zone as local_seconds.
    const PanelRun run = Scenario(data_scenario(plant_history, "[" + history_step("plant", "d,a", eight, eight) + "," +
                                                                   history_step("plant", "a", eight + 1, -1) + "]"))
                             .run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(
        has_members(step_line(run, 0), QJsonObject{{"int", 0}, {"text", "double:0.10000000000000001 int16:-3\n"}}));
    EXPECT_TRUE(has_members(step_line(run, 1), QJsonObject{{"int", 0}, {"text", "int16:7\n"}}));
}

TEST(ScenarioHistory, GroupWithoutRecordsAndUnknownGroups)
{
    const PanelRun run = Scenario(data_scenario(plant_history, "[" + history_step("empty", "z", 0, -1) + "," +
                                                                   history_step("other", "z", 0, -1) + "]"))
                             .run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    // A group with members but no records answers 0 with empty text; a group absent from the
    // history answers -2.
    EXPECT_TRUE(has_members(step_line(run, 0), QJsonObject{{"int", 0}, {"text", ""}}));
    EXPECT_TRUE(has_members(step_line(run, 1), QJsonObject{{"int", -2}})); // history_unknown_group
}

TEST(ScenarioHistory, WithoutHistoryNoGroupIsKnown)
{
    const PanelRun run =
        Scenario(data_scenario(R"("variables": [])", "[" + history_step("plant", "a", 0, -1) + "]")).run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(has_members(step_line(run, 0), QJsonObject{{"int", -2}}));
}

} // namespace
} // namespace panel_test
