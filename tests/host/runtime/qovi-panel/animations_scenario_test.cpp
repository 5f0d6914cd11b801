// examples/animations through qovi-panel: plain drawing objects restored from
// base streams, their connections driven by the scenario's variables, and
// what the host sees of the click and the input.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QJsonArray>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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
    const PanelRun run =
        run_panel({"--plugin-dir", plugins, "--out", out.path(), source_dir() + "/examples/animations/scenario.json"});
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

// Little-endian items of a base stream, written here from its layout.
struct Bytes {
    QByteArray out;
    Bytes &u8(int v)
    {
        out.append(char(v));
        return *this;
    }
    Bytes &u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes &i32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        return u16(int(u & 0xFFFF)).u16(int(u >> 16));
    }
    Bytes &f32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return i32(static_cast<int32_t>(u));
    }
    Bytes &str(const char *s)
    {
        i32(int32_t(std::strlen(s)));
        out.append(s);
        return *this;
    }
    Bytes &zeros(int n)
    {
        out.append(QByteArray(n, '\0'));
        return *this;
    }
};

// A plain object with an input connection on the real variable 1 (layout
// 10, a number with bounds 100 / 0) beside an output connection whose stored
// decimals is `decimals`.
QByteArray inputBesideOutput(int32_t decimals)
{
    Bytes b;
    b.u8(10).i32(0).i32(0); // header byte, two access words
    b.i32(10).i32(10).i32(110).i32(50); // rectangle
    b.u16(0).zeros(16).u16(0).zeros(12); // no border, pen, no fill, brush
    b.u16(0).u16(0).str("decimals").i32(0).i32(0);
    b.i32(0); // no events
    b.i32(2); // two connections
    b.i32(0x3006).u8(10).i32(0); // input, version 10, no run code
    b.i32(1).str("").str("").str("").f32(100).f32(0).i32(1).i32(0).i32(0).i32(0);
    b.i32(0x3007).u8(10).i32(0); // output, version 10, no run code
    b.str("").str("").i32(1).i32(decimals).i32(0).i32(0);
    return b.out;
}

// A plain object with fill and border on: red fill, blue one-pixel pen.
QByteArray filledWithBorder()
{
    Bytes b;
    b.u8(10).i32(0).i32(0); // header byte, two access words
    b.i32(0).i32(10).i32(100).i32(50); // rectangle
    b.u16(1).i32(0).i32(1).i32(1).i32(0x00FF0000); // border on, solid pen, Windows blue
    b.u16(1).i32(0).i32(0x000000FF).i32(0); // fill on, solid brush, Windows red
    b.u16(0).u16(0).str("far").i32(0).i32(0);
    b.i32(0).i32(0); // no events, no connections
    return b.out;
}

// Moved by a script to the far left with no width, the object lies at
// INT_MIN alone: its last column is not INT_MIN - 1, and nothing shows.
TEST(PlainDrawObj, AnObjectAtTheLeftLimitPaintsNothing)
{
    QTemporaryDir dir;
    write_file(dir.path(), "far.stream", filledWithBorder());
    const QString plugins = QFileInfo(QStringLiteral(PLAIN_DRAWOBJ_SO)).absolutePath();
    const QString scenario = write_file(dir.path(), "scenario.json", R"({
      "update_ini": "3.3.2.5883",
      "plugins": ["libplain_drawobj.so"],
      "objects": [{"name": "far", "class": "PlainDrawObj", "stream": "far.stream", "region": [0, 10, 99, 49]}],
      "steps": [{"object": "far", "set": 3, "value": 0},
                {"object": "far", "set": 1, "value": -2147483648},
                {"object": "far", "get": 1},
                {"draw": "far.png", "size": [120, 60]}]})");
    const PanelRun run = run_panel({"--plugin-dir", plugins, "--out", dir.path(), scenario});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_TRUE(lines_with(run, "error").empty()) << text(lines_with(run, "error").front());
    const std::vector<QJsonObject> left = lines_with(run, "get");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].value("int").toDouble(), -2147483648.0) << text(left[0]);
    const QImage image(QDir(dir.path()).filePath("far.png"));
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFFu;
            ASSERT_TRUE(p != 0xFF0000u && p != 0x0000FFu) << x << "," << y;
        }
}

// A touch before any refresh opens the number keyboard with the output's
// decimals as read: held to six, the process neither aborts nor stalls.
TEST(AnimationsExample, AStoredDecimalsCountIsHeldToSix)
{
    for (const int32_t decimals : {2147483647, 1000000000}) {
        QTemporaryDir dir;
        write_file(dir.path(), "decimals.stream", inputBesideOutput(decimals));
        const QString plugins = QFileInfo(QStringLiteral(PLAIN_DRAWOBJ_SO)).absolutePath();
        const QString scenario = write_file(dir.path(), "scenario.json", R"({
          "update_ini": "3.3.2.5883",
          "variables": [{"name": "v", "type": "real", "value": 3.14159}],
          "plugins": ["libplain_drawobj.so"],
          "objects": [{"name": "decimals", "class": "PlainDrawObj", "stream": "decimals.stream",
                       "region": [10, 10, 109, 49]}],
          "steps": [{"object": "decimals", "action": 11111}]})");
        const PanelRun run = run_panel({"--plugin-dir", plugins, scenario});
        ASSERT_EQ(run.exit_code, 0) << decimals << run.err.toStdString();
        const std::vector<QJsonObject> gui = lines_with(run, "gui");
        ASSERT_EQ(gui.size(), 1u) << decimals;
        EXPECT_TRUE(has_members(gui[0], object(R"({"gui": "__gui_input_dialog_open", "numbers": [1, 0, 0, 0, 0, 0],
            "texts": ["3.141590", "", null, "0,100"]})")))
            << text(gui[0]);
        const QString shown = gui[0].value("texts").toArray().at(0).toString();
        EXPECT_LE(shown.size() - shown.indexOf('.') - 1, 6) << shown.toStdString();
    }
}

} // namespace
} // namespace panel_test
