// examples/animations through qovi-panel: plain drawing objects restored from
// base streams, their connections driven by the scenario's variables, and
// what the host sees of the click and the input.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "panel_runner.h"

namespace panel_test {
namespace {

QRgb centre(const QString &file, int x, int y)
{
    const QImage image(file);
    return image.isNull() ? 0 : image.pixel(x, y) & 0xFFFFFFu;
}

TEST(AnimationsExample, RunsTheConnectionsOfEveryKind)
{
    QTemporaryDir out;
    const QString plugins = QFileInfo(QStringLiteral(PLAIN_DRAWOBJ_SO)).absolutePath();
    const PanelRun run = run_panel({"--plugin-dir", plugins, "--out", out.path(),
                                    source_dir() + "/examples/animations/scenario.json"});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(has_members(run.lines[0], object(R"({"init": 1, "name": "qovi_plain"})")));
    EXPECT_EQ(lines_with(run, "deserialize").size(), 12u);
    for (const QJsonObject &line : lines_with(run, "deserialize"))
        EXPECT_EQ(line.value("deserialize"), 1) << text(line);
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    EXPECT_TRUE(lines_with(run, "monitor").empty()) << text(lines_with(run, "monitor").front());

    // The touch and the hot key run the strategy, open the window and invert the pump.
    const std::vector<QJsonObject> gui = lines_with(run, "gui");
    ASSERT_GE(gui.size(), 5u);
    EXPECT_TRUE(has_members(gui[0], object(R"({"gui": "Qovi_Stgy_RunUserStgy", "numbers": [3, 0]})")));
    EXPECT_TRUE(has_members(gui[1], object(R"({"gui": "__gui_wnd_open", "numbers": [2]})")));
    EXPECT_TRUE(has_members(gui[4], object(R"({"gui": "__gui_input_dialog_open", "numbers": [1, 0, 0, 0, 0, 0],
        "texts": ["12.5", "设定值", null, "0,100"], "reply": "42.5", "result": 1})")));
    const std::vector<QJsonObject> writes = lines_with(run, "write");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].value("write").toObject(), object(R"({"variable": "pump", "value": 1})"));
    EXPECT_EQ(writes[1].value("write").toObject(), object(R"({"variable": "pump", "value": 0})"));
    EXPECT_EQ(writes[2].value("write").toObject(), object(R"({"variable": "setpoint", "value": 42.5})"));
    ASSERT_EQ(lines_with(run, "oplog").size(), 1u);
    EXPECT_EQ(lines_with(run, "oplog")[0], object(R"({"oplog": "设定值输入", "action": 5})"));

    // The brush turns from green to red at the level threshold and back.
    const QDir dir(out.path());
    EXPECT_EQ(centre(dir.filePath("1-quiet.png"), 270, 40), 0x00A000u);
    EXPECT_EQ(centre(dir.filePath("2-alarm-blink-on.png"), 270, 40), 0xE00000u);
    EXPECT_EQ(centre(dir.filePath("5-quiet-again.png"), 270, 40), 0x00A000u);
    // The blink-state object disappears and comes back on the next tick.
    EXPECT_EQ(centre(dir.filePath("1-quiet.png"), 30, 25), 0xC0C0C0u);
    EXPECT_EQ(centre(dir.filePath("2-alarm-blink-on.png"), 30, 25), 0xFFFFFFu);
    EXPECT_EQ(centre(dir.filePath("3-alarm-blink-off.png"), 30, 25), 0xC0C0C0u);
    // The colour blink fills with its blink colour, then with its own.
    EXPECT_EQ(centre(dir.filePath("2-alarm-blink-on.png"), 150, 25), 0xFFD000u);
    EXPECT_EQ(centre(dir.filePath("3-alarm-blink-off.png"), 150, 25), 0xC0C0C0u);
    // The horizontal move follows the level: at 20 the object spans x 60 to 99.
    EXPECT_EQ(centre(dir.filePath("1-quiet.png"), 80, 155), 0xC0C0C0u);
    EXPECT_EQ(centre(dir.filePath("1-quiet.png"), 30, 155), 0xFFFFFFu);
}

} // namespace
} // namespace panel_test
