// CDialog: the modal loop with its PreTranslateMessage walk, nested modal
// dialogs, child dialogs, and data exchange with its failures.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "test_resource.h"
#include "ui_driver.h"

namespace {

namespace ui = qovi::designtime::ui;

// Runs the dialog with the script inside its loop; nothing may stay open.
INT_PTR RunModal(CDialog &dialog, ui::Script &script)
{
    // The script starts before DoModal so that its steps run inside the dialog's modal loop, and
    // the watchdog describes the thread's open windows if the run stalls.
    const DWORD thread = ::GetCurrentThreadId();
    ui::Watchdog watchdog(20, "the dialog under test", [thread] { return ui::DescribeOpenWindows(thread); });
    script.Start();
    const INT_PTR result = dialog.DoModal();
    script.Stop();
    // Releasing the modifier keys keeps a key pressed by the script from staying down into later
    // tests.
    ui::ReleaseModifiers();
    EXPECT_FALSE(script.Failed()) << script.Failure();
    EXPECT_TRUE(script.Finished()) << "closed at " << script.Position();
    // The dialog and any message box it showed must all be gone once DoModal has answered.
    EXPECT_EQ(0, ui::CountVisibleWindows(thread)) << ui::DescribeOpenWindows(thread);
    return result;
}

// While this is non-null, every Walked window records each WM_KEYDOWN it sees as its name and key
// code; it is null outside the walk test so other tests record nothing.
std::vector<std::string> *g_walk = nullptr;

// Records the keys its PreTranslateMessage sees; consumes one key.
template <class Base>
class Walked : public Base {
public:
    using Base::Base;
    std::string name;
    UINT consumes = 0;
    // Answering TRUE for the key in consumes ends the key's handling there, and any other key goes
    // on to the base class.
    BOOL PreTranslateMessage(MSG *msg) override
    {
        if (msg->message == WM_KEYDOWN && g_walk != nullptr) {
            g_walk->push_back(name + " " + std::to_string(msg->wParam));
            if (msg->wParam == consumes)
                return TRUE;
        }
        return Base::PreTranslateMessage(msg);
    }
};

// edit is subclassed onto the child's edit control in the walk test, so it is a plain CWnd in the
// walk.
class ChildDialog : public Walked<CDialog> {
public:
    CWnd edit;
};

class ExchangeDialog : public Walked<CDialog> {
public:
    // Each field's starting value is what the loading test expects to see in its control.
    ExchangeDialog() { m_lpszTemplateName = MAKEINTRESOURCEW(IDD_EXCHANGE); }

    int number = 7;
    UINT count = 3;
    double real = 0.1;
    // comboIndex is exchanged only while comboText is empty.
    int comboIndex = 1;
    CString comboText;
    bool exactCombo = false;
    CString editComboText = L"Be";
    int check = 1;
    // 2 picks the third button of the group that starts at IDC_RADIO_FIRST.
    int radio = 2;
    CString text = L"abc";
    ChildDialog child;
    std::function<void()> onInit;

protected:
    BOOL OnInitDialog() override
    {
        for (const wchar_t *item : {L"Alpha", L"Beta", L"Gamma"}) {
            // The items must exist before the base OnInitDialog loads the fields, or the combo
            // exchange would find nothing to select.
            SendDlgItemMessageW(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessageW(m_hWnd, IDC_EDIT_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        CDialog::OnInitDialog();
        // onInit runs after the dialog's window and controls exist, which is what creating a child
        // dialog in it needs.
        if (onInit)
            onInit();
        return TRUE;
    }
    // Each DDV check follows its DDX line, so it tests the value just read from the control.
    void DoDataExchange(CDataExchange *dx) override
    {
        DDX_Text(dx, IDC_INT, number);
        DDV_MinMaxInt(dx, number, -5, 100);
        DDX_Text(dx, IDC_UINT, count);
        DDX_Text(dx, IDC_DOUBLE, real);
        DDV_MinMaxDouble(dx, real, 0.0, 1.0);
        if (comboText.IsEmpty())
            DDX_CBIndex(dx, IDC_COMBO, comboIndex);
        else if (exactCombo)
            DDX_CBStringExact(dx, IDC_COMBO, comboText);
        else
            DDX_CBString(dx, IDC_COMBO, comboText);
        DDX_CBString(dx, IDC_EDIT_COMBO, editComboText);
        DDX_Check(dx, IDC_CHECK, check);
        DDX_Radio(dx, IDC_RADIO_FIRST, radio);
        DDX_Text(dx, IDC_TEXT, text);
        // When loading, DDV_MaxChars sets the edit's text limit, which the loading test reads back
        // as 5.
        DDV_MaxChars(dx, text, 5);
    }
};

HWND Item(CWnd &dialog, int id)
{
    return ::GetDlgItem(dialog.m_hWnd, id);
}

// Text longer than 255 characters is cut off by the buffer.
std::wstring TextOf(HWND window)
{
    wchar_t buffer[256] = {};
    ::GetWindowTextW(window, buffer, 256);
    return buffer;
}

TEST(Dialog, LoadingFillsTheControls)
{
    ExchangeDialog dialog;
    ui::Script script;
    script.Do("read the controls", [&] {
        EXPECT_EQ(L"7", TextOf(Item(dialog, IDC_INT)));
        EXPECT_EQ(L"3", TextOf(Item(dialog, IDC_UINT)));
        EXPECT_EQ(L"0.1", TextOf(Item(dialog, IDC_DOUBLE)));
        EXPECT_EQ(1, ::SendMessageW(Item(dialog, IDC_COMBO), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessageW(Item(dialog, IDC_CHECK), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(Item(dialog, IDC_RADIO_SECOND), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessageW(Item(dialog, IDC_RADIO_THIRD), BM_GETCHECK, 0, 0));
        EXPECT_EQ(L"abc", TextOf(Item(dialog, IDC_TEXT)));
        EXPECT_EQ(5, ::SendMessageW(Item(dialog, IDC_TEXT), EM_GETLIMITTEXT, 0, 0));
        // An editable combo shows a text that is no item; a prefix selects.
        EXPECT_EQ(1, ::SendMessageW(Item(dialog, IDC_EDIT_COMBO), CB_GETCURSEL, 0, 0));
    });
    script.Do("cancel", [&] { ui::Click(ui::CenterOf(Item(dialog, IDCANCEL))); });
    // Cancel runs no save, so number keeps its 7.
    EXPECT_EQ(IDCANCEL, RunModal(dialog, script));
    EXPECT_EQ(7, dialog.number) << "Cancel takes nothing back";
}

TEST(Dialog, ComboStringsSelectByPrefixOrExactly)
{
    struct Case {
        const wchar_t *text;
        bool exact;
        int selected;
    };
    // The inexact exchange selects "Gamma" from the prefix "Gam" while the exact one refuses it;
    // "Zeta" matches no item either way.
    const Case cases[] = {{L"Gam", false, 2}, {L"Gam", true, -1}, {L"Gamma", true, 2}, {L"Zeta", false, -1}};
    for (const Case &c : cases) {
        ExchangeDialog dialog;
        dialog.comboText = c.text;
        dialog.exactCombo = c.exact;
        ui::Script script;
        // -9 is no answer CB_GETCURSEL gives, so a test failure shows whether the read step ran.
        int selected = -9;
        script.Do("read",
                  [&] { selected = static_cast<int>(::SendMessageW(Item(dialog, IDC_COMBO), CB_GETCURSEL, 0, 0)); });
        script.Do("cancel", [&] { ui::Click(ui::CenterOf(Item(dialog, IDCANCEL))); });
        EXPECT_EQ(IDCANCEL, RunModal(dialog, script));
        EXPECT_EQ(c.selected, selected) << qovi::ToUtf8(c.text) << (c.exact ? " exact" : "");
    }
}

TEST(Dialog, SavingTakesTheControlsBack)
{
    ExchangeDialog dialog;
    ui::Script script;
    // The step sets the text directly, not by typing, and the save must read it back as it was
    // set.
    script.Do("edit", [&] {
        ::SetWindowTextW(Item(dialog, IDC_INT), L" -5 ");
        ::SetWindowTextW(Item(dialog, IDC_UINT), L"4000000000");
        ::SetWindowTextW(Item(dialog, IDC_DOUBLE), L"0.75");
        ::SendMessageW(Item(dialog, IDC_COMBO), CB_SETCURSEL, 2, 0);
        ::SetWindowTextW(Item(dialog, IDC_EDIT_COMBO), L"free text");
        // The click turns the check box from 1 to 0, and clicking the first radio button makes
        // radio 0.
        ui::Click(ui::CenterOf(Item(dialog, IDC_CHECK)));
        ui::Click(ui::CenterOf(Item(dialog, IDC_RADIO_FIRST)));
        ::SetWindowTextW(Item(dialog, IDC_TEXT), L"xy");
    });
    script.Do("OK", [&] { ui::Click(ui::CenterOf(Item(dialog, IDOK))); });
    EXPECT_EQ(IDOK, RunModal(dialog, script));
    EXPECT_EQ(-5, dialog.number);
    EXPECT_EQ(4000000000u, dialog.count);
    EXPECT_DOUBLE_EQ(0.75, dialog.real);
    EXPECT_EQ(2, dialog.comboIndex);
    EXPECT_EQ(CString(L"free text"), dialog.editComboText);
    EXPECT_EQ(0, dialog.check);
    EXPECT_EQ(0, dialog.radio);
    EXPECT_EQ(CString(L"xy"), dialog.text);
}

TEST(Dialog, AFieldThatFailsTellsTheUserAndKeepsTheDialogOpen)
{
    struct Case {
        int control;
        const wchar_t *text;
        const wchar_t *message;
    };
    // Each case breaks one field: text that is not a number, an empty field, a value too big for
    // an int, a value outside a DDV bound, and text over 5 characters.
    const Case cases[] = {
        {IDC_INT, L"12a", L"Enter an integer."},
        {IDC_INT, L"", L"Enter an integer."},
        {IDC_INT, L"99999999999", L"Enter an integer."},
        {IDC_INT, L"101", L"Enter an integer between -5 and 100."},
        {IDC_UINT, L"-1", L"Enter a positive integer."},
        {IDC_DOUBLE, L"1,5", L"Enter a number."},
        {IDC_DOUBLE, L"1.5", L"Enter a number between 0 and 1."},
        {IDC_TEXT, L"abcdef", L"Enter no more than 5 characters."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qovi::ToUtf8(c.text));
        ExchangeDialog dialog;
        ui::Script script;
        ui::BoxText box;
        HWND focusAfter = nullptr, field = nullptr;
        DWORD selection = 0;
        script.Do("edit", [&] { ::SetWindowTextW(Item(dialog, c.control), c.text); });
        script.Do("OK", [&] { ui::Click(ui::CenterOf(Item(dialog, IDOK))); });
        // The step answers false while no message box exists, and true once it has read the box
        // and answered it with OK.
        script.Add("the box", [&] {
            const HWND found = ui::FindMessageBox();
            if (found == nullptr)
                return false;
            box = ui::DescribeMessageBox(found);
            return ui::AnswerMessageBox(found, IDOK);
        });
        script.Add("box gone", [] { return ui::FindMessageBox() == nullptr; });
        script.Do("where is the focus", [&] {
            focusAfter = ::GetFocus();
            field = Item(dialog, c.control);
            selection = static_cast<DWORD>(::SendMessageW(Item(dialog, c.control), EM_GETSEL, 0, 0));
        });
        script.Do("cancel", [&] { ui::Click(ui::CenterOf(Item(dialog, IDCANCEL))); });
        EXPECT_EQ(IDCANCEL, RunModal(dialog, script));
        EXPECT_EQ(c.message, box.text);
        EXPECT_EQ("warning", box.icon);
        EXPECT_EQ(field, focusAfter) << "the focus goes back to the field";
        const int length = static_cast<int>(wcslen(c.text));
        // The failing field gets the focus back with all of its text selected, from 0 to its
        // length, so an empty field gives a selection of 0.
        EXPECT_EQ(MAKELONG(0, length), static_cast<LONG>(selection)) << "its text is selected";
    }
}

// One float in the double's edit, exchanged on a modeless dialog.
class FloatDialog : public CDialog {
public:
    float value = 1.0f;

protected:
    void DoDataExchange(CDataExchange *dx) override { DDX_Text(dx, IDC_DOUBLE, value); }
};

TEST(Dialog, AFloatTakesEveryTextThatRoundsToAFiniteFloat)
{
    // The float's largest value as it is written, 3.4028235e38, lies above the
    // exact one; the bound of rounding is that plus half its last step,
    // 2^128 - 2^103 = 3.40282356779733661637539395458142568448e38.
    struct Case {
        const wchar_t *text;
        bool taken;
        float value;
    };
    const Case cases[] = {
        {L"3.4028235e38", true, FLT_MAX},
        {L"-3.4028235e38", true, -FLT_MAX},
        {L"3.402823466e38", true, FLT_MAX},
        {L"3.4028235677e38", true, FLT_MAX},
        {L"3.4028235678e38", false, 0},
        {L"-3.4028236e38", false, 0},
        {L"1e39", false, 0},
        {L"1e-50", true, 0.0f},
        {L"-2.5", true, -2.5f},
    };
    FloatDialog dialog;
    // The dialog is created once without a modal loop and reused for every case.
    ASSERT_TRUE(dialog.Create(IDD_EXCHANGE));
    for (const Case &c : cases) {
        SCOPED_TRACE(qovi::ToUtf8(c.text));
        // 7 is no case's answer, so it shows whether a refused text left the field unchanged.
        dialog.value = 7.0f;
        ::SetWindowTextW(Item(dialog, IDC_DOUBLE), c.text);
        ui::Script script;
        std::wstring box;
        // Only a refused text shows a box, so only then does the script need a step to answer it.
        if (!c.taken) {
            script.Add("the box", [&] {
                const HWND found = ui::FindMessageBox();
                if (found == nullptr)
                    return false;
                box = ui::DescribeMessageBox(found).text;
                return ui::AnswerMessageBox(found, IDOK);
            });
        }
        ui::Watchdog watchdog(20, "the float exchange");
        script.Start();
        // UpdateData(TRUE) runs the exchange directly and answers FALSE when a field is refused.
        const BOOL taken = dialog.UpdateData(TRUE);
        script.Stop();
        EXPECT_TRUE(script.Finished()) << script.Position();
        EXPECT_EQ(c.taken, taken != FALSE);
        if (c.taken) {
            EXPECT_EQ(c.value, dialog.value);
        } else {
            EXPECT_EQ(L"Enter a number.", box);
            EXPECT_EQ(7.0f, dialog.value) << "a refused text leaves the field";
        }
    }
    dialog.DestroyWindow();
}

TEST(Dialog, MessagesWalkUpFromTheirWindowToTheDialog)
{
    std::vector<std::string> walk;
    g_walk = &walk;
    ExchangeDialog dialog;
    dialog.name = "dialog";
    // With F5 consumed by the child and F6 by the dialog, each key shows how far up the chain it
    // gets.
    dialog.consumes = VK_F6;
    dialog.child.name = "child";
    dialog.child.consumes = VK_F5;
    dialog.onInit = [&] {
        // The child is created with the dialog as its parent, and its edit's wrapper is attached
        // through SubclassDlgItem.
        ASSERT_TRUE(dialog.child.Create(IDD_CHILD, &dialog));
        ASSERT_TRUE(dialog.child.edit.SubclassDlgItem(IDC_CHILD_EDIT, &dialog.child));
        dialog.child.MoveWindow(10, 120, 160, 40);
    };
    ui::Script script;
    script.Do("focus the child's edit", [&] { dialog.child.edit.SetFocus(); });
    script.Do("F5, taken by the child", [] { ui::Key(VK_F5); });
    script.Do("F6, taken by the dialog", [] { ui::Key(VK_F6); });
    // Neither window consumes Escape, so it reaches IsDialogMessage and closes the dialog.
    script.Do("Escape, left to IsDialogMessage", [] { ui::Key(VK_ESCAPE); });
    const INT_PTR result = RunModal(dialog, script);
    // g_walk is cleared before walk goes out of scope.
    g_walk = nullptr;
    EXPECT_EQ(IDCANCEL, result) << "IsDialogMessage turned Escape into IDCANCEL";
    // The edit's CWnd has no override: the walk passes it silently.
    const std::vector<std::string> expected = {"child 116", "child 117", "dialog 117", "child 27", "dialog 27"};
    EXPECT_EQ(expected, walk);
}

class NestingDialog : public ExchangeDialog {
public:
    INT_PTR innerResult = 0;
    std::vector<std::string> order;

protected:
    // A click on the check box opens a second modal ExchangeDialog inside this handler, and order
    // shows that the handler waits until it closes.
    BOOL OnCmdMsg(UINT id, int code) override
    {
        if (id == IDC_CHECK && code == BN_CLICKED) {
            order.push_back("inner opens");
            ExchangeDialog inner;
            innerResult = inner.DoModal();
            order.push_back("inner closed");
            return TRUE;
        }
        return ExchangeDialog::OnCmdMsg(id, code);
    }
};

TEST(Dialog, ModalLoopsNest)
{
    NestingDialog outer;
    ui::Script script;
    script.Do("open the inner dialog", [&] { ui::Click(ui::CenterOf(Item(outer, IDC_CHECK))); });
    // The step answers true only once another window is active, which means the inner dialog is
    // up.
    script.Add("inner is up", [&] { return ::GetActiveWindow() != outer.m_hWnd && ::GetActiveWindow() != nullptr; });
    // While the inner dialog runs, the outer one is disabled.
    script.Do("outer is disabled", [&] { EXPECT_FALSE(::IsWindowEnabled(outer.m_hWnd)); });
    script.Do("OK the inner", [] { ui::Click(ui::CenterOf(::GetDlgItem(::GetActiveWindow(), IDOK))); });
    // Closing the inner dialog enables the outer one again, and only then is it cancelled.
    script.Add("outer is back", [&] { return ::IsWindowEnabled(outer.m_hWnd) != FALSE; });
    script.Do("cancel the outer", [&] { ui::Click(ui::CenterOf(Item(outer, IDCANCEL))); });
    EXPECT_EQ(IDCANCEL, RunModal(outer, script));
    EXPECT_EQ(IDOK, outer.innerResult);
    const std::vector<std::string> expected = {"inner opens", "inner closed"};
    EXPECT_EQ(expected, outer.order);
}

TEST(Dialog, AMissingTemplateAnswersMinusOne)
{
    // 9999 names no template, so DoModal answers -1 and no window is left behind.
    CDialog dialog(9999);
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

} // namespace
