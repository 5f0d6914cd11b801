#pragma once
// What the sheet and picker tests share: the stand-in environment, the
// fixture sheet, and a run of a dialog's modal loop under a script and a
// watchdog (a hung loop or an unanswered box ends the program with a
// message within seconds).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "environment.h"
#include "fixture_pages.h"
#include "string_table.h"
#include "ui_driver.h"

namespace sheettest {

namespace ui = qovi::designtime::ui;
using qovi::designtime::EnvironmentConfig;
using qovi::designtime::StandInEnvironment;

// The framework revision this program was built for.
bool TableRevision();

// Runs the dialog's modal loop while the script runs inside it; the script
// must finish and no window may stay open afterwards.
inline INT_PTR RunModal(CDialog &dialog, ui::Script &script, double seconds = 30)
{
    const DWORD thread = ::GetCurrentThreadId();
    ui::Watchdog watchdog(seconds, "the dialog under test", [thread] { return ui::DescribeOpenWindows(thread); });
    script.Start();
    const INT_PTR result = dialog.DoModal();
    script.Stop();
    ui::ReleaseModifiers();
    EXPECT_FALSE(script.Failed()) << script.Failure();
    EXPECT_TRUE(script.Finished()) << "the dialog closed at " << script.Position();
    EXPECT_EQ(0, ui::CountVisibleWindows(thread)) << ui::DescribeOpenWindows(thread);
    return result;
}

// A step that waits for a message box, records it and answers it.
inline void AnswerBox(ui::Script &script, ui::BoxText &seen, int button = IDOK)
{
    script.Add("answer a message box", [&seen, button] {
        const HWND box = ui::FindMessageBox();
        if (box == nullptr)
            return false;
        seen = ui::DescribeMessageBox(box);
        return ui::AnswerMessageBox(box, button);
    });
}

// A step that waits for the message box to be gone.
inline void WaitNoBox(ui::Script &script)
{
    script.Add("wait for no message box", [] { return ui::FindMessageBox() == nullptr; });
}

inline void ClickControl(ui::Script &script, CWnd &top, int id)
{
    script.Do("click " + std::to_string(id), [&top, id] {
        const HWND control = ui::FindControl(top.m_hWnd, id);
        ASSERT_NE(nullptr, control) << "no control " << id;
        ui::Click(ui::CenterOf(control));
    });
}

inline void SetText(ui::Script &script, CWnd &top, int id, const wchar_t *text)
{
    script.Do("set text of " + std::to_string(id), [&top, id, text] {
        const HWND control = ui::FindControl(top.m_hWnd, id);
        ASSERT_NE(nullptr, control) << "no control " << id;
        ::SetWindowTextW(control, text);
    });
}

inline void PressKey(ui::Script &script, UINT key, bool control = false, bool shift = false)
{
    script.Do("key " + std::to_string(key), [=] { ui::Key(key, control, shift); });
}

// The screen point of a client point of the window.
inline POINT ScreenPoint(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    return client;
}

inline std::wstring Wide(const CString &text)
{
    return std::wstring(text.GetString());
}

} // namespace sheettest
