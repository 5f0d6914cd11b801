// The property sheet through real messages: tabs and keys, the check with
// each of its results, OK, Cancel, Rights and the help-file lookup.
#include "sheet_ui.h"

#include <filesystem>
#include <fstream>

namespace sheettest {
namespace {

// Each test builds an environment that records interface calls, a fixture sheet over it and an
// empty script. The script's steps only run once Run enters the sheet's modal loop, so every
// expectation inside a lambda is checked during Run.
class Sheet : public testing::Test {
protected:
    // Calling Make again inside a test replaces the sheet and the script together, so steps queued
    // for an earlier run are not replayed against the new sheet. A non-default config changes how
    // the environment answers name resolution.
    void Make(EnvironmentConfig config = {})
    {
        environment = std::make_unique<StandInEnvironment>(std::move(config));
        fixture = std::make_unique<FixtureSheet>(environment.get());
        script = std::make_unique<ui::Script>();
    }
    void SetUp() override { Make(); }

    COwnerSheet &sheet() { return fixture->sheet; }
    size_t Calls(const char *name) const { return environment->recorder().named(name).size(); }

    // Clicks the centre of the tab's item rectangle, which is taken in tab-control client
    // coordinates and turned into a screen point.
    void SelectTab(int tab)
    {
        script->Do("select tab " + std::to_string(tab), [this, tab] {
            CRect item;
            sheet().TabControl().GetItemRect(tab, &item);
            ui::Click(ScreenPoint(sheet().TabControl().m_hWnd, item.CenterPoint()));
        });
    }
    // Only two tabs exist, so 1 - tab is the other page. The shown page must sit at x 3, one pixel
    // below the bottom of tab 0's item, measured in the tab control's client coordinates.
    void ExpectTab(int tab)
    {
        script->Do("expect tab " + std::to_string(tab), [this, tab] {
            EXPECT_EQ(tab, sheet().TabControl().GetCurSel());
            CDialog *shown = sheet().PageOfTab(tab);
            CDialog *hidden = sheet().PageOfTab(1 - tab);
            ASSERT_NE(nullptr, shown);
            EXPECT_TRUE(shown->IsWindowVisible());
            EXPECT_FALSE(hidden->IsWindowVisible());
            CRect first, page;
            sheet().TabControl().GetItemRect(0, &first);
            shown->GetWindowRect(&page);
            sheet().TabControl().ScreenToClient(&page);
            EXPECT_EQ(CPoint(3, first.bottom + 1), page.TopLeft());
        });
    }
    // Runs the sheet; each test ends it through its own steps.
    INT_PTR Run() { return RunModal(sheet(), *script); }

    std::unique_ptr<StandInEnvironment> environment;
    std::unique_ptr<FixtureSheet> fixture;
    std::unique_ptr<ui::Script> script;
};

// Starting on tab 0, Ctrl+Tab goes to 1 and again wraps to 0. Ctrl+Shift+Tab wraps back to 1,
// Ctrl+PageDown goes to 0 and Ctrl+PageUp to 1. PageDown alone leaves it on 1.
TEST_F(Sheet, KeysWalkTheTabsWithWrapAndEscapeCancels)
{
    SelectTab(0);
    ExpectTab(0);
    struct Case {
        UINT key;
        bool control, shift;
        int expected;
    };
    const Case cases[] = {
        {VK_TAB, true, false, 1},  {VK_TAB, true, false, 0}, // wraps forward
        {VK_TAB, true, true, 1}, // wraps backward from the first
        {VK_NEXT, true, false, 0}, {VK_PRIOR, true, false, 1}, {VK_NEXT, false, false, 1}, // without Ctrl nothing moves
    };
    for (const Case &c : cases) {
        PressKey(*script, c.key, c.control, c.shift);
        ExpectTab(c.expected);
    }
    PressKey(*script, VK_ESCAPE);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ(0, fixture->picker.m_checks + fixture->check.m_checks) << "Escape runs no check";
    EXPECT_EQ(1u, Calls("IMulLangManager::OnSheetCancel"));
    // The last tab shown is kept as a static on COwnerSheet, so it outlives this sheet and decides
    // where the next sheet opens.
    EXPECT_EQ(1, COwnerSheet::LastSelectedTab());

    // The next sheet opens on the remembered tab.
    Make();
    ExpectTab(1);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
}

// Check shows a box even without a fault. Enter then acts as OK, which runs the page checks a
// second time before closing.
TEST_F(Sheet, CheckWithoutFaultAnnouncesSuccessAndOkCloses)
{
    ui::BoxText box;
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CHECK);
    AnswerBox(*script, box);
    WaitNoBox(*script);
    PressKey(*script, VK_RETURN);
    EXPECT_EQ(IDOK, Run());
    // Which text the sheet shows depends on TableRevision, so both forms are expected.
    const std::wstring expected =
        TableRevision() ? L"Check over! No error" : L"组态结果检查完毕!\n组态设置正确, 没有错误!";
    EXPECT_EQ(expected, box.text);
    EXPECT_EQ("information", box.icon);
    EXPECT_EQ(2, fixture->check.m_checks) << "Check and OK check every page";
    EXPECT_EQ(1u, Calls("IMulLangManager::OnSheetOK"));
    EXPECT_EQ(0u, Calls("IMulLangManager::OnSheetCancel"));
}

// The failing page sits on tab 1 while tab 0 is shown, so OK must show the fault, switch to tab 1
// and leave the sheet open for Cancel. The box text is the error heading, a line break, the page's
// quoted name, three dashes, then the fault text and an exclamation mark.
TEST_F(Sheet, FaultOnAnotherTabSelectsItAndKeepsTheSheetOpen)
{
    fixture->check.m_fault = L"xyz";
    ui::BoxText box;
    SelectTab(0);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    AnswerBox(*script, box);
    ExpectTab(1);
    script->Do("the sheet is still open", [this] { EXPECT_TRUE(sheet().IsWindowVisible()); });
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    const std::wstring error = TableRevision() ? L"Configuration error!" : L"组态错误!";
    EXPECT_EQ(error + L"\n\"V1\"---xyz!", box.text);
    EXPECT_EQ(TableRevision() ? L"QOVI Designer" : L"QoviPro组态环境", box.caption);
    EXPECT_EQ("error", box.icon);
    // The refused OK committed no multi-language edit; Cancel dropped them.
    EXPECT_EQ(0u, Calls("IMulLangManager::OnSheetOK"));
    EXPECT_EQ(1u, Calls("IMulLangManager::OnSheetCancel"));
}

// Clearing the fault field makes the page pass again, so the second Check must reach the success
// box; the earlier refused OK must not change how Check answers.
TEST_F(Sheet, CheckAfterARefusedOkStillAnnouncesSuccess)
{
    fixture->check.m_fault = L"xyz";
    ui::BoxText fault, success;
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    AnswerBox(*script, fault);
    WaitNoBox(*script);
    SetText(*script, sheet(), IDC_FIXTURE_FAULT, L"");
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CHECK);
    AnswerBox(*script, success);
    WaitNoBox(*script);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ("error", fault.icon);
    EXPECT_EQ("information", success.icon) << "the Check button announces its success";
}

// When the fault is on the page already shown, the caption is the application's name, unlike the
// fixed designer caption seen when the sheet has to switch tabs.
TEST_F(Sheet, FaultOnTheSelectedTabUsesTheApplicationCaption)
{
    fixture->check.m_fault = L"xyz";
    ui::BoxText box;
    SelectTab(1);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CHECK);
    AnswerBox(*script, box);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ(std::wstring(AfxGetAppName()), box.caption);
    EXPECT_EQ("error", box.icon);
}

// The undefined-name texts of this revision.
std::wstring UnknownObjectText()
{
    return TableRevision() ? L"Unknown object" : L"未知对象";
}

// Only a plain identifier is handed to the environment's ResolveUndefinedName; a name with a space
// or a dot goes straight to the fault box. In the asking case no box is answered, box.text stays
// empty, and Cancel still has to close the sheet.
TEST_F(Sheet, UndefinedPlainNameAsksTheEnvironmentOthersShowTheFault)
{
    struct Case {
        const wchar_t *name;
        bool asks;
    };
    const Case cases[] = {{L"Tag1", true}, {L"Tag 1", false}, {L"a.b", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "name " << qovi::ToUtf8(c.name));
        // A fresh sheet per case keeps one name's call counts from adding to the next.
        Make();
        fixture->check.m_faultName = c.name;
        fixture->check.m_fault = UnknownObjectText().c_str();
        ui::BoxText box;
        ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
        if (!c.asks)
            AnswerBox(*script, box);
        ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(IDCANCEL, Run()) << "the refused name keeps the sheet open";
        EXPECT_EQ(c.asks ? 1u : 0u, Calls("IQoviSet::ResolveUndefinedName"));
        EXPECT_EQ(c.asks, box.text.empty());
    }
}

// In define mode the environment creates the variable the page asked about, and the sheet runs the
// check again. That second pass lets OK close, giving two checks and one resolve call.
TEST_F(Sheet, ResolvedNameRunsTheCheckAgainAndOkCloses)
{
    EnvironmentConfig config;
    config.resolve_undefined = qovi::designtime::ResolveMode::define;
    Make(config);
    // The page asks the environment about a variable it does not know yet.
    fixture->check.m_variable = L"Tag1";
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    if (!TableRevision()) {
        // The older revision compares with fixed Chinese texts, which an
        // English environment never answers: the fault is shown instead.
        ui::BoxText box;
        AnswerBox(*script, box);
        ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(IDCANCEL, Run());
        EXPECT_NE(std::wstring::npos, box.text.find(L"Tag1"));
        return;
    }
    EXPECT_EQ(IDOK, Run());
    EXPECT_EQ(1u, Calls("IQoviSet::ResolveUndefinedName"));
    EXPECT_EQ(2, fixture->check.m_checks);
}

// In claim mode the environment reports success without defining anything, so the fault returns
// every round. The sheet stops after kMaxResolveRounds calls, shows the name as unresolved and
// commits no multi-language edits.
TEST_F(Sheet, AnEnvironmentThatAlwaysClaimsToResolveIsBounded)
{
    EnvironmentConfig config;
    config.resolve_undefined = qovi::designtime::ResolveMode::claim;
    Make(config);
    fixture->check.m_faultName = L"Tag1";
    fixture->check.m_fault = UnknownObjectText().c_str();
    ui::BoxText box;
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    AnswerBox(*script, box);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ(static_cast<size_t>(COwnerSheet::kMaxResolveRounds), Calls("IQoviSet::ResolveUndefinedName"));
    EXPECT_NE(std::wstring::npos, box.text.find(L"\"Tag1\"")) << "reported as unresolved";
    EXPECT_EQ(0u, Calls("IMulLangManager::OnSheetOK"));
}

// A page that reports itself invalid stops both Check and OK silently: no message box appears and
// the sheet stays open. Each press is counted once in the picker's checks, giving 2.
TEST_F(Sheet, PageThatFindsItselfInvalidKeepsOkFromClosing)
{
    fixture->picker.m_valid = FALSE;
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CHECK);
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    script->Do("no box, still open", [this] {
        EXPECT_EQ(nullptr, ui::FindMessageBox());
        EXPECT_TRUE(sheet().IsWindowVisible());
    });
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ(2, fixture->picker.m_checks);
}

// 500 fails the field's 0 to 100 range before the page check runs, so the box carries the field's
// own message and focus returns to the field. After 42 is entered, the next OK gets through,
// checks once and stores 42.
TEST_F(Sheet, RefusedDataStopsTheCheckWithTheFieldsMessage)
{
    ui::BoxText box;
    SelectTab(0);
    SetText(*script, sheet(), IDC_FIXTURE_NUMBER, L"500");
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    AnswerBox(*script, box);
    script->Do("focus is back on the field",
               [this] { EXPECT_EQ(ui::FindControl(sheet().m_hWnd, IDC_FIXTURE_NUMBER), ::GetFocus()); });
    SetText(*script, sheet(), IDC_FIXTURE_NUMBER, L"42");
    ClickControl(*script, sheet(), IDC_OWNERSHEET_OK);
    EXPECT_EQ(IDOK, Run());
    EXPECT_EQ(L"Enter an integer between 0 and 100.", box.text);
    EXPECT_EQ(1, fixture->check.m_checks) << "only the second OK got past the refused field";
    EXPECT_EQ(42, fixture->picker.m_number);
}

// With m_bShowRights zero the button may be missing or merely hidden; either passes. A fresh sheet
// shows it by default.
TEST_F(Sheet, RightsButtonFollowsShowRights)
{
    sheet().m_bShowRights = 0;
    script->Do("rights hidden", [this] {
        EXPECT_FALSE(ui::FindControl(sheet().m_hWnd, IDC_OWNERSHEET_RIGHTS) != nullptr &&
                     ::IsWindowVisible(ui::FindControl(sheet().m_hWnd, IDC_OWNERSHEET_RIGHTS)));
    });
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());

    Make();
    script->Do("rights shown", [this] {
        const HWND rights = ui::FindControl(sheet().m_hWnd, IDC_OWNERSHEET_RIGHTS);
        ASSERT_NE(nullptr, rights);
        EXPECT_TRUE(::IsWindowVisible(rights));
        // The older revision's template disables it; the handler still works.
        ::SendMessageW(sheet().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_OWNERSHEET_RIGHTS, BN_CLICKED),
                       reinterpret_cast<LPARAM>(rights));
    });
    ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(IDCANCEL, Run());
    EXPECT_EQ(1u, Calls("IQoviSet::EditRights"));
}

// A module with id 5 calls ShowHelp once, while no module with id 5 calls nothing. Id 0 shows
// nothing, both with an empty key and with a key naming no help file beside the program.
TEST_F(Sheet, HelpAsksTheEnvironmentForAnIdAndIsSilentWithoutHelp)
{
    struct Case {
        bool module;
        int id;
        const wchar_t *key;
        size_t showHelp;
    };
    // The last key names no file beside the program: nothing opens.
    const Case cases[] = {{true, 5, L"", 1}, {false, 5, L"", 0}, {true, 0, L"", 0}, {true, 0, L"no-such-help", 0}};
    for (const Case &c : cases) {
        Make();
        sheet().SetHelpInfo(c.module ? AfxGetInstanceHandle() : nullptr, c.id, c.key);
        ClickControl(*script, sheet(), IDC_OWNERSHEET_HELP);
        ClickControl(*script, sheet(), IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(IDCANCEL, Run());
        EXPECT_EQ(c.showHelp, Calls("IQoviSet::ShowHelp")) << "id " << c.id;
    }
}

// The lookup tries .chm, .hlp, .htm, .html in that order and returns the first file that exists.
// Each case removes the previous case's winner, so every step of that order is checked. A
// different base name or an empty folder gives an empty string.
TEST(SheetHelp, TheFirstHelpFileInOrderIsFound)
{
    // The folder is named by process id so that separate test processes do not share it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qovi-help-" + std::to_string(::GetCurrentProcessId()));
    struct Case {
        std::vector<const wchar_t *> files;
        const wchar_t *expected; // extension, or null: none
    };
    const Case cases[] = {
        {{L"Torbel.html", L"Torbel.htm", L"Torbel.hlp", L"Torbel.chm"}, L".chm"},
        {{L"Torbel.html", L"Torbel.htm", L"Torbel.hlp"}, L".hlp"},
        {{L"Torbel.html", L"Torbel.htm"}, L".htm"},
        {{L"Torbel.html"}, L".html"},
        {{L"Other.chm"}, nullptr},
        {{}, nullptr},
    };
    for (const Case &c : cases) {
        // The folder is emptied before every case so that files from the previous case cannot be
        // found.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const wchar_t *file : c.files)
            std::ofstream(folder / file) << "help";
        const CString found = COwnerSheet::FindHelpFile(folder.wstring().c_str(), L"Torbel");
        // The result is the folder and base name joined by a single backslash, followed by the
        // extension.
        const std::wstring expected = c.expected ? folder.wstring() + L"\\Torbel" + c.expected : L"";
        EXPECT_EQ(expected, Wide(found)) << c.files.size() << " files";
    }
    std::filesystem::remove_all(folder);
    // The module's own folder, without the separator.
    const CString folderOfProgram = COwnerSheet::ModuleFolder(nullptr);
    EXPECT_FALSE(folderOfProgram.IsEmpty());
    EXPECT_NE(L'\\', folderOfProgram[folderOfProgram.GetLength() - 1]);
}

} // namespace
} // namespace sheettest
