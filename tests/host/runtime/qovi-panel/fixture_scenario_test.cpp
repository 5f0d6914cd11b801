// qovi-panel end to end on the fixture plug-in: plug-in and object lines,
// every kind of step, the host events and the PNG of a draw step.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <unistd.h>
#include <gtest/gtest.h>

#include "panel_runner.h"

namespace panel_test {
namespace {

// A red box at (10, 20)-(49, 39) with the label "box".
const char box_object[] =
    R"({"name": "box", "class": "PanelFixture", "stream_hex": "0000ff00 626f78", "region": [10, 20, 49, 39]})";

// Variables and steps must each be a JSON array text; both are spliced unescaped around the one
// box object.
QByteArray box_scenario(const char *variables, const char *steps)
{
    return QByteArray(R"({"plugins": ["@FIXTURE@"], "variables": )") + variables + R"(, "objects": [)" + box_object +
           R"(], "steps": )" + steps + "}";
}

// A step that cannot run: its line has an error and no results.
constexpr const char *fails = nullptr;

// One step and what its line must show; absent lists keys the line must lack even when the step
// succeeds.
struct StepCase {
    const char *step;
    const char *expected; // members the step's line must have, or `fails`
    std::vector<const char *> absent = {};
};

// fails is nullptr, so the check compares pointers, not text. A failing step must carry a string
// error and none of the result keys; any other step must carry no error, every expected member and
// none of its absent keys.
void check_line(const QJsonObject &line, const StepCase &c)
{
    if (c.expected == fails) {
        EXPECT_TRUE(line.value("error").isString()) << c.step << " gave " << text(line);
        for (const char *key : {"ret", "value", "int", "text", "now", "variables", "draw"})
            EXPECT_FALSE(line.contains(QLatin1String(key))) << c.step << " gave " << text(line);
        return;
    }
    EXPECT_FALSE(line.contains("error")) << c.step << " gave " << text(line);
    EXPECT_TRUE(has_members(line, object(c.expected))) << c.step;
    for (const char *key : c.absent)
        EXPECT_FALSE(line.contains(QLatin1String(key))) << key << " in " << text(line);
}

// Runs the cases as the steps of one scenario and checks each step's line.
void check_steps(const std::vector<StepCase> &cases, const char *variables = "[]")
{
    // All cases run as steps of one scenario in order, so later steps see what earlier ones
    // changed and case i is step i.
    QByteArray steps = "[";
    for (size_t i = 0; i < cases.size(); ++i)
        steps += (i ? "," : "") + QByteArray(cases[i].step);
    const PanelRun run = Scenario(box_scenario(variables, steps + "]")).run();
    const bool any_fails =
        std::any_of(cases.begin(), cases.end(), [](const StepCase &c) { return c.expected == fails; });
    // Any error line makes the run end with 3, so the expected status follows from whether some
    // case is meant to fail.
    ASSERT_EQ(run.exit_code, any_fails ? 3 : 0) << run.err.toStdString();
    for (size_t i = 0; i < cases.size(); ++i)
        check_line(step_line(run, static_cast<int>(i)), cases[i]);
}

TEST(PanelFixture, PluginObjectAndCleanupLinesInOrder)
{
    // With no steps the run prints exactly three lines: the plug-in's init, the object's
    // deserialize and the plug-in's cleanup; whole-object equality also rules out extra members.
    const PanelRun run = Scenario(box_scenario("[]", "[]")).run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    const QString plugin = fixture_plugin();
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], (QJsonObject{{"plugin", plugin}, {"init", 1}, {"name", "panel_fixture"}}));
    EXPECT_EQ(run.lines[1], (QJsonObject{{"object", "box"}, {"deserialize", 1}}));
    EXPECT_EQ(run.lines[2], (QJsonObject{{"plugin", plugin}, {"cleanup", 1}}));
}

TEST(PanelFixture, LinesAreCompactWithKeysInDocumentedOrder)
{
    const PanelRun run = Scenario(box_scenario("[]", R"([{"object": "box", "get": 1}])")).run();
    // Raw lines are compared as text: no spaces, keys in the order step, object, kind, then ret,
    // handled, type, int, real, text, and a whole real keeps its ".0". raw[0] and raw[3] are the
    // plug-in's init and cleanup lines.
    ASSERT_EQ(run.raw.size(), 4u);
    EXPECT_EQ(run.raw[1].toStdString(), R"({"object":"box","deserialize":1})");
    EXPECT_EQ(run.raw[2].toStdString(),
              R"({"step":0,"object":"box","get":1,"ret":1,"handled":1,"type":1,"int":10,"real":10.0,"text":""})");
}

TEST(PanelFixture, PropertyStepsTypeTheValueByItsJson)
{
    // Properties 1 to 4 give the region's coordinates 10, 20, 49, 39 and property 10 the label
    // text. Sets and gets share the one object, so each get reads back what the set before it
    // stored.
    check_steps({
        {R"({"object": "box", "get": 1})", R"({"ret": 1, "handled": 1, "type": 1, "int": 10, "real": 10})"},
        {R"({"object": "box", "get": 4})", R"({"ret": 1, "int": 39})"},
        {R"({"object": "box", "get": 10})", R"({"ret": 1, "type": 3, "text": "box"})"},
        // An integer is value type 1 with only the integer value set.
        {R"({"object": "box", "set": 1, "value": 7})", R"({"ret": 1, "handled": 1, "type": 1, "int": 7, "real": 0})"},
        {R"({"object": "box", "get": 1})", R"({"int": 7})"},
        // A fraction is value type 2; the integer value is its truncation.
        {R"({"object": "box", "set": 11, "value": -2.75})", R"({"ret": 1, "type": 2, "real": -2.75, "int": -2})"},
        {R"({"object": "box", "get": 11})", R"({"type": 2, "real": -2.75})"},
        {R"({"object": "box", "set": 10, "value": "label"})", R"({"ret": 1, "type": 3, "text": "label"})"},
        {R"({"object": "box", "get": 10})", R"({"text": "label"})"},
        // The region takes only value type 1, so a fraction is refused.
        {R"({"object": "box", "set": 2, "value": 2.5})", R"({"ret": 0, "handled": 1, "type": 2})"},
        {R"({"object": "box", "get": 2})", R"({"int": 20})"},
        {R"({"object": "box", "get": 99})", R"({"ret": 0, "handled": 0, "type": 0})"},
    });
}

TEST(PanelFixture, CallStepsTypeArgumentsAndReportResults)
{
    // Call 0 sums 2 and 3 to 5, call 1 joins the two texts, call 2 sums 1.5 + 2.5 + 3 to 7 and
    // call 4 turns 1.25 into 125. An unhandled call reports neither int nor text; an object
    // argument, an array holding text or args that are no array make the step fail.
    check_steps({
        {R"({"object": "box", "call": 0, "args": [2, 3]})",
         R"({"call": 0, "ret": 1, "handled": 1, "int": 5})",
         {"text"}},
        {R"({"object": "box", "call": 1, "args": ["ab", "cd"]})", R"({"ret": 1, "text": "abcd"})", {"int"}},
        {R"({"object": "box", "call": 2, "args": [[1.5, 2.5, 3]]})", R"({"ret": 1, "int": 7})"},
        {R"({"object": "box", "call": 4, "args": [1.25]})", R"({"ret": 1, "int": 125})"},
        // A plain number is no number array.
        {R"({"object": "box", "call": 2, "args": [5]})", R"({"ret": 0, "handled": 0})", {"int", "text"}},
        {R"({"object": "box", "call": 9})", R"({"ret": 0, "handled": 0})", {"int", "text"}},
        {R"({"object": "box", "call": 0, "args": [{"x": 1}]})", fails},
        {R"({"object": "box", "call": 2, "args": [[1, "2"]]})", fails},
        {R"({"object": "box", "call": 0, "args": 2})", fails},
    });
}

TEST(PanelFixture, ActionStepPassesCodeAndPoint)
{
    // With x 3 and y 4 action 22222 returns 3004; without a point it returns 0, and code -2
    // returns 0 though a point is given.
    check_steps({
        {R"({"object": "box", "action": 22222, "x": 3, "y": 4})", R"({"action": 22222, "ret": 3004})"},
        {R"({"object": "box", "action": 22222})", R"({"ret": 0})"},
        {R"({"object": "box", "action": -2, "x": 3, "y": 4})", R"({"action": -2, "ret": 0})"},
    });
}

TEST(PanelFixture, PlugInEventsPrintBeforeTheirStep)
{
    // "out" is an int and "txt" a text variable, so call 3 writing 42 to "out" is accepted and
    // writing 5 to "txt" is refused.
    const PanelRun run = Scenario(box_scenario(R"([{"name": "out", "type": "int", "value": 1},
                                                   {"name": "txt", "type": "text", "value": "t"}])",
                                               R"([{"object": "box", "call": 3, "args": ["out", 42]},
                                                   {"object": "box", "call": 3, "args": ["txt", 5]},
                                                   {"object": "box", "get": 77},
                                                   {"dump": "variables"}])"))
                             .run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    const int step0 = find_line(run, "step", 0);
    ASSERT_GE(step0, 3);
    EXPECT_EQ(run.lines[step0 - 3], object(R"({"write": {"variable": "out", "value": 42}})"));
    EXPECT_EQ(run.lines[step0 - 2], object(R"({"monitor": 901, "text": "fixture wrote a variable"})"));
    EXPECT_EQ(run.lines[step0 - 1], object(R"({"log": "wrote out", "tag": "PanelFixture"})"));
    EXPECT_TRUE(has_members(run.lines[step0], object(R"({"ret": 1, "int": 0})")));

    // A refused write is printed with the database's answer.
    const int step1 = find_line(run, "step", 1);
    // The first line after step 0 is the refused write of step 1, carrying result -2; the step
    // itself returns the same -2.
    EXPECT_EQ(run.lines[step0 + 1], object(R"({"write": {"variable": "txt", "value": 5, "result": -2}})"));
    EXPECT_TRUE(has_members(run.lines[step1], object(R"({"int": -2})")));

    const int step2 = find_line(run, "step", 2);
    // An unknown property makes the fixture report through the monitor and the log before the
    // get's own line.
    EXPECT_EQ(run.lines[step2 - 2], object(R"({"monitor": 900, "text": "no such property"})"));
    EXPECT_EQ(run.lines[step2 - 1], object(R"({"log": "property 77 unknown", "tag": "PanelFixture"})"));

    // The dump shows "out" as the plug-in wrote it and "txt" unchanged after the refused write;
    // ids follow declaration order from 1.
    EXPECT_EQ(step_line(run, 3).value("variables").toArray(), object(R"({"v": [
        {"id": 1, "name": "out", "type": "int", "value": 42},
        {"id": 2, "name": "txt", "type": "text", "value": "t"}]})")
                                                                  .value("v")
                                                                  .toArray());
}

TEST(PanelFixture, HostStepsChangeVariablesAndTheTick)
{
    // Ticks add up: 250 then 50 gives now 300. A value must suit the variable's type: false for a
    // switch reads back as 0, while text or a fraction for the int "a", an unknown name and a
    // missing value fail. The final dump still shows "a" at 9, so failing steps change nothing.
    check_steps(
        {
            {R"({"tick": 250})", R"({"tick": 250, "now": 250})"},
            {R"({"tick": 50})", R"({"now": 300})"},
            {R"({"set_variable": "a", "value": 9})", R"({"set_variable": "a", "value": 9})"},
            {R"({"set_variable": "r", "value": 1.5})", R"({"value": 1.5})"},
            {R"({"set_variable": "t", "value": "y"})", R"({"value": "y"})"},
            {R"({"set_variable": "s", "value": false})", R"({"value": 0})"},
            {R"({"set_variable": "a", "value": "nine"})", fails},
            {R"({"set_variable": "a", "value": 1.5})", fails},
            {R"({"set_variable": "nobody", "value": 1})", fails},
            {R"({"set_variable": "a"})", fails},
            {R"({"dump": "variables"})", R"({"dump": "variables", "variables": [
                {"id": 1, "name": "a", "type": "int", "value": 9},
                {"id": 2, "name": "r", "type": "real", "value": 1.5},
                {"id": 3, "name": "t", "type": "text", "value": "y"},
                {"id": 4, "name": "s", "type": "switch", "value": 0}]})"},
        },
        R"([{"name": "a", "type": "int", "value": 1}, {"name": "r", "type": "real", "value": 0.5},
            {"name": "t", "type": "text", "value": "x"}, {"name": "s", "type": "switch", "value": true}])");
}

TEST(PanelFixture, FailingStepsReportInTheirLineAndTheRunGoesOn)
{
    // Each malformed step fails in its own line: unknown object, no kind, two kinds, a text or
    // fractional id, an unknown member, a set without value, true or 3e10 as a property value, a
    // text point, a fractional tick and an unknown dump. The last step still runs and reads 49.
    check_steps({
        {R"({"object": "nobody", "get": 1})", fails},
        {R"({})", fails},
        {R"({"object": "box", "get": 1, "set": 1, "value": 1})", fails},
        {R"({"object": "box", "get": "1"})", fails},
        {R"({"object": "box", "get": 1.5})", fails},
        {R"({"object": "box", "get": 1, "extra": 1})", fails},
        {R"({"object": "box", "set": 1})", fails},
        {R"({"object": "box", "set": 1, "value": true})", fails},
        {R"({"object": "box", "set": 1, "value": 3e10})", fails},
        {R"({"object": "box", "action": 1, "x": "left"})", fails},
        {R"({"tick": 0.5})", fails},
        {R"({"dump": "objects"})", fails},
        {R"({"object": "box", "get": 3})", R"({"ret": 1, "int": 49})"},
    });
}

// A step without a kind names what it has instead, so that a misspelt kind
// reads differently from a missing one.
TEST(PanelFixture, StepsWithoutAKindNameTheirUnknownMembers)
{
    const struct {
        const char *step;
        const char *message;
    } cases[] = {
        {R"({"object": "box", "acton": 1})", "unknown member \"acton\" in the step; a step needs exactly one of"},
        {R"({"object": "box"})", "the step names no kind; a step needs exactly one of"},
        {R"({})", "the step names no kind"},
        {R"({"object": "box", "get": 1, "set": 1, "value": 1})", "a step has one kind only, not \"get\", \"set\""},
    };
    QByteArray steps = "[";
    for (const auto &c : cases)
        steps += (steps.size() > 1 ? "," : "") + QByteArray(c.step);
    const PanelRun run = Scenario(box_scenario("[]", steps + "]")).run();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each expected message only has to appear within the error text.
        const QString error = step_line(run, static_cast<int>(i)).value("error").toString();
        EXPECT_TRUE(error.contains(cases[i].message)) << cases[i].step << " gave " << error.toStdString();
    }
}

// A run in which any line carries an error ends with status 3 and one
// summary line on standard error; the same scenario without the fault ends
// with 0 and no summary.
TEST(PanelFixture, AnErrorLineGivesStatusThreeAndASummary)
{
    QTemporaryDir dir;
    // A regular file to put paths below, so that a folder under it cannot be created.
    const QString file = write_file(dir.path(), "a-file", "x");
    struct RunCase {
        const char *what;
        QByteArray scenario;
        QStringList args;
        const char *error; // a part of the first error line
    };
    const QByteArray draw = R"([{"draw": "box.png", "size": [60, 50]}])";
    // Each case has exactly one fault, so the summary counts 1 error line. The "Nobody" text
    // expects backslash-escaped quotes because the summary quotes the error line as JSON.
    const std::vector<RunCase> cases = {
        {"a missing plug-in", R"({"plugins": ["missing.so", "@FIXTURE@"]})", {}, "missing.so"},
        {"an unknown class",
         R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "Nobody", "stream_hex": "",
                                                    "region": [0, 0, 9, 9]}]})",
         {},
         "no registered class \\\"Nobody\\\""},
        {"a missing stream",
         R"({"plugins": ["@FIXTURE@"], "objects": [{"name": "o", "class": "PanelFixture",
                                                    "stream": "missing.stream", "region": [0, 0, 9, 9]}]})",
         {},
         "missing.stream"},
        {"a step that names no object",
         box_scenario("[]", R"([{"object": "nobody", "get": 1}])"),
         {},
         "no object named"},
        {"a draw into an --out that cannot be made",
         box_scenario("[]", draw),
         {"--out", file + "/out"},
         "Not a directory"},
    };
    for (const RunCase &c : cases) {
        const PanelRun run = Scenario(c.scenario).run(c.args);
        EXPECT_EQ(run.exit_code, 3) << c.what << ": " << run.err.toStdString();
        // The summary gives the number of error lines out of all lines and quotes the first error
        // line, which begins with "{".
        EXPECT_TRUE(run.err.contains(QRegularExpression(": 1 of \\d+ lines carry an error; the first: \\{")))
            << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.error)) << c.what << ": " << run.err.toStdString();
        // A run prints a single summary, however many lines carry errors.
        EXPECT_EQ(run.err.count("lines carry an error"), 1) << c.what << ": " << run.err.toStdString();
    }
    // A folder the run may not write to, where permissions apply.
    if (geteuid() != 0) {
        const QString locked = dir.filePath("locked");
        ASSERT_TRUE(QDir().mkpath(locked));
        // The owner may read and enter but not write, so the draw fails with "Permission denied".
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        const PanelRun run = Scenario(box_scenario("[]", draw)).run({"--out", locked});
        EXPECT_EQ(run.exit_code, 3) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Permission denied")) << run.err.toStdString();
    }
    // The same draw into a folder that can be made: status 0 and nothing prefixed "qovi-panel" on
    // standard error, so no summary.
    const PanelRun clean = Scenario(box_scenario("[]", draw)).run({"--out", dir.filePath("out")});
    EXPECT_EQ(clean.exit_code, 0) << clean.err.toStdString();
    EXPECT_FALSE(clean.err.contains("qovi-panel")) << clean.err.toStdString();
}

TEST(PanelFixture, ObjectsThatCannotBeMadeAreErrorLines)
{
    // ghost names an unknown class, lost a missing stream file and short a stream of a single
    // byte.
    const PanelRun run = Scenario(R"({"plugins": ["@FIXTURE@"], "objects": [
        {"name": "ghost", "class": "Nobody", "stream_hex": "", "region": [0, 0, 9, 9]},
        {"name": "lost", "class": "PanelFixture", "stream": "missing.stream", "region": [0, 0, 9, 9]},
        {"name": "short", "class": "PanelFixture", "stream_hex": "00", "region": [1, 2, 3, 4]}],
        "steps": [{"object": "ghost", "get": 1}, {"object": "short", "get": 2}]})")
                             .run();
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();
    // An object that cannot be made gets an error line without deserialize, and step 0 on it fails
    // naming ghost, so it never exists.
    const QJsonObject ghost = run.lines[static_cast<size_t>(find_line(run, "object", "ghost"))];
    EXPECT_TRUE(ghost.value("error").toString().contains("Nobody")) << text(ghost);
    EXPECT_FALSE(ghost.contains("deserialize"));
    const QJsonObject lost = run.lines[static_cast<size_t>(find_line(run, "object", "lost"))];
    EXPECT_TRUE(lost.value("error").toString().contains("missing.stream")) << text(lost);
    // A refused stream still leaves the object on the screen.
    EXPECT_EQ(run.lines[static_cast<size_t>(find_line(run, "object", "short"))],
              (QJsonObject{{"object", "short"}, {"deserialize", 0}}));
    EXPECT_TRUE(step_line(run, 0).value("error").toString().contains("ghost"));
    // Its region still answers: property 2 reads 2, the top of 1, 2, 3, 4.
    EXPECT_TRUE(has_members(step_line(run, 1), object(R"({"ret": 1, "int": 2})")));
}

TEST(PanelFixture, PluginsThatCannotLoadAreErrorLines)
{
    QTemporaryDir dir;
    const QString not_a_library = write_file(dir.path(), "not-a-library.so", "just text\n");
    // Four plug-ins in order: a missing file, a text file with a .so name, QOVIHOST_SO, which
    // lacks __plugin_init as its error shows, and the fixture.
    const QByteArray scenario = R"({"plugins": ["missing.so", ")" + not_a_library.toUtf8() + R"(", ")" +
                                QByteArray(QOVIHOST_SO) + R"(", "@FIXTURE@"]})";
    const PanelRun run = Scenario(scenario).run();
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();
    // Three error lines, one init and one cleanup make five lines.
    ASSERT_EQ(run.lines.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.lines[i].value("error").isString()) << text(run.lines[i]);
        EXPECT_FALSE(run.lines[i].contains("init"));
    }
    EXPECT_TRUE(run.lines[2].value("error").toString().contains("__plugin_init")) << text(run.lines[2]);
    EXPECT_TRUE(has_members(run.lines[3], object(R"({"init": 1, "name": "panel_fixture"})")));
    // Only the loaded plug-in is cleaned up.
    EXPECT_EQ(run.lines[4], (QJsonObject{{"plugin", fixture_plugin()}, {"cleanup", 1}}));
}

// A plug-in that throws: in a step, the step's line says so and the next
// step runs; in __plugin_init or __plugin_cleanup, the plug-in's line says so
// and the run goes on to its end.
TEST(PanelFixture, ThrowsOfThePluginAreErrorLinesAndTheRunGoesOn)
{
    // Call 7 throws with a message the line repeats; call 8 throws something the line can only
    // call an exception. Step 2 still runs and reads 49.
    const char steps[] = R"([{"object": "box", "call": 7}, {"object": "box", "call": 8},
                                 {"object": "box", "get": 3}])";
    const PanelRun run = Scenario(box_scenario("[]", steps)).run();
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();
    EXPECT_EQ(step_line(run, 0), object(R"({"step": 0, "error": "the plug-in threw: fixture threw"})"));
    EXPECT_EQ(step_line(run, 1), object(R"({"step": 1, "error": "the plug-in threw an exception"})"));
    EXPECT_TRUE(has_members(step_line(run, 2), object(R"({"ret": 1, "int": 49})")));

    struct EntryCase {
        const char *mode;
        size_t line; // of the plug-in's error
        const char *error;
    };
    for (const EntryCase &c : {EntryCase{"init", 0, "__plugin_init threw an exception"},
                               EntryCase{"cleanup", 2, "__plugin_cleanup threw an exception"}}) {
        // PANEL_FIXTURE_THROW is set only around the run and unset before the assertions, so a
        // failing ASSERT cannot leave it set for later tests.
        qputenv("PANEL_FIXTURE_THROW", c.mode);
        const PanelRun thrown = Scenario(box_scenario("[]", "[]")).run();
        qunsetenv("PANEL_FIXTURE_THROW");
        ASSERT_EQ(thrown.exit_code, 3) << c.mode << ": " << thrown.err.toStdString();
        ASSERT_EQ(thrown.lines.size(), 3u) << c.mode; // plug-in, object, clean-up
        EXPECT_EQ(thrown.lines[c.line], (QJsonObject{{"plugin", fixture_plugin()}, {"error", c.error}})) << c.mode;
    }
}

TEST(PanelFixture, PathsAreTakenFromTheScenarioOrThePluginFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("plugins"));
    // A copy of the fixture under another name, found only through the paths given below.
    ASSERT_TRUE(QFile::copy(fixture_plugin(), dir.filePath("plugins/libfx.so")));
    write_file(dir.path(), "data/box.stream", QByteArray::fromHex("0000ff00"));
    const char objects[] =
        R"("objects": [{"name": "b", "class": "PanelFixture", "stream": "../data/box.stream", "region": [0, 0, 1, 1]}])";
    const QString relative = write_file(dir.path(), "scen/relative.json",
                                        QByteArray(R"({"plugins": ["../plugins/libfx.so"], )") + objects + "}");
    const QString bare =
        write_file(dir.path(), "scen/bare.json", QByteArray(R"({"plugins": ["libfx.so"], )") + objects + "}");

    // relative.json names its plug-in relative to its own folder; bare.json names only the file,
    // found through --plugin-dir. run_panel takes the arguments directly, the scenario file last.
    for (const PanelRun &run : {run_panel({relative}), run_panel({"--plugin-dir", dir.filePath("plugins"), bare})}) {
        ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
        ASSERT_GE(run.lines.size(), 2u);
        EXPECT_TRUE(has_members(run.lines[0], object(R"({"init": 1})"))) << text(run.lines[0]);
        EXPECT_EQ(run.lines[1], (QJsonObject{{"object", "b"}, {"deserialize", 1}}));
    }
}

QRgb pixel(const QImage &image, int x, int y)
{
    // Masks off the alpha byte so the checks compare colour only.
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(PanelFixture, DrawPaintsEveryObjectInOrderOnWhite)
{
    // The blue square is created second and covers the red box where they meet.
    const Scenario scenario(R"({"plugins": ["@FIXTURE@"], "objects": [
        {"name": "red", "class": "PanelFixture", "stream_hex": "0000ff00", "region": [10, 20, 49, 39]},
        {"name": "blue", "class": "PanelFixture", "stream_hex": "ff000000", "region": [30, 30, 59, 59]}],
        "steps": [{"draw": "shots/a.png", "size": [80, 60]}]})");
    QTemporaryDir out;
    const PanelRun run = scenario.run({"--out", out.path()});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(step_line(run, 0), object(R"({"step": 0, "draw": "shots/a.png", "size": [80, 60]})"));

    const QImage image(QDir(out.path()).filePath("shots/a.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(80, 60));
    // Regions are inclusive on an 80 by 60 white image: red spans x 10 to 49, y 20 to 39, and blue
    // x 30 to 59, y 30 to 59. (29, 39) is red, left of blue; (35, 35) lies in both and is blue;
    // (59, 59) is blue's last pixel; (60, 59) and (9, 20) are just outside.
    EXPECT_EQ(pixel(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(image, 10, 20), 0xFF0000u);
    EXPECT_EQ(pixel(image, 29, 39), 0xFF0000u);
    EXPECT_EQ(pixel(image, 35, 35), 0x0000FFu);
    EXPECT_EQ(pixel(image, 59, 59), 0x0000FFu);
    EXPECT_EQ(pixel(image, 60, 59), 0xFFFFFFu);
    EXPECT_EQ(pixel(image, 9, 20), 0xFFFFFFu);
}

TEST(PanelFixture, DrawGoesBesideTheScenarioWithoutOut)
{
    // No plug-ins and no objects: the draw gives a white image of the given size.
    const Scenario scenario(R"({"steps": [{"draw": "empty.png", "size": [7, 5]}]})");
    const PanelRun run = scenario.run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    const QImage image(QDir(scenario.dir()).filePath("empty.png"));
    EXPECT_EQ(image.size(), QSize(7, 5));
    EXPECT_EQ(pixel(image, 6, 4), 0xFFFFFFu);
}

// Outside the output folder no draw step writes: not through "..", an
// absolute path or a linked folder. A file that cannot be written (its
// folder is a regular file) is an error line too.
TEST(PanelFixture, DrawStaysInsideTheOutputFolder)
{
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    // "linked" leads to the other folder, and "plain" is made a regular file just after.
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(out.path()).filePath("linked")));
    write_file(out.path(), "plain", "x");
    const QString absolute = QDir(elsewhere.path()).filePath("abs.png");
    // Five draws: up out of the folder, an absolute path elsewhere, through the link, below a
    // regular file, and a plain name that must succeed.
    const Scenario scenario(R"({"steps": [{"draw": "../up.png", "size": [4, 4]}, {"draw": ")" + absolute.toUtf8() +
                            R"(", "size": [4, 4]}, {"draw": "linked/in.png", "size": [4, 4]},
                            {"draw": "plain/in.png", "size": [4, 4]}, {"draw": "ok.png", "size": [4, 4]}]})");
    const PanelRun run = scenario.run({"--out", out.path()});
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();
    for (int i = 0; i < 4; ++i)
        check_line(step_line(run, i), {"a draw step", fails});
    EXPECT_TRUE(step_line(run, 2).value("error").toString().contains("symbolic link")) << text(step_line(run, 2));
    EXPECT_TRUE(step_line(run, 3).value("error").toString().contains("plain/in.png")) << text(step_line(run, 3));
    // The other folder stays empty, so neither the absolute nor the linked draw wrote there.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath("../up.png")));
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("ok.png")));
}

TEST(PanelFixture, DrawRefusesBadSizesWithoutWritingAFile)
{
    // Zero width, one number, a text, a height of 9000, a fraction and a negative width are each
    // refused.
    const std::vector<const char *> sizes = {"[0, 10]", "[10]", "\"10x10\"", "[10, 9000]", "[10.5, 10]", "[-1, 5]"};
    QByteArray steps = "[";
    for (size_t i = 0; i < sizes.size(); ++i)
        steps += (i ? "," : "") + QByteArray(R"({"draw": "bad.png", "size": )") + sizes[i] + "}";
    // One more draw with an empty file name must fail too; the loop below checks it at index
    // sizes.size().
    steps += R"(, {"draw": "", "size": [4, 4]}])";
    const Scenario scenario("{\"steps\": " + steps + "}");
    const PanelRun run = scenario.run();
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();
    for (size_t i = 0; i <= sizes.size(); ++i)
        check_line(step_line(run, static_cast<int>(i)), {"a draw step", fails});
    EXPECT_FALSE(QFile::exists(QDir(scenario.dir()).filePath("bad.png")));
}

} // namespace
} // namespace panel_test
