// Multi-language manager and edit units.
#include <gtest/gtest.h>

#include "standin_test_support.h"

namespace qovi {
namespace designtime {
namespace {

using test::small_project;

// GetMultiLangManager's result is not checked; the pointer stays null if the call does not set it.
IMulLangManager *manager_of(StandInEnvironment &env)
{
    IMulLangManager *manager = nullptr;
    env.GetMultiLangManager(&manager);
    return manager;
}

struct Shown {
    const wchar_t *stored;
    int language;
    const wchar_t *display;
};

// A stored "@QML1" text lists language:text entries separated by |. The UI language's entry is
// shown, or the first entry if that language has none, with \| unescaped. Plain text is shown as
// it is, and a header with no entries shows empty text.
TEST(StandInMulLang, DisplayTextIsTheEntryOfTheUiLanguage)
{
    const Shown cases[] = {
        {L"@QML1|1033:Name|2052:名称", 2052, L"名称"},
        {L"@QML1|1033:Name|2052:名称", 1033, L"Name"},
        {L"@QML1|2052:大小", 1033, L"大小"}, // no entry of the language: the first
        {L"@QML1|1033:a\\|b", 1033, L"a|b"}, // escapes undone
        {L"名称", 1033, L"名称"}, // a plain text as it is
        {L"@QML1", 2052, L""},
    };
    for (const Shown &c : cases) {
        StandInEnvironment env(small_project(c.language));
        EXPECT_EQ(manager_of(env)->GetDisplayText(c.stored), c.display) << utf8_of(c.stored) << " in " << c.language;
    }
}

// Each sheet end must appear exactly once in the recorder under its interface-qualified name.
TEST(StandInMulLang, SheetEndsAreRecorded)
{
    StandInEnvironment env(small_project());
    manager_of(env)->OnSheetOK();
    manager_of(env)->OnSheetCancel();
    EXPECT_EQ(env.recorder().named("IMulLangManager::OnSheetOK").size(), 1u);
    EXPECT_EQ(env.recorder().named("IMulLangManager::OnSheetCancel").size(), 1u);
}

// The unit creates no edit window and leaves the stored text unchanged. Its language flag is the
// UI language, 2052. The single recorded ExchangeText call must write out as this JSON array of
// its arguments.
TEST(StandInMulLang, UnitHasNoWindowAndKeepsTheStoredText)
{
    StandInEnvironment env(small_project(2052));
    IMulLangSetUnit *unit = nullptr;
    ASSERT_TRUE(env.CreateMulLangUnit(&unit));
    EXPECT_EQ(unit->CreateEditWnd(nullptr, RECT{}, 0), nullptr);
    CString stored = L"@QML1|2052:名称";
    unit->ExchangeText(nullptr, 1002, &stored, unit->GetLanguageFlag());
    EXPECT_EQ(stored, L"@QML1|2052:名称");
    EXPECT_EQ(unit->GetLanguageFlag(), 2052);
    const std::vector<RecordedCall> exchanges = env.recorder().named("IMulLangSetUnit::ExchangeText");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(json::write(json::Value(exchanges[0].args)), "[1,1002,\"@QML1|2052:名称\",2052]");
}

} // namespace
} // namespace designtime
} // namespace qovi
