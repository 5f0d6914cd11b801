// The real libTorbel.so, loaded with dlopen: its entry points against the
// stand-in host, which this program holds in the global scope.
#include <QTemporaryDir>

#include "draw_object.h"
#include "loaded_plugin.h"
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;
using loaded_plugin::captureDebug;
using loaded_plugin::debugLines;

// Both tests reach the library's entry points (init, cleanup, version, needVersion) through the
// PluginLibrary that loaded_plugin::load returns for the built library path.
loaded_plugin::PluginLibrary &plugin()
{
    return loaded_plugin::load(TORBEL_SO_PATH);
}

class TorbelPlugin : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        // Directory slot 0 of the host points at a fresh temporary folder. writeVersion places
        // update.ini there before init runs.
        qovi::standin::set_directory(0, directory.path().toStdString());
        debugLines().clear();
        // From here on, Qt debug output goes into debugLines. The previous handler is kept so
        // TearDown can put it back before the base teardown resets the host.
        previous = qInstallMessageHandler(&captureDebug);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        TorbelTest::TearDown();
    }
    void writeVersion(const char *version)
    {
        writeFile(directory.path() + "/update.ini", QByteArray("[PREPARE]\nversion=") + version + "\n");
    }

    QTemporaryDir directory;
    QtMessageHandler previous = nullptr;
};

TEST_F(TorbelPlugin, InitRegistersTheClassAndItsObjectsWork)
{
    // 3.3.2.5883 is accepted here, while the next test shows 3.3.2.5882 refused.
    writeVersion("3.3.2.5883");
    char name[64] = {};
    // Init answers 1 and fills the caller's buffer with the class name it registered. Its first
    // two debug lines are checked right after.
    ASSERT_EQ(plugin().init(name), 1);
    EXPECT_STREQ(name, "qovi_Torbel");
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"__plugin_init", "system version is OK!"}));
    rtti::clazz_c *clazz = qovi::standin::find_class("Torbel");
    ASSERT_NE(clazz, nullptr);
    EXPECT_EQ(clazz->get_id(), 0x6000);
    std::unique_ptr<rtti::object_c> object(clazz->new_instance());
    // Class objects are per module, so the host asks the language, as qovi-panel does.
    auto *drawable = dynamic_cast<draw_object_c *>(object.get());
    ASSERT_NE(drawable, nullptr);
    // A stream of all-default fields must deserialize to 1 before the object is given a region and
    // drawn.
    Kv::utils::MemoryBuffer buffer(streamOf(TorbelFields{}));
    EXPECT_EQ(drawable->deserialize(&buffer), 1);
    drawable->set_region(0, 0, 299, 199);
    // The compiled-in pictures of the module itself: the user root's folder picture.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.save();
        drawable->Draw(&painter);
        painter.restore();
    }
    EXPECT_NE(rgbAt(image, 20, 60), 0xC0C0C0u) << "no folder picture at the user root row";
    // The object is destroyed before cleanup. A successful cleanup must also remove the Torbel
    // class from the host.
    object.reset();
    EXPECT_EQ(plugin().cleanup(), 1);
    EXPECT_EQ(qovi::standin::find_class("Torbel"), nullptr);
}

TEST_F(TorbelPlugin, OlderHostIsRefusedAndVersionsAreText)
{
    writeVersion("3.3.2.5882");
    char name[64] = {};
    // An older host makes init answer 0 and register nothing, yet version and needVersion still
    // answer their text.
    EXPECT_EQ(plugin().init(name), 0);
    EXPECT_EQ(qovi::standin::find_class("Torbel"), nullptr);
    EXPECT_STREQ(plugin().version(), "3.3.2.5883");
    // The log is cleared so that only needVersion's own line is compared. That line has no space
    // between "is" and the version.
    debugLines().clear();
    EXPECT_STREQ(plugin().needVersion(), "3.3.2.5883");
    EXPECT_EQ(debugLines(), std::vector<std::string>{"__plugin_need_version is3.3.2.5883"});
}

} // namespace
