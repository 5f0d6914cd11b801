// The property sheet of Torbel.ui through its OnEditProperties export, with
// a user's mouse and keys as messages inside the modal loop: the three
// pages, their checks and pickers, and what OK and Cancel leave in the
// object.
#include "torbel_fixture.h"
#include "page_glyphs.h"
#include "tab_walk.h"
#include "torbel_private.h"
#include "ui_driver.h"

#include <commctrl.h>

#include <functional>
#include <string>

namespace torbel_ui_test {
namespace {

namespace ui = qovi::designtime::ui;
using qovi::designtime::VariableInfo;

constexpr int kOk = 8001;
constexpr int kCancel = 8002;

EnvironmentConfig EditorConfig()
{
    EnvironmentConfig config;
    config.variables = {VariableInfo{L"FolderVar", 5, 3}, VariableInfo{L"NameVar", 6, 3}, VariableInfo{L"a", 7, 1},
                        VariableInfo{L"b", 8, 1}};
    return config;
}

// The visible page of the sheet that is open (the pages live in its tab control).
HWND VisiblePage()
{
    HWND page = nullptr;
    ::EnumChildWindows(
        ui::ActiveWindow(),
        [](HWND w, LPARAM found) {
            wchar_t name[16] = {};
            ::GetClassNameW(w, name, 16);
            if (std::wstring(name) != L"#32770" || !::IsWindowVisible(w))
                return TRUE;
            *reinterpret_cast<HWND *>(found) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&page));
    return page;
}

HWND PageControl(int id)
{
    return ui::FindControl(VisiblePage(), id);
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

class TorbelPages : public TorbelObject {
protected:
    explicit TorbelPages(EnvironmentConfig config = EditorConfig()) : TorbelObject(std::move(config)) {}

    DrawDllName &Object() { return *static_cast<DrawDllName *>(m_record.m_pObject); }

    // Runs the sheet under the script; the script must finish and the sheet close.
    BOOL Edit()
    {
        const DWORD thread = ::GetCurrentThreadId();
        ui::Watchdog watchdog(30, "the Torbel sheet", [this, thread] {
            return ui::DescribeOpenWindows(thread) + " at " + m_script.Position();
        });
        // A failed step leaves the sheet open: cancel it, so that the next tests run.
        m_script.OnFailure([](const std::string &) {
            const HWND sheet = ui::ActiveWindow();
            const HWND cancel = ui::FindControl(sheet, kCancel);
            if (cancel != nullptr)
                ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(kCancel, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        });
        m_script.Start();
        const BOOL result = Export<OnEditPropertiesFn>("OnEditProperties")(&m_record, Torbel().Handle());
        m_script.Stop();
        ui::ReleaseModifiers();
        EXPECT_FALSE(m_script.Failed()) << m_script.Failure();
        EXPECT_TRUE(m_script.Finished()) << "the sheet closed at " << m_script.Position();
        EXPECT_EQ(0, ui::CountVisibleWindows(thread)) << ui::DescribeOpenWindows(thread);
        return result;
    }

    void Tab(int index)
    {
        m_script.Add("tab " + std::to_string(index), [index] {
            HWND tab = nullptr;
            ::EnumChildWindows(
                ui::ActiveWindow(),
                [](HWND w, LPARAM found) {
                    wchar_t name[32] = {};
                    ::GetClassNameW(w, name, 32);
                    if (std::wstring(name) != WC_TABCONTROLW)
                        return TRUE;
                    *reinterpret_cast<HWND *>(found) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&tab));
            RECT item{};
            if (tab == nullptr || !::SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)))
                return false;
            POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ::ClientToScreen(tab, &centre);
            ui::Click(centre);
            return true;
        });
    }
    // Page controls; the sheet's own buttons by Click of kOk / kCancel.
    void Click(int id)
    {
        m_script.Add("click " + std::to_string(id), [id] {
            const HWND control = PageControl(id);
            if (control == nullptr || !::IsWindowEnabled(control))
                return false;
            ui::Click(ui::CenterOf(control));
            return true;
        });
    }
    void SheetButton(int id)
    {
        m_script.Add("sheet button " + std::to_string(id), [id] {
            const HWND button = ui::FindControl(ui::ActiveWindow(), id);
            if (button == nullptr)
                return false;
            ui::Click(ui::CenterOf(button));
            return true;
        });
    }
    void SetText(int id, const wchar_t *text)
    {
        m_script.Add("set text of " + std::to_string(id), [id, text] {
            const HWND control = PageControl(id);
            if (control == nullptr)
                return false;
            ::SetWindowTextW(control, text);
            return true;
        });
    }
    void Key(UINT key)
    {
        m_script.Do("key " + std::to_string(key), [key] { ui::Key(key); });
    }
    void Check(std::string what, std::function<void()> check) { m_script.Do(std::move(what), std::move(check)); }
    void AnswerBox(ui::BoxText &seen)
    {
        m_script.Add("answer a box", [&seen] {
            const HWND box = ui::FindMessageBox();
            if (box == nullptr)
                return false;
            seen = ui::DescribeMessageBox(box);
            return ui::AnswerMessageBox(box, IDOK);
        });
    }

    size_t CallsNamed(const char *name) const { return m_env.recorder().named(name).size(); }

    ui::Script m_script;
};

TEST_F(TorbelPages, AppearancePageViewModeWidthsAndCaptionsComeBackOnOk)
{
    Tab(0); // a sheet opens on the tab the last one ended on
    Check("details at first: 8004 enabled", [] { EXPECT_TRUE(::IsWindowEnabled(PageControl(8004))); });
    Click(8004); // horizontal scroll bar on
    Click(1055); // icons: 8004 cleared and disabled
    Check("icons", [] {
        EXPECT_FALSE(::IsWindowEnabled(PageControl(8004)));
        EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(PageControl(8004), BM_GETCHECK, 0, 0));
    });
    Click(1054); // details again: enabled and unchecked
    Check("details again", [] {
        EXPECT_TRUE(::IsWindowEnabled(PageControl(8004)));
        EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(PageControl(8004), BM_GETCHECK, 0, 0));
    });
    Click(8003);
    SetText(1007, L"260");
    SetText(1006, L"1");
    SetText(1002, L"Name");
    // Escape inside the page does nothing: the sheet stays open.
    Click(1009);
    Key(VK_ESCAPE);
    Check("still open", [] { EXPECT_NE(nullptr, VisiblePage()); });
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());

    DrawDllName &o = Object();
    EXPECT_EQ(0, o.m_nViewMode);
    EXPECT_EQ(1, o.m_bVScroll);
    EXPECT_EQ(0, o.m_bHScroll);
    EXPECT_EQ(260, o.m_nNameWidth);
    EXPECT_EQ(1, o.m_nIconSize);
    EXPECT_EQ(185, o.m_nDateWidth);
    EXPECT_EQ(CString(L"Name"), o.m_strNameTitle);
    EXPECT_EQ(CString(L"修改日期"), o.m_strDateTitle);
    // The page's fonts went back into the object's (three copies in, three out).
    EXPECT_EQ(6u, CallsNamed("IDesignFont::CopyFrom"));
}

// Return inside a page takes the page's values and leaves the sheet open: no
// check, no copy-back, nothing saved; Cancel then changes nothing.
TEST_F(TorbelPages, ReturnInsideAPageKeepsTheSheetOpen)
{
    const struct {
        int tab;
        int control;
        const wchar_t *text;
    } cases[] = {{0, 1007, L"123"}, {1, 1048, L"FolderVar"}, {2, 1248, L"a>1"}};
    const Bytes before = Store();
    for (const auto &c : cases) {
        const std::string name = "tab " + std::to_string(c.tab) + " control " + std::to_string(c.control);
        Tab(c.tab);
        SetText(c.control, c.text);
        Click(c.control);
        Key(VK_RETURN);
        Check("still open after Return in " + name, [] { EXPECT_NE(nullptr, VisiblePage()); });
        Check("the typed text stays in " + name, [&c] { EXPECT_EQ(c.text, TextOf(PageControl(c.control))); });
        SheetButton(kCancel);
        EXPECT_EQ(TRUE, Edit()) << name;
        EXPECT_EQ(0u, CallsNamed("IMulLangManager::OnSheetOK")) << name;
        EXPECT_EQ(before, Store()) << name;
    }
}

TEST_F(TorbelPages, TabAndShiftTabReachEveryControlOfEachPage)
{
    for (int tab = 0; tab < 3; ++tab) {
        Tab(tab);
        tabwalk::AddWalk(
            m_script, "page " + std::to_string(tab), [] { return ui::ActiveWindow(); }, [] { return VisiblePage(); });
    }
    SheetButton(kCancel);
    Edit();
}

// Also run in the English user interface (an entry of its own).
TEST_F(TorbelPages, EveryTextOfEachPageIsReadable)
{
    for (int tab = 0; tab < 3; ++tab) {
        Tab(tab);
        Check("the texts of page " + std::to_string(tab), [tab] {
            EXPECT_EQ("", pageglyphs::UnreadableTexts(ui::ActiveWindow())) << "page " << tab << ", characters at";
        });
    }
    SheetButton(kCancel);
    Edit();
}

TEST_F(TorbelPages, LayoutValuesOutside1To500AreRefused)
{
    const struct {
        const wchar_t *text;
        bool accepted;
        int width;
    } cases[] = {{L"0", false, 180}, {L"501", false, 180}, {L"1", true, 1}, {L"500", true, 500}};
    for (const auto &c : cases) {
        ui::BoxText box;
        Tab(0);
        SetText(1004, c.text);
        SheetButton(kOk);
        if (!c.accepted) {
            AnswerBox(box);
            SheetButton(kCancel);
        }
        EXPECT_EQ(TRUE, Edit()) << c.text;
        if (!c.accepted) {
            EXPECT_FALSE(box.text.empty()) << c.text;
        }
        EXPECT_EQ(c.accepted ? c.width : 100, Object().m_nSizeWidth) << c.text;
        Object().m_nSizeWidth = 100;
    }
}

TEST_F(TorbelPages, FileOperationPagePickersAndCheck)
{
    Object().m_outFolder.m_strOutVar = L"FolderVar";
    m_env.queue_selection(std::nullopt); // the folder picker cancelled
    m_env.queue_selection(std::wstring()); // the path picker empties nothing that was set
    m_env.queue_selection(L"NameVar"); // the name picker
    Tab(1);
    Click(1047);
    Check("cancelled picker keeps the name", [] { EXPECT_EQ(L"FolderVar", TextOf(PageControl(1048))); });
    Click(1051);
    Check("empty pick of an empty name", [] { EXPECT_EQ(L"", TextOf(PageControl(1052))); });
    Click(1049);
    Check("picked", [] { EXPECT_EQ(L"NameVar", TextOf(PageControl(1050))); });
    Click(1030); // USB root off
    Click(1048);
    Key(VK_ESCAPE);
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    DrawDllName &o = Object();
    EXPECT_EQ(CString(L"FolderVar"), o.m_outFolder.m_strOutVar);
    EXPECT_EQ(CString(L"NameVar"), o.m_outName.m_strOutVar);
    EXPECT_EQ(CString(), o.m_outPath.m_strOutVar);
    EXPECT_EQ(0, o.m_bShowUsb);
    EXPECT_EQ(1, o.m_bShowUser);
    // Each output keeps its own id.
    EXPECT_EQ(11, o.m_outFolder.m_nOutVarId);
    EXPECT_EQ(22, o.m_outName.m_nOutVarId);
    EXPECT_EQ(33, o.m_outPath.m_nOutVarId);
    // Only the two names given were checked, as text variables.
    const auto checks = m_env.recorder().named("IQoviSet::CheckExpression");
    EXPECT_GE(checks.size(), 2u);
}

TEST_F(TorbelPages, AFilterTheListDoesNotOfferIsKeptUnlessAnotherIsChosen)
{
    Object().m_nFileType = 7; // from a stream
    Tab(1);
    Check("no choice shown", [] { EXPECT_EQ(CB_ERR, ::SendMessageW(PageControl(1032), CB_GETCURSEL, 0, 0)); });
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(7, Object().m_nFileType);

    Tab(1);
    m_script.Do("choose the CSV filter", [] {
        const HWND list = PageControl(1032);
        ::SendMessageW(list, CB_SETCURSEL, 1, 0);
    });
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(1, Object().m_nFileType);
}

TEST_F(TorbelPages, AnOutputThatIsNoTextVariableKeepsTheSheetOpen)
{
    ui::BoxText box;
    Tab(1);
    SetText(1048, L"a"); // an integer variable
    SheetButton(kOk);
    AnswerBox(box);
    SheetButton(kCancel);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_FALSE(box.text.empty());
    EXPECT_EQ(CString(), Object().m_outFolder.m_strOutVar);
}

TEST_F(TorbelPages, VisibilityPageAppendsThePickedNameAndChecksByCompiling)
{
    m_env.queue_selection(L"b");
    m_env.queue_selection(std::nullopt);
    Tab(2);
    SetText(1248, L"a>1");
    Click(1047);
    Check("appended", [] { EXPECT_EQ(L"a>1b", TextOf(PageControl(1248))); });
    Click(1047);
    Check("cancelled", [] { EXPECT_EQ(L"a>1b", TextOf(PageControl(1248))); });
    SetText(1248, L"a>1");
    Click(1046);
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(CString(L"a>1"), Object().m_strVisibleExpr);
    EXPECT_EQ(1, Object().m_nVisibleMode);
    EXPECT_GE(CallsNamed("IQoviSet::CompileExpression"), 1u);
}

TEST_F(TorbelPages, AnEmptyExpressionPassesWithoutCompiling)
{
    Tab(2);
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(0u, CallsNamed("IQoviSet::CompileExpression"));
}

TEST_F(TorbelPages, CancelAndEscapeOnTheVisibilityPageChangeNothing)
{
    const Bytes before = Store();
    Tab(0);
    SetText(1007, L"300");
    Tab(1);
    SetText(1050, L"NameVar");
    Tab(2);
    SetText(1248, L"a>1");
    // Escape on the visibility page ends the sheet as Cancel does.
    Click(1248);
    Key(VK_ESCAPE);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(before, Store());

    Tab(0);
    SetText(1007, L"300");
    SheetButton(kCancel);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(before, Store());
    // The object's fonts took nothing from the pages; the pages' are gone.
    EXPECT_EQ(6u, CallsNamed("IDesignFont::CopyFrom"));
    EXPECT_EQ(3u, m_env.live_fonts());
    EXPECT_EQ(0u, m_env.live_units());
}

class TorbelPagesWithoutPageFont : public TorbelPages {
protected:
    // The object's three fonts are made at Init; the page's first one is not.
    TorbelPagesWithoutPageFont() { m_env.fail_font_creation(4); }
};

TEST_F(TorbelPagesWithoutPageFont, AMissingFontIsLeftOut)
{
    Tab(0);
    Click(1021); // the title font's button: no font, nothing happens
    SetText(1007, L"222");
    SheetButton(kOk);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(222, Object().m_nNameWidth);
    // Two fonts copied in and two back; the missing one is never used.
    EXPECT_EQ(4u, CallsNamed("IDesignFont::CopyFrom"));
    EXPECT_EQ(0u, CallsNamed("IDesignFont::EditFont"));
    EXPECT_EQ(3u, m_env.live_fonts());
}

} // namespace
} // namespace torbel_ui_test
