// qovi-panel with the real file-browser plug-in on a private storage: the
// "storage" member, the roots seen through script methods, and refused shapes.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "panel_runner.h"

namespace panel_test {
namespace {

// Builds a scenario with one Torbel object named "b" from the built plug-in, pasting storage and
// steps in as raw JSON text, so a malformed argument yields malformed scenario text rather than an
// error here.
QByteArray torbel_scenario(const QByteArray &storage, const QByteArray &steps)
{
    return R"({"update_ini": "3.3.2.5883", "storage": )" + storage + R"(, "plugins": [")" + QByteArray(TORBEL_SO) +
           R"("], "objects": [{"name": "b", "class": "Torbel", "stream_hex": "", "region": [0, 0, 99, 99]}],
           "steps": )" +
           steps + "}";
}

TEST(TorbelScenario, StorageIsCreatedAndConfined)
{
    // Two roots: a user folder with a dated file, a folder and a file given only a size larger
    // than an int can count; and usb0 with a link pointing at the file system root plus a file in
    // a subfolder.
    const QByteArray storage = R"({
        "user_dir": [{"folder": "log"}, {"file": "log/a.csv", "text": "12345", "time": "2024-3-1 08:00:00"},
                     {"file": "big.dat", "size": 5000000000}],
        "usb0": [{"link": "esc", "target": "/"}, {"file": "d/e.txt", "text": "e"}]})";
    // Each step calls a numbered script method of b; its answer is read back below by step index.
    const QByteArray steps = R"([
        {"object": "b", "call": 12, "args": ["$QOVI_DIR_USER/log/a.csv"]},
        {"object": "b", "call": 10, "args": ["$QOVI_DIR_USER/log/a.csv"]},
        {"object": "b", "call": 12, "args": ["$QOVI_DIR_USER/big.dat"]},
        {"object": "b", "call": 12, "args": ["d/e.txt"]},
        {"object": "b", "call": 11, "args": ["esc/etc/hostname"]},
        {"object": "b", "call": 4, "args": ["$QOVI_DIR_USER", "made"]}])";
    const PanelRun run = Scenario(torbel_scenario(storage, steps)).run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    // 5 matches the five bytes of text written to log/a.csv, and step 2's 2147483647 is the int
    // maximum, answered for the file of 5000000000 bytes.
    EXPECT_EQ(step_line(run, 0).value("int").toInt(), 5);
    // The storage time "2024-3-1 08:00:00" comes back as "2024/03/01 08:00", so the entry's "time"
    // reached the file.
    EXPECT_EQ(step_line(run, 1).value("text").toString(), QStringLiteral("2024/03/01 08:00"));
    EXPECT_EQ(step_line(run, 2).value("int").toInt(), 2147483647);
    // The relative "d/e.txt" answers 1, while "esc/etc/hostname", reached only through the link to
    // "/", answers -1.
    EXPECT_EQ(step_line(run, 3).value("int").toInt(), 1);
    EXPECT_EQ(step_line(run, 4).value("int").toInt(), -1);
    EXPECT_EQ(step_line(run, 5).value("int").toInt(), 0);
    // The run's storage was its own.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/storage")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/media/usb0")));
}

// Times hold whatever is created inside a folder afterwards, at every depth
// and whichever order the entries are listed in.
TEST(TorbelScenario, FolderTimesSurviveTheEntriesMadeInThem)
{
    // Times are given to log and log/2024 before later entries write a.csv and b.csv into them and
    // make log/2024/deep for c.csv, so each check below fails unless a folder's time outlasts what
    // is created in it afterwards.
    const QByteArray storage = R"({
        "user_dir": [{"folder": "log", "time": "2024-3-1 08:00:00"},
                     {"folder": "log/2024", "time": "2024-3-2 09:30:00"},
                     {"file": "log/2024/a.csv", "text": "1", "time": "2024-3-3 10:45:00"},
                     {"file": "log/b.csv", "text": "2"},
                     {"file": "log/2024/deep/c.csv", "text": "3"}]})";
    const QByteArray steps = R"([
        {"object": "b", "call": 10, "args": ["$QOVI_DIR_USER/log"]},
        {"object": "b", "call": 10, "args": ["$QOVI_DIR_USER/log/2024"]},
        {"object": "b", "call": 10, "args": ["$QOVI_DIR_USER/log/2024/a.csv"]}])";
    const PanelRun run = Scenario(torbel_scenario(storage, steps)).run();
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(step_line(run, 0).value("text").toString(), QStringLiteral("2024/03/01 08:00"));
    EXPECT_EQ(step_line(run, 1).value("text").toString(), QStringLiteral("2024/03/02 09:30"));
    EXPECT_EQ(step_line(run, 2).value("text").toString(), QStringLiteral("2024/03/03 10:45"));
}

TEST(TorbelScenario, BadStorageShapesAreRefused)
{
    // Each shape is wrong one way: storage not an object, an unknown root, an absolute or escaping
    // path, an empty path, both text and size, a negative size, two kinds in one entry, a link
    // without target, text on a folder, and an unreadable time.
    const char *const shapes[] = {
        R"([])",
        R"({"other": []})",
        R"({"user_dir": [{"file": "/etc/x"}]})",
        R"({"user_dir": [{"file": "a/../../x"}]})",
        R"({"user_dir": [{"file": ""}]})",
        R"({"user_dir": [{"file": "a", "text": "t", "size": 1}]})",
        R"({"user_dir": [{"file": "a", "size": -1}]})",
        R"({"user_dir": [{"folder": "a", "file": "b"}]})",
        R"({"usb0": [{"link": "a"}]})",
        R"({"usb0": [{"folder": "a", "text": "t"}]})",
        R"({"usb0": [{"folder": "a", "time": "yesterday"}]})",
    };
    for (const char *shape : shapes) {
        const PanelRun run = Scenario(torbel_scenario(shape, "[]")).run();
        // Exit code 2 with no output lines means the scenario was refused before any step ran, and
        // the message must name the storage.
        EXPECT_EQ(run.exit_code, 2) << shape;
        EXPECT_TRUE(run.raw.empty()) << shape;
        EXPECT_TRUE(run.err.contains(QStringLiteral("storage"))) << shape << ": " << run.err.toStdString();
    }
}

// An entry can never be created through a link that an earlier entry made.
TEST(TorbelScenario, EntriesAreNotCreatedThroughLinks)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The link points at a real folder outside the storage, and the next entry tries to create a
    // file through it.
    const QByteArray storage = R"({"usb0": [{"link": "esc", "target": ")" + outside.path().toUtf8() +
                               R"("}, {"file": "esc/planted.txt", "text": "x"}]})";
    const PanelRun run = Scenario(torbel_scenario(storage, "[]")).run();
    // Exit code 1 rather than the 2 of the refused shapes above: this storage is well formed and
    // the failure comes from making the entry.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("esc"))) << run.err.toStdString();
    // Nothing may appear in the outside folder the link points to.
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/planted.txt"));
}

} // namespace
} // namespace panel_test
