// The real libdrawfolvane.so, loaded with dlopen: its entry points against
// the stand-in host, with "update.ini" in a temporary directory.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "draw_object.h"
#include "folvane_test_support.h"
#include "loaded_plugin.h"
#include "qovihost_standin.h"

namespace {

using loaded_plugin::captureDebug;
using loaded_plugin::debugLines;
using qovi::standin::RegistryAction;
using qovi::standin::registered_classes;
using qovi::standin::registry_events;

// Every test reaches the entry points through this. The library comes from the path in
// DRAWFOLVANE_SO_PATH.
loaded_plugin::PluginLibrary &plugin()
{
    return loaded_plugin::load(DRAWFOLVANE_SO_PATH);
}

class DrawfolvaneEntry : public folvane_test::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        // Directory 0 of the host is the temporary one, so update.ini is looked for there.
        qovi::standin::set_directory(0, directory.path().toStdString());
        debugLines().clear();
        // Earlier debug lines are cleared and output is captured, so debugLines() holds only this
        // test's lines. The previous handler is restored in TearDown before the host is torn down.
        previousHandler = qInstallMessageHandler(&captureDebug);
        // Filled with '#' so that any byte init writes shows up.
        buffer.fill('#');
    }

    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        HostTest::TearDown();
    }

    void writeIni(const std::string &content)
    {
        // Truncate lets a test rewrite the file. The QFile closes at the end of scope, so the text
        // is on disk before init runs.
        QFile file(directory.filePath(QStringLiteral("update.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    bool bufferUntouched() const
    {
        for (char c : buffer)
            if (c != '#')
                return false;
        return true;
    }

    QTemporaryDir directory;
    QtMessageHandler previousHandler = nullptr;
    // An accepted init writes "qovi_folvane", 12 characters, with its zero at index 12, so index
    // 13 still holds '#'.
    std::array<char, 32> buffer{};
};

struct VersionRow {
    const char *label;
    const char *ini; // null: no update.ini
    bool accepted;
};

const VersionRow kVersionRows[] = {
    {"Equal", "[PREPARE]\nversion=3.3.2.5883\n", true},
    {"OneBuildLower", "[PREPARE]\nversion=3.3.2.5882\n", false},
    {"OneBuildHigher", "[PREPARE]\nversion=3.3.2.5884\n", true},
    {"ComparedAsIntegers", "[PREPARE]\nversion=3.3.10.0\n", true},
    {"NewerMajor", "[PREPARE]\nversion=4.0.0.0\n", true},
    {"OlderMinor", "[PREPARE]\nversion=3.2.9.9999\n", false},
    {"TwoPartsRepeatTheSplit", "[PREPARE]\nversion=3.3\n", true},
    {"ThreePartsRepeatTheSplit", "[PREPARE]\nversion=3.3.2\n", false}, // 3, 3, 2, 3
    {"NoFile", nullptr, false},
    {"NoKey", "[PREPARE]\nbuild=3.3.2.5883\n", false},
    {"EmptyValue", "[PREPARE]\nversion=\n", false},
};

class DrawfolvaneEntryVersion : public DrawfolvaneEntry, public ::testing::WithParamInterface<VersionRow> {};

TEST_P(DrawfolvaneEntryVersion, InitRegistersOnlyAnAcceptedHost)
{
    const VersionRow &row = GetParam();
    if (row.ini)
        writeIni(row.ini);
    const int result = plugin().init(buffer.data());
    // A rejected host leaves no trace: result 0, buffer unchanged, nothing registered, no debug
    // line.
    if (!row.accepted) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(bufferUntouched());
        EXPECT_TRUE(registry_events().empty());
        EXPECT_TRUE(debugLines().empty());
        return;
    }
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(buffer.data(), "qovi_folvane");
    EXPECT_EQ(buffer[13], '#') << "only the name and its zero are written";
    ASSERT_EQ(registered_classes().size(), 1u);
    EXPECT_EQ(registered_classes()[0]->get_name(), "Folvane");
    EXPECT_EQ(registered_classes()[0]->get_id(), 0x6001);
    EXPECT_EQ(debugLines(), std::vector<std::string>{"system version is OK!"});
    EXPECT_EQ(plugin().cleanup(), 1);
    EXPECT_TRUE(registered_classes().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, DrawfolvaneEntryVersion, ::testing::ValuesIn(kVersionRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(DrawfolvaneEntry, RegisteredClassCreatesAFreeCurve)
{
    writeIni("[PREPARE]\nversion=3.3.2.5883\n");
    ASSERT_EQ(plugin().init(buffer.data()), 1);
    rtti::clazz_c *clazz = qovi::standin::find_class("Folvane");
    ASSERT_NE(clazz, nullptr);
    // Reset before cleanup, so the instance is deleted while its class is still registered.
    std::unique_ptr<rtti::object_c> created(clazz->new_instance());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->get_class(), clazz);
    EXPECT_TRUE(created->instance_of(*clazz));
    // Class objects are per module, so the host goes by the registered class object.
    auto *drawObject = static_cast<draw_object_c *>(created.get());
    // The right and bottom are given inclusive and read back one past: 10..109 is 100 pixels wide,
    // so the rectangle is (10, 20, 110, 70).
    drawObject->set_region(10, 20, 109, 69);
    int l, t, r, b;
    drawObject->get_region(l, t, r, b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(10, 20, 110, 70));
    created.reset();
    EXPECT_EQ(plugin().cleanup(), 1);
    // The first event is the registration by init, the second is the unregistration of that same
    // class object, answering 0.
    ASSERT_EQ(registry_events().size(), 2u);
    EXPECT_EQ(registry_events()[1].action, RegistryAction::unregistered);
    EXPECT_EQ(registry_events()[1].clazz, clazz);
    EXPECT_EQ(registry_events()[1].result, 0);
}

TEST_F(DrawfolvaneEntry, CleanupBeforeInitUnregistersTheClassObject)
{
    // Without init, cleanup still unregisters the module's "Folvane" class object, as the one
    // event shows.
    EXPECT_EQ(plugin().cleanup(), 1);
    ASSERT_EQ(registry_events().size(), 1u);
    EXPECT_EQ(registry_events()[0].action, RegistryAction::unregistered);
    ASSERT_NE(registry_events()[0].clazz, nullptr);
    EXPECT_EQ(registry_events()[0].clazz->get_name(), "Folvane");
}

TEST_F(DrawfolvaneEntry, VersionTextsAndTheirDebugLines)
{
    const char *version = plugin().version();
    const char *needVersion = plugin().needVersion();
    EXPECT_STREQ(version, "3.3.2.5883");
    // Both entry points answer one pointer, and each call logs its own debug line.
    EXPECT_EQ(needVersion, version) << "one static text";
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"__plugin_version is 3.3.2.5883", "__plugin_need_version is 3.3.2.5883"}));
}

} // namespace
