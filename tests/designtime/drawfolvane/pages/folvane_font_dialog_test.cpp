// The font dialog that the plug-in carries: a Chinese size name typed into
// the size list, and a size that is not a number refused at OK.
#include "editor_ui.h"

#include "pages/folvane_font_dialog.h"

namespace editortest {
namespace {

// Gets the combo box's edit child through GetComboBoxInfo. If that fails, ASSERT_TRUE returns from
// this void function before anything is typed.
void TypeInto(CWnd *dialog, int id, const wchar_t *text)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(::GetDlgItem(dialog->m_hWnd, id), &info));
    // Typed over the selected text: one character message each, as the keyboard (or an input
    // method) gives them.
    ::SendMessageW(info.hwndItem, EM_SETSEL, 0, -1);
    // Sends one WM_CHAR per character with a repeat count of 1 in lParam. The EM_SETSEL above
    // makes the first character replace the existing text.
    for (const wchar_t *c = text; *c != 0; ++c)
        ::SendMessageW(info.hwndItem, WM_CHAR, *c, 1);
}

// Starts the script, then runs the modal loop, during which the script's steps run. The watchdog
// lists the thread's open windows if the dialog is still up after 30 units of time.
INT_PTR RunDialog(CDlgFont &dialog, ui::Script &script)
{
    const DWORD thread = ::GetCurrentThreadId();
    ui::Watchdog watchdog(30, "the font dialog", [thread] { return ui::DescribeOpenWindows(thread); });
    script.Start();
    const INT_PTR result = dialog.DoModal();
    script.Stop();
    EXPECT_FALSE(script.Failed()) << script.Failure();
    EXPECT_TRUE(script.Finished()) << script.Position();
    return result;
}

TEST(FontDialog, ANamedSizeIsSelectedByTypingAndANonNumberIsRefused)
{
    LOGFONTW font{};
    // The height of -12 is expected to come back as the dialog's 12 points, not the raw value. At
    // 96 dpi, for example, MulDiv(120, 96, 720) is 16, so the stored height becomes -16.
    font.lfHeight = -12;
    font.lfWeight = 700;
    wcscpy(font.lfFaceName, L"宋体");
    const HDC screen = ::GetDC(nullptr);
    const int resolution = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);

    CDlgFont named(&font, 0, -1, nullptr);
    ui::Script script;
    script.Add("the dialog is open", [] { return ui::FindDialog() != nullptr; });
    script.Do("type 小四", [&named] { TypeInto(&named, IDC_FONT_SIZE, L"小四"); });
    script.Do("the size is selected", [&named] {
        // The typed name must pick entry 25 in the size list. Style entry 2 is expected because
        // the weight is set to 700.
        EXPECT_EQ(25, static_cast<CComboBox *>(named.GetDlgItem(IDC_FONT_SIZE))->GetCurSel());
        EXPECT_EQ(2, static_cast<CComboBox *>(named.GetDlgItem(IDC_FONT_STYLE))->GetCurSel()) << "bold";
    });
    script.Do("OK", [&named] { ui::Click(ui::CenterOf(::GetDlgItem(named.m_hWnd, IDOK))); });
    EXPECT_EQ(IDOK, RunDialog(named, script));
    EXPECT_EQ(-::MulDiv(120, resolution, 720), font.lfHeight) << "12 points";
    EXPECT_EQ(25, named.SizeIndex());

    CDlgFont typed(&font, 0, -1, nullptr);
    ui::Script refuse;
    ui::BoxText box;
    refuse.Add("the dialog is open", [] { return ui::FindDialog() != nullptr; });
    refuse.Do("type 13pt", [&typed] { TypeInto(&typed, IDC_FONT_SIZE, L"13pt"); });
    refuse.Do("OK", [&typed] { ui::Click(ui::CenterOf(::GetDlgItem(typed.m_hWnd, IDOK))); });
    // An Add step is polled until it returns true: it stays false until a message box exists, then
    // records the box's text and answers it.
    refuse.Add("answer the box", [&box] {
        const HWND found = ui::FindMessageBox();
        if (found == nullptr)
            return false;
        box = ui::DescribeMessageBox(found);
        return ui::AnswerMessageBox(found, IDOK);
    });
    // Waits until the box is gone and the dialog is still visible, which shows that OK was
    // refused.
    refuse.Add("still open", [&typed] { return ui::FindMessageBox() == nullptr && typed.IsWindowVisible(); });
    refuse.Do("Cancel", [&typed] { ui::Click(ui::CenterOf(::GetDlgItem(typed.m_hWnd, IDCANCEL))); });
    EXPECT_EQ(IDCANCEL, RunDialog(typed, refuse));
    EXPECT_EQ(L"“大小”必须是个整数值。", box.text);
    EXPECT_EQ(L"字体", box.caption);
    EXPECT_EQ("information", box.icon);
    // The same LOGFONTW goes through both dialogs, so the value checked is the one the first
    // dialog's OK wrote.
    EXPECT_EQ(-::MulDiv(120, resolution, 720), font.lfHeight) << "Cancel keeps the caller's font";
}

} // namespace
} // namespace editortest
