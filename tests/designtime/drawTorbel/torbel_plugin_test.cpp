// Torbel.ui as a module: its exports, name, icon, version, object life, and
// its exports beside the free curve's in one process.
#include "torbel_fixture.h"
#include "ui_exports.h"

namespace torbel_ui_test {
namespace {

using ui_exports::kNames;

// Every name in the shared export list must resolve. A lookup of "_Init" must fail, so the module
// exports plain names with no leading underscore.
TEST(TorbelModule, FortyExportsByTheirPlainNames)
{
    ASSERT_NE(Torbel().Handle(), nullptr);
    for (const char *name : kNames)
        EXPECT_NE(Torbel().Find(name), nullptr) << name;
    EXPECT_EQ(Torbel().Find("_Init"), nullptr);
}

TEST(TorbelModule, NameIconAndToolboxBitmap)
{
    // The string starts with a sentinel, so the comparison below shows that GetObjName overwrote
    // it rather than leaving it as it was.
    CString name = L"unchanged";
    EXPECT_EQ(Torbel().Get<GetObjNameFn>("GetObjName")(&name), TRUE);
    EXPECT_EQ(name, CString(L"文件浏览器[3.31]"));
    const int icon = Torbel().Get<GetIconFn>("GetIcon")();
    EXPECT_EQ(icon, 101);
    // The number GetIcon returns is also the resource id of a bitmap in the same module, which
    // must load and measure 16 by 16 pixels.
    HBITMAP bitmap =
        static_cast<HBITMAP>(::LoadImageW(Torbel().Handle(), MAKEINTRESOURCEW(icon), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    ::DeleteObject(bitmap);
}

class TorbelLife : public TorbelObject {};

TEST_F(TorbelLife, InitMakesTheObjectWithThreeFontsAndThreeManagers)
{
    // By the time the body runs, the fixture's object holds three live fonts, and
    // GetMultiLangManager has been asked three times.
    EXPECT_EQ(m_env.live_fonts(), 3u);
    EXPECT_EQ(m_env.recorder().named("IQoviSet::GetMultiLangManager").size(), 3u);
    double version = 0;
    // Only the version out-parameter is supplied; the last two are passed as null and the call
    // still answers 1.
    EXPECT_EQ(Export<SvrGetVersionInfoFn>("SvrGetVersionInfo")(&m_record, &version, nullptr, nullptr), 1);
    EXPECT_EQ(version, 3.325166);
    EXPECT_EQ(Export<isSupportOperationLogFn>("isSupportOperationLog")(&m_record), FALSE);
    // Exit clears the record's object pointer and gives back all three fonts.
    EXPECT_EQ(Export<ExitFn>("Exit")(&m_record), TRUE);
    EXPECT_EQ(m_record.m_pObject, nullptr);
    EXPECT_EQ(m_env.live_fonts(), 0u);
}

TEST(TorbelInit, WithoutEnvironmentMakesNothing)
{
    DrawObjDllRecord record{nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(Torbel().Get<InitFn>("Init")(&record), FALSE);
    EXPECT_EQ(record.m_pObject, nullptr);
}

// A font the environment cannot make: no object, and those made are given back.
TEST(TorbelInit, FontFailureLeavesNoFontBehind)
{
    // `failing` names which font creation fails, counted from 1. For failing = 2, one font is made
    // and the second fails, so CreateFontObj is called exactly twice and Init stops there. The one
    // font made must then be released, leaving none live.
    for (int failing = 1; failing <= 3; ++failing) {
        StandInEnvironment env;
        env.fail_font_creation(failing);
        DrawObjDllRecord record{nullptr, nullptr, &env, nullptr};
        EXPECT_EQ(Torbel().Get<InitFn>("Init")(&record), 0) << failing;
        EXPECT_EQ(record.m_pObject, nullptr) << failing;
        EXPECT_EQ(env.recorder().named("IQoviSet::CreateFontObj").size(), static_cast<size_t>(failing));
        EXPECT_EQ(env.live_fonts(), 0u) << failing;
    }
}

// Both plug-ins carry the framework; loaded together, each module answers with
// its own exports and its own revision.
TEST(TorbelBesideFolvane, EachModuleKeepsItsOwnExports)
{
    PluginModule folvane(FOLVANE_UI_PATH);
    ASSERT_NE(folvane.Handle(), nullptr);
    ASSERT_NE(Torbel().Handle(), nullptr);
    CString torbelName, folvaneName;
    Torbel().Get<GetObjNameFn>("GetObjName")(&torbelName);
    folvane.Get<GetObjNameFn>("GetObjName")(&folvaneName);
    EXPECT_EQ(torbelName, CString(L"文件浏览器[3.31]"));
    EXPECT_EQ(folvaneName, CString(L"自由绘制曲线构件[3.32]"));

    // This asks Windows which loaded image contains the address, without touching its reference
    // count, so nothing needs freeing. Each module's exports must resolve inside its own image,
    // not the other module's.
    const auto inModule = [](HMODULE module, FARPROC address) {
        HMODULE owner = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(address), &owner);
        return owner == module;
    };
    for (const char *name : kNames) {
        EXPECT_TRUE(inModule(Torbel().Handle(), Torbel().Find(name))) << name;
        EXPECT_TRUE(inModule(folvane.Handle(), folvane.Find(name))) << name;
    }

    // One object of each, in one environment: each is made by its own module.
    StandInEnvironment env;
    DrawObjDllRecord torbel{nullptr, nullptr, &env, nullptr};
    DrawObjDllRecord curve{nullptr, nullptr, &env, nullptr};
    ASSERT_EQ(Torbel().Get<InitFn>("Init")(&torbel), 1);
    ASSERT_EQ(folvane.Get<InitFn>("Init")(&curve), 1);
    // Three fonts from Torbel's object plus two from the free curve's, all counted by the one
    // shared environment.
    EXPECT_EQ(env.live_fonts(), 3u + 2u);
    double torbelVersion = 0, folvaneVersion = 0;
    Torbel().Get<SvrGetVersionInfoFn>("SvrGetVersionInfo")(&torbel, &torbelVersion, nullptr, nullptr);
    folvane.Get<SvrGetVersionInfoFn>("SvrGetVersionInfo")(&curve, &folvaneVersion, nullptr, nullptr);
    EXPECT_EQ(torbelVersion, 3.325166);
    EXPECT_EQ(folvaneVersion, 3.314317);
    int count = 0, second = 0;
    // Only the first count is checked; the second out-parameter is passed but not examined.
    EXPECT_EQ(Torbel().Get<GetHandleCountFn>("GetHandleCount")(&torbel, &count, &second), TRUE);
    EXPECT_EQ(count, 11);
    Torbel().Get<ExitFn>("Exit")(&torbel);
    folvane.Get<ExitFn>("Exit")(&curve);
    // After both exits, all five fonts are back, so each module released its own through the
    // shared environment.
    EXPECT_EQ(env.live_fonts(), 0u);
}

} // namespace
} // namespace torbel_ui_test
