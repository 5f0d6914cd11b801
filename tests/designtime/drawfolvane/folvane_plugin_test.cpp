// Folvane.ui as a module: its exports, resources, name and object life.
#include "folvane_fixture.h"
#include "ui_exports.h"

namespace folvane_ui_test {
namespace {

using ui_exports::kNames;

TEST(FolvaneModuleExports, EveryEntryPointIsThereByItsPlainName)
{
    ASSERT_NE(Module().Handle(), nullptr);
    // Every name in kNames must resolve, and each missing one is reported separately.
    for (const char *name : kNames)
        EXPECT_NE(Module().Find(name), nullptr) << name;
    // Decorated or C++ names would not be found by the environment.
    EXPECT_EQ(Module().Find("_Init"), nullptr);
}

TEST(FolvaneModuleExports, NameAndIcon)
{
    CString name = L"unchanged";
    // The name arrives through the out parameter, replacing the preset text, and the call answers
    // TRUE.
    EXPECT_EQ(Module().GetObjName(&name), TRUE);
    EXPECT_EQ(name, CString(L"自由绘制曲线构件[3.32]"));
    // The icon number is the bitmap resource id that the next test loads.
    EXPECT_EQ(Module().GetIcon(), 119);
}

TEST(FolvaneModuleResources, ToolboxBitmapIs16By15)
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageW(Module().Handle(), MAKEINTRESOURCEW(Module().GetIcon()), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 15);
    ::DeleteObject(bitmap);
}

// The text of a string resource in one language, read from its block.
std::wstring StringResource(HMODULE module, UINT id, WORD language)
{
    // Same lookup as in the methods test: id 137 sits in block 9 at entry 9.
    HRSRC block = ::FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), language);
    if (block == nullptr)
        return L"<none>";
    const wchar_t *p = static_cast<const wchar_t *>(::LockResource(::LoadResource(module, block)));
    for (UINT i = 0; i < id % 16; ++i)
        p += 1 + *p;
    return std::wstring(p + 1, *p);
}

TEST(FolvaneModuleResources, CurveNameInBothLanguages)
{
    EXPECT_EQ(StringResource(Module().Handle(), 137, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), L"Curve%d");
    EXPECT_EQ(StringResource(Module().Handle(), 137, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)), L"曲线%d");
}

TEST_F(FolvaneTest, InitMakesTheObjectWithItsTwoFonts)
{
    InitObject();
    // Init creates two font objects, and both stay alive until Exit.
    EXPECT_EQ(m_env.calls_named("IQoviSet::CreateFontObj"), 2u);
    EXPECT_EQ(m_env.live_fonts(), 2u);
    double version = 0;
    EXPECT_EQ(Module().SvrGetVersionInfo(&m_record, &version, nullptr, nullptr), 1);
    // Exact equality holds because the plug-in reports this value as a fixed constant.
    EXPECT_EQ(version, 3.314317);
    EXPECT_EQ(Module().isSupportOperationLog(&m_record), FALSE);
    EXPECT_EQ(Module().Exit(&m_record), TRUE);
    // Exit clears the object pointer, so TearDown does not call Exit a second time.
    EXPECT_EQ(m_record.m_pObject, nullptr);
    // Both fonts made by Init go back through ReleaseFontObj.
    EXPECT_EQ(m_env.calls_named("IQoviSet::ReleaseFontObj"), 2u);
    EXPECT_EQ(m_env.live_fonts(), 0u);
}

TEST_F(FolvaneTest, InitWithoutEnvironmentMakesNothing)
{
    // Without an environment Init fails and sets no object.
    m_record.m_pQoviSet = nullptr;
    EXPECT_EQ(Module().Init(&m_record), FALSE);
    EXPECT_EQ(m_record.m_pObject, nullptr);
}

// A font the environment cannot make: no object, and the one that was made
// is given back.
class FolvaneFontFailure : public FolvaneTest, public ::testing::WithParamInterface<int> {};

TEST_P(FolvaneFontFailure, InitAnswersZeroAndLeavesNoFontBehind)
{
    // The parameter is the CreateFontObj call that fails. With 2, the first font is made, the
    // second fails, and the first is released again.
    m_env.fail_font_creation(GetParam());
    EXPECT_EQ(Module().Init(&m_record), 0);
    EXPECT_EQ(m_record.m_pObject, nullptr);
    EXPECT_EQ(m_env.calls_named("IQoviSet::CreateFontObj"), static_cast<size_t>(GetParam()));
    EXPECT_EQ(m_env.calls_named("IQoviSet::ReleaseFontObj"), static_cast<size_t>(GetParam() - 1));
    EXPECT_EQ(m_env.live_fonts(), 0u);
}

// Both font positions are covered: failing the first or the second creation.
INSTANTIATE_TEST_SUITE_P(WhichFont, FolvaneFontFailure, ::testing::Values(1, 2));

TEST_F(FolvaneTest, OlderEnvironmentKeepsTheObject)
{
    // An older host version makes Init answer 0 but still keeps the object, unlike a font failure.
    // TearDown then calls Exit because m_pObject is set.
    m_env.set_host_version(std::make_pair(3.3f, 2.5f));
    EXPECT_EQ(Module().Init(&m_record), 0);
    EXPECT_NE(m_record.m_pObject, nullptr);
}

} // namespace
} // namespace folvane_ui_test
