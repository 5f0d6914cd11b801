// Scenarios and command lines qovi-panel refuses before it runs anything:
// a message on standard error, nothing on standard output, exit status 2.
// The table of scenarios runs in-process through the scenario reader, which
// raises every one of those messages; a few runs of the program show the
// status and the empty output.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "panel_runner.h"
#include "qovi-panel/scenario.h"

namespace panel_test {
namespace {

void expect_refused(const PanelRun &run, const std::string &what)
{
    EXPECT_EQ(run.exit_code, 2) << what;
    EXPECT_TRUE(run.raw.empty()) << what << ": printed " << (run.raw.empty() ? "" : run.raw[0].toStdString());
    // Qt may warn on standard error too; the program's own message must be there.
    EXPECT_TRUE(run.err.contains("qovi-panel: ") || run.err.contains("usage: qovi-panel"))
        << what << ": " << run.err.toStdString();
}

struct BadCase {
    const char *scenario;
    const char *message; // a part of the error message
};

// The reader's message for a scenario it refuses; empty when it accepts it.
std::string refusal(const char *scenario)
{
    QTemporaryDir dir;
    try {
        qovi_panel::parse_scenario(with_paths(scenario), dir.path());
    } catch (const qovi_panel::ScenarioError &e) {
        return e.what();
    }
    return {};
}

class BadScenario : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScenario, IsRefusedWithAClearMessage)
{
    const std::string why = refusal(GetParam().scenario);
    EXPECT_NE(why.find(GetParam().message), std::string::npos) << GetParam().scenario << "\n-> " << why;
}

// The program itself: status 2, the message on standard error, no line on
// standard output; each scenario lists the fixture first, and nothing may be
// loaded before the check.
TEST(BadScenarioRun, ExitsWithTwoAndSaysWhy)
{
    const BadCase cases[] = {
        {R"({"plugins": ["@FIXTURE@"])", "not JSON"},
        {R"({"plugins": ["@FIXTURE@"], "plugins": []})", "the key \"plugins\" is given twice"},
        {R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "int8"}]}]})",
         "\"int8\""},
    };
    for (const BadCase &c : cases) {
        const PanelRun run = Scenario(c.scenario).run();
        expect_refused(run, c.scenario);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScenario,
    ::testing::Values(
        BadCase{R"({"plugins": ["@FIXTURE@"])", "not JSON"}, BadCase{R"(["@FIXTURE@"])", "must be a JSON object"},
        // A key given twice is refused wherever it is, rather than one of them winning.
        BadCase{R"({"plugins": ["@FIXTURE@"], "plugins": []})", "the key \"plugins\" is given twice in the top level"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "steps": [{"tick": 5}, {"tick": 1, "tick": 2}]})",
                "the key \"tick\" is given twice in steps[1]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": {"a.csv": "1", "a.csv": "2"}})",
                "the key \"a.csv\" is given twice in files"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "stpes": []})", "unknown member \"stpes\""},
        BadCase{R"({"plugins": "@FIXTURE@"})", "\"plugins\" must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@", 1]})", "plugins[1]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "update_ini": 3.3})", "update_ini"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "update_ini": {"version": "3.3"}})", "unknown member \"version\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "a"}]})", "\"type\" is missing"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "a", "type": "integer"}]})", "\"integer\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "a", "type": "int", "value": "1"}]})",
                "variables[0]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "a", "type": "int", "value": 1.5}]})",
                "variables[0]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "t", "type": "text", "value": 1}]})",
                "variables[0]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": [{"name": "a", "type": "int"},
                                                            {"name": "a", "type": "real"}]})",
                "variables[1]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "variables": {"name": "a", "type": "int"}})", "must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "stream_hex": "",
                                                          "region": [0, 0, 1]}]})",
                "\"region\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "region": [0, 0, 1, 1]}]})",
                "exactly one of"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "stream": "a",
                                                          "stream_hex": "", "region": [0, 0, 1, 1]}]})",
                "exactly one of"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "stream_hex": "abc",
                                                          "region": [0, 0, 1, 1]}]})",
                "odd number"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "stream_hex": "zz",
                                                          "region": [0, 0, 1, 1]}]})",
                "no hex digit"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "C", "stream_hex": "",
                                                          "region": [0, 0, 1, 1], "colour": 1}]})",
                "unknown member \"colour\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "objects": [
                     {"name": "o", "class": "C", "stream_hex": "", "region": [0, 0, 1, 1]},
                     {"name": "o", "class": "C", "stream_hex": "", "region": [0, 0, 1, 1]}]})",
                "objects[1]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "steps": {"tick": 1}})", "\"steps\" must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "steps": [{"tick": 1}, "tick"]})", "steps[1]"}));

// The data keys: files written into the output folder, and group histories.
INSTANTIATE_TEST_SUITE_P(
    DataTable, BadScenario,
    ::testing::Values(
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": "a.csv"})", "\"files\" must be"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": {"a.csv": 1}})", "files[\"a.csv\"]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": ["a.csv"]})", "files[0]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": [{"path": "/tmp/a.csv", "text": ""}]})",
                "inside the output folder"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": [{"path": "../a.csv", "text": ""}]})",
                "inside the output folder"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": {"d/../../a.csv": ""}})", "inside the output folder"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": {"": "x"}})", "inside the output folder"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": [{"path": "a.csv"}]})", "\"text\" is missing"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": [{"path": "a.csv", "text": "", "mode": 1}]})",
                "unknown member \"mode\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "files": [{"path": "a.csv", "text": ""},
                                                        {"path": "./a.csv", "text": "x"}]})",
                "given twice"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": {"group": "g"}})", "\"history\" must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": []}]})", "at least one member"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g"}]})", "\"members\" must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "",
                                                          "members": [{"name": "a", "type": "int16"}]}]})",
                "must not be empty"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g",
                                                          "members": [{"name": "a", "type": "int8"}]}]})",
                "\"int8\""},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "int16"},
                                                                                 {"name": "a", "type": "float"}]}]})",
                "members[1]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "float"}],
                                                          "records": [{"time": 1, "values": [1, 2]}]}]})",
                "one value per member"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "int16"}],
                                                          "records": [{"time": 1, "values": [40000]}]}]})",
                "records[0]"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "int32"}],
                                                          "records": [{"time": 1, "values": [1.5]}]}]})",
                "does not suit"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "float"}],
                                                          "records": [{"time": 1, "values": [1e39]}]}]})",
                "does not suit"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "double"}],
                                                          "records": [{"time": 1, "values": ["1"]}]}]})",
                "does not suit"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "double"}],
                                                          "records": [{"time": "2024-13-01 00:00:00",
                                                                       "values": [1]}]}]})",
                "yyyy-M-d hh:mm:ss"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "double"}],
                                                          "records": [{"values": [1]}]}]})",
                "\"time\" is missing"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "double"}],
                                                          "records": [{"time": 1.5, "values": [1]}]}]})",
                "whole number"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [{"group": "g", "members": [{"name": "a", "type": "double"}],
                                                          "records": {"time": 1, "values": [1]}}]})",
                "\"records\" must be a list"},
        BadCase{R"({"plugins": ["@FIXTURE@"], "history": [
                     {"group": "g", "members": [{"name": "a", "type": "double"}]},
                     {"group": "g", "members": [{"name": "b", "type": "double"}]}]})",
                "history[1]"}));

TEST(BadCommandLine, ExitsWithTwo)
{
    const Scenario good(R"({})");
    const std::vector<QStringList> lines = {
        {},
        {"--out"},
        {"--frobnicate", good.path()},
        {good.path(), good.path()},
        {good.dir() + "/no-such-scenario.json"},
    };
    for (const QStringList &args : lines)
        expect_refused(run_panel(args), args.join(' ').toStdString());
    const PanelRun ok = run_panel({good.path()});
    EXPECT_EQ(ok.exit_code, 0) << ok.err.toStdString();
}

// The parser's own help: every option, and nothing run.
TEST(BadCommandLine, HelpNamesEveryOptionAndRunsNothing)
{
    QProcess run;
    run.start(QOVI_PANEL_EXE, {"--help"});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QByteArray help = run.readAllStandardOutput();
    for (const char *option : {"--out <DIR>", "--plugin-dir <DIR>", "--window", "SCENARIO"})
        EXPECT_TRUE(help.contains(option)) << option << " not in:\n" << help.toStdString();
    const PanelRun unknown = run_panel({"--windows", Scenario(R"({})").path()});
    expect_refused(unknown, "--windows");
    EXPECT_TRUE(unknown.err.contains("Unknown option 'windows'")) << unknown.err.toStdString();
}

// The version as the top CMakeLists.txt declares it, read here on its own.
QByteArray declared_version()
{
    QFile top(source_dir() + "/CMakeLists.txt");
    EXPECT_TRUE(top.open(QIODevice::ReadOnly)) << top.fileName().toStdString();
    const QRegularExpressionMatch match =
        QRegularExpression(R"(project\(qovi\s+VERSION\s+([0-9.]+)[\s)])").match(QString::fromUtf8(top.readAll()));
    EXPECT_TRUE(match.hasMatch()) << "no project(qovi VERSION ...) in " << top.fileName().toStdString();
    return match.captured(1).toUtf8();
}

TEST(CommandLine, VersionIsTheProjectsAndRunsNothing)
{
    const QByteArray version = declared_version();
    ASSERT_FALSE(version.isEmpty());
    for (const char *option : {"--version", "-v"}) {
        QProcess run;
        run.start(QOVI_PANEL_EXE, {option});
        ASSERT_TRUE(run.waitForFinished(30000)) << option;
        EXPECT_EQ(run.exitCode(), 0) << option << ": " << run.readAllStandardError().toStdString();
        EXPECT_EQ(run.readAllStandardOutput(), "qovi-panel " + version + "\n") << option;
    }
}

} // namespace
} // namespace panel_test
