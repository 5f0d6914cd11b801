// qovi-panel with the real free-curve plug-in: the update.ini version check
// seen through __plugin_init, and property steps on a free-curve object.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "panel_runner.h"

namespace panel_test {
namespace {

// One free-curve object at (10, 20)-(109, 69), from the given stream member.
QByteArray folvane_scenario(const QByteArray &update_ini, const QByteArray &stream = R"("stream_hex": "")",
                            const QByteArray &rest = "")
{
    // The update_ini argument must bring the opening brace and, if it adds a member, its trailing
    // comma, and rest must be empty or begin with a comma, because the text is pasted together and
    // only the closing brace is added here. For example, "{" alone gives {"plugins": [...],
    // "objects": [...]}.
    return update_ini + R"("plugins": [")" + QByteArray(FOLVANE_SO) + R"("],
        "objects": [{"name": "curve", "class": "Folvane", )" +
           stream + R"(, "region": [10, 20, 109, 69]}])" + rest + "}";
}

struct VersionCase {
    const char *update_ini; // the member as written in the scenario, "" for none
    // The "init" value the plug-in is expected to report. 1 means accepted, and every other value
    // in the table means refused.
    int init;
};

class FolvaneVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FolvaneVersion, InitAnswersAndRegistersOnlyWhenAccepted)
{
    // An empty update_ini leaves the member out, so the scenario starts with just "{". Otherwise
    // the text is placed after the key, so "null" gives {"update_ini": null, followed by the rest
    // of the scenario.
    const QByteArray member =
        *GetParam().update_ini ? "{\"update_ini\": " + QByteArray(GetParam().update_ini) + "," : QByteArray("{");
    const PanelRun run = Scenario(folvane_scenario(member)).run();
    const bool accepted = GetParam().init == 1;
    // A refused plug-in is expected to end the run with exit code 3 rather than 0. The stderr text
    // is shown on failure to help diagnosis.
    ASSERT_EQ(run.exit_code, accepted ? 0 : 3) << run.err.toStdString();
    // At least three lines are needed: the init answer, the object line and the cleanup line
    // checked last.
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(
        run.lines[0],
        (QJsonObject{{"plugin", FOLVANE_SO}, {"init", GetParam().init}, {"name", accepted ? "qovi_folvane" : ""}}));
    // Only a registered class can make the object.
    EXPECT_EQ(run.lines[1].value("object"), "curve");
    // "deserialize" and "error" are expected to be mutually exclusive on the object line, decided
    // only by whether init was accepted.
    EXPECT_EQ(run.lines[1].contains("deserialize"), accepted) << text(run.lines[1]);
    EXPECT_EQ(run.lines[1].contains("error"), !accepted) << text(run.lines[1]);
    // The object's error says why the class is missing, and without the
    // member that the host folder holds no update.ini.
    const QString error = run.lines[1].value("error").toString();
    EXPECT_EQ(error.contains("refused to start"), !accepted) << error.toStdString();
    const std::string given = GetParam().update_ini;
    // Both the missing member and "null" are expected to mention the missing update.ini. The
    // content case that has no version key is expected not to.
    EXPECT_EQ(error.contains("no update.ini"), given.empty() || given == "null") << error.toStdString();
    // Cleanup is expected as the last line even when init refused, so a refused plug-in is still
    // unloaded.
    EXPECT_EQ(run.lines.back(), (QJsonObject{{"plugin", FOLVANE_SO}, {"cleanup", 1}}));
}

// The forms of the scenario's "update_ini"; the comparison of versions has
// its own table in-process (drawfolvane_entry_test.cpp).
INSTANTIATE_TEST_SUITE_P(
    Table, FolvaneVersion,
    ::testing::Values(VersionCase{R"("3.3.2.5883")", 1}, VersionCase{"null", 0}, VersionCase{"", 0},
                      VersionCase{R"({"content": "[PREPARE]\nother=3.3.2.5883\n"})", 0})); // no version key

TEST(FolvaneScenario, PropertyStepsReachTheObject)
{
    // A "stream" member naming a file in the source tree replaces the default empty "stream_hex"
    // member.
    const QByteArray stream = "\"stream\": \"" + source_dir().toUtf8() + "/tests/data/folvane_default.stream\"";
    // The steps are numbered 0 to 6 in order: get 3, get 4, get 0, set 3, get 3, get 1, draw. The
    // step_line indices below follow this order.
    const Scenario scenario(folvane_scenario(R"({"update_ini": "3.3.2.5883",)", stream, R"(, "steps": [
        {"object": "curve", "get": 3},
        {"object": "curve", "get": 4},
        {"object": "curve", "get": 0},
        {"object": "curve", "set": 3, "value": 20.75},
        {"object": "curve", "get": 3},
        {"object": "curve", "get": 1},
        {"draw": "curve.png", "size": [200, 100]}])"));
    const PanelRun run = scenario.run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines[1], (QJsonObject{{"object", "curve"}, {"deserialize", 1}}));
    // The 100 read from property 3 and the 50 read from property 4 agree in number with the region
    // 10..109 by 20..69, counted inclusively.
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"ret": 1, "handled": 1, "type": 1, "int": 100})")));
    EXPECT_TRUE(has_members(step_line(run, 1), object(R"({"ret": 1, "int": 50, "real": 50})")));

    // Id 0 is no free-curve property: refused, reported to the monitor and the log.
    EXPECT_TRUE(has_members(step_line(run, 2), object(R"({"ret": 0, "handled": 0})")));
    // find_line gives the index in run.lines of step 2's own line. The monitor and log lines are
    // expected exactly two and one lines before it, hence the bound of 2.
    const int refused = find_line(run, "step", 2);
    ASSERT_GE(refused, 2);
    EXPECT_EQ(run.lines[static_cast<size_t>(refused - 2)].value("monitor"), 535);
    EXPECT_EQ(run.lines[static_cast<size_t>(refused - 1)].value("tag"), "Folvane");

    // The free curve takes the integer value whatever the type: 20, not 20.75.
    EXPECT_TRUE(has_members(step_line(run, 3), object(R"({"ret": 1, "type": 2, "int": 20})")));
    EXPECT_TRUE(has_members(step_line(run, 4), object(R"({"int": 20})")));
    // Property 1 still reads 10 after property 3 was changed, so the set did not move it.
    EXPECT_TRUE(has_members(step_line(run, 5), object(R"({"int": 10})")));

    EXPECT_TRUE(has_members(step_line(run, 6), object(R"({"draw": "curve.png"})")));
    // The draw step writes its file into the scenario's own directory at the requested 200 by 100
    // size.
    EXPECT_EQ(QImage(QDir(scenario.dir()).filePath("curve.png")).size(), QSize(200, 100));
}

// Every script method is reached through a call step, and variable
// references take the id of the variable named.
TEST(FolvaneScenario, CallStepsReachEveryMethod)
{
    const QByteArray stream = "\"stream\": \"" + source_dir().toUtf8() + "/tests/data/folvane_default.stream\"";
    // Step 0 names both variables. Step 1 uses -1 as a numeric id. Step 2 names an unknown
    // variable, step 3 gives a non-integer id, and step 4 calls method 46, which is past the last
    // method.
    QByteArray steps = R"(, "variables": [{"name": "low", "type": "real"}, {"name": "high", "type": "int"}],
        "steps": [{"object": "curve", "call": 9, "args": [{"variable": "low"}, {"variable": "high"}]},
                  {"object": "curve", "call": 9, "args": [{"variable": -1}, {"variable": "high"}]},
                  {"object": "curve", "call": 9, "args": [{"variable": "none"}, 1]},
                  {"object": "curve", "call": 9, "args": [{"variable": 1.5}]},
                  {"object": "curve", "call": 46})";
    // Steps 5 to 50 call methods 0 to 45 once each, with seven integer arguments so that no method
    // runs short of arguments.
    for (int method = 0; method < 46; ++method)
        steps +=
            R"(, {"object": "curve", "call": )" + QByteArray::number(method) + R"(, "args": [1, 1, 1, 1, 1, 1, 1]})";
    steps += "]";
    const PanelRun run = Scenario(folvane_scenario(R"({"update_ini": "3.3.2.5883",)", stream, steps)).run();
    // The test expects exit code 3 in this run, alongside the error lines of steps 2 and 3.
    ASSERT_EQ(run.exit_code, 3) << run.err.toStdString();

    // The write lines come before the step's own line, so they are found by counting back from it.
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"call": 9, "ret": 1, "handled": 1, "int": 0})")));
    const int first = find_line(run, "step", 0);
    ASSERT_GE(first, 3);
    // The maximum first: the integer variable refuses the real, then takes the integer.
    EXPECT_EQ(run.lines[static_cast<size_t>(first - 3)],
              object(R"({"write": {"variable": "high", "value": 300.0, "result": -2}})"));
    EXPECT_EQ(run.lines[static_cast<size_t>(first - 2)], object(R"({"write": {"variable": "high", "value": 300}})"));
    EXPECT_EQ(run.lines[static_cast<size_t>(first - 1)], object(R"({"write": {"variable": "low", "value": 0.0}})"));
    // A numeric id of -1 is accepted as a variable reference and the call is handled.
    EXPECT_TRUE(has_members(step_line(run, 1), object(R"({"ret": 1, "handled": 1, "int": 1})")));
    EXPECT_TRUE(step_line(run, 2).contains("error"));
    EXPECT_TRUE(step_line(run, 3).contains("error"));
    // Method 46 is not handled, which bounds the methods at 0 to 45.
    EXPECT_TRUE(has_members(step_line(run, 4), object(R"({"call": 46, "ret": 0, "handled": 0})")));
    for (int method = 0; method < 46; ++method) {
        const QJsonObject line = step_line(run, 5 + method);
        EXPECT_EQ(line.value("call"), method) << text(line);
        EXPECT_TRUE(line.contains("ret") && !line.contains("error")) << text(line);
    }
}

// The demo's first example keeps running cleanly as the plug-in grows.
TEST(FolvaneScenario, FirstExampleRunsWithoutErrors)
{
    QTemporaryDir out;
    // The plug-in directory passed to the panel is the directory that holds the built plug-in.
    const QString plugins = QFileInfo(QStringLiteral(FOLVANE_SO)).absolutePath();
    const PanelRun run = run_panel(
        {"--plugin-dir", plugins, "--out", out.path(), source_dir() + "/examples/folvane-default/scenario.json"});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(has_members(run.lines[0], object(R"({"init": 1, "name": "qovi_folvane"})")));
    EXPECT_EQ(run.lines[1], (QJsonObject{{"object", "curve"}, {"deserialize", 1}}));
    // The text after << is evaluated only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    EXPECT_EQ(QImage(QDir(out.path()).filePath("folvane.png")).size(), QSize(600, 300));
}

// The data-source examples: each loads its curves at the initialisation,
// paints them, and a press on a curve writes the output variables.
struct ExampleCase {
    const char *folder;
    // If a press writes the same variable twice, it is listed twice.
    std::vector<const char *> written; // variables the press writes, in order
};

class DataSourceExample : public ::testing::TestWithParam<ExampleCase> {};

// Pixels of a pure colour, as the curve pens of the examples draw.
int pixels_of(const QImage &image, QRgb colour)
{
    // Only the low 24 bits, red, green and blue, are compared, so alpha is ignored. For example,
    // 0xFFFF0000 and 0x00FF0000 both count as red.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return n;
}

TEST_P(DataSourceExample, LoadsPaintsAndWritesOnAPress)
{
    QTemporaryDir out;
    const QString plugins = QFileInfo(QStringLiteral(FOLVANE_SO)).absolutePath();
    const QString scenario = source_dir() + "/examples/" + GetParam().folder + "/scenario.json";
    const PanelRun run = run_panel({"--plugin-dir", plugins, "--out", out.path(), scenario});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    EXPECT_TRUE(lines_with(run, "monitor").empty()) << text(lines_with(run, "monitor").front());
    // Step 0 is expected to carry action -2 and step 2 action 22222. The writes are then collected
    // around step 1.
    EXPECT_TRUE(has_members(step_line(run, 0), object(R"({"action": -2, "ret": 1})")));
    EXPECT_TRUE(has_members(step_line(run, 2), object(R"({"action": 22222, "ret": 1})")));

    // The writes come between the draw and the press line.
    std::vector<std::string> written;
    // The lines strictly between step 1 and step 2 are read. A line there without a "write" member
    // yields an empty name, so the comparison fails.
    for (int i = find_line(run, "step", 1) + 1; i < find_line(run, "step", 2); ++i) {
        const QJsonObject write = run.lines[static_cast<size_t>(i)].value("write").toObject();
        written.push_back(write.value("variable").toString().toStdString());
    }
    EXPECT_EQ(written, std::vector<std::string>(GetParam().written.begin(), GetParam().written.end()));

    for (const char *png : {"curve.png", "pressed.png"}) {
        const QImage image(QDir(out.path()).filePath(png));
        ASSERT_EQ(image.size(), QSize(440, 300)) << png;
        // More than 300 pixels of each pen is required in both images, before and after the press.
        EXPECT_GT(pixels_of(image, qRgb(255, 0, 0)), 300) << png << ": curve 1 is drawn red";
        EXPECT_GT(pixels_of(image, qRgb(0, 0, 255)), 300) << png << ": curve 2 is drawn blue";
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, DataSourceExample,
                         ::testing::Values(ExampleCase{"folvane-csv-file", {"x_out", "y_out"}},
                                           ExampleCase{"folvane-csv-text", {"x_out", "y_out"}},
                                           ExampleCase{"folvane-xy-strings", {"x_out", "y_out"}},
                                           // The integer variable refuses the real and takes the integer.
                                           ExampleCase{"folvane-history",
                                                       {"t_out", "temp_out", "pressure_out", "pressure_out"}}),
                         [](const auto &info) {
                             // The hyphens become underscores because test names take only
                             // letters, digits and underscores. For example, "folvane-csv-file"
                             // becomes "folvane_csv_file".
                             std::string name = info.param.folder;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// Pixels that are not white.
int inked(const QImage &image)
{
    // Everything that is not pure white counts as ink. For a 440 by 300 image that has 1000 white
    // pixels, the result is 132000 - 1000 = 131000.
    return image.width() * image.height() - pixels_of(image, qRgb(255, 255, 255));
}

PanelRun run_example(const QTemporaryDir &out, const char *folder)
{
    const QString plugins = QFileInfo(QStringLiteral(FOLVANE_SO)).absolutePath();
    return run_panel(
        {"--plugin-dir", plugins, "--out", out.path(), source_dir() + "/examples/" + folder + "/scenario.json"});
}

// Every kind of command over a curve, then deleted, undone, centred, cleared.
TEST(FolvaneScenario, OverlayExampleBuildsAndRemovesTheOverlay)
{
    QTemporaryDir out;
    const PanelRun run = run_example(out, "folvane-overlay");
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    // Among all call lines, those with ret 0 are counted. A line without "ret" reads as 0 and also
    // counts.
    int refused = 0;
    for (const QJsonObject &line : lines_with(run, "call"))
        refused += line.value("ret").toInt() == 0;
    EXPECT_EQ(refused, 1) << "only the arc through three points on a line";
    std::map<std::string, int> ink;
    for (const char *png : {"curve", "overlay", "deleted", "undone", "centred", "cleared"}) {
        const QImage image(QDir(out.path()).filePath(QString(png) + ".png"));
        ASSERT_EQ(image.size(), QSize(440, 300)) << png;
        ink[png] = inked(image);
    }
    // The overlay must add more than 5000 inked pixels over the bare curve. The images after it
    // must each hold less ink than the one before, in the order checked.
    EXPECT_GT(ink["overlay"], ink["curve"] + 5000);
    EXPECT_LT(ink["deleted"], ink["overlay"]);
    EXPECT_LT(ink["undone"], ink["deleted"]);
    EXPECT_LT(ink["cleared"], ink["centred"]);
}

// Curves loaded through the loader methods; ranges read back into variables.
TEST(FolvaneScenario, ScriptExampleLoadsAndReadsRangesBack)
{
    QTemporaryDir out;
    const PanelRun run = run_example(out, "folvane-script");
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    // Steps 1 to 4 are each expected to be handled with an integer result of 0.
    for (int step = 1; step <= 4; ++step)
        EXPECT_TRUE(has_members(step_line(run, step), object(R"({"ret": 1, "handled": 1, "int": 0})"))) << step;
    // Step 5 is expected to be refused while still reporting 7.
    EXPECT_TRUE(has_members(step_line(run, 5), object(R"({"ret": 0, "handled": 0, "int": 7})")));
    std::vector<std::string> written;
    for (const QJsonObject &line : lines_with(run, "write"))
        written.push_back(line.value("write").toObject().value("variable").toString().toStdString());
    // Every write line in the run is collected in order, including the repeated y_high that comes
    // from a refused first write.
    EXPECT_EQ(written,
              (std::vector<std::string>{"x_max", "x_min", "y_high", "y_high", "y_low", "x_max", "x_min", "x_max"}));
    const QImage loaded(QDir(out.path()).filePath("loaded.png"));
    // Each of the four pens must cover more than 200 pixels. On failure, the colour is printed in
    // hex.
    for (QRgb pen : {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(255, 128, 0)})
        EXPECT_GT(pixels_of(loaded, pen), 200) << std::hex << pen;
}

} // namespace
} // namespace panel_test
