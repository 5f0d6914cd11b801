// qoviset.exe's edit step: the scenario's UI actions as steps of a UI
// driver script, run inside the dialog's modal loop.
#include "ui_steps.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>

#include "json_lines.h"
#include "text_convert.h"
#include "ui_driver.h"

namespace qovi {
namespace designtime {
namespace {

namespace ui = qovi::designtime::ui;

struct TabSearch {
    HWND found = nullptr;
};

// Takes the first tab control in depth-first order; the class name is compared without regard to
// case.
BOOL CALLBACK FindTab(HWND window, LPARAM data)
{
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    if (_wcsicmp(name, WC_TABCONTROLW) != 0)
        return TRUE;
    reinterpret_cast<TabSearch *>(data)->found = window;
    return FALSE;
}

POINT ScreenOf(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    return client;
}

int ClientWidth(HWND window)
{
    RECT r{};
    ::GetClientRect(window, &r);
    return r.right - r.left;
}

// Where a user clicks in the colour drop-down (96-DPI layout, scaled by the
// drop-down's own width).
POINT ColorTabCentre(int page, double s)
{
    // Page tabs sit 60 px apart starting at 30, at height 10, all scaled by s. For example, page 2
    // with s = 1.5 gives (225,15).
    return POINT{static_cast<int>((30 + 60 * page) * s), static_cast<int>(10 * s)};
}

POINT ColorCellCentre(int page, int cell, double s)
{
    // Pages other than 1 have 4 columns, 45 apart, and rows 30 apart starting at 35; cell 5 with s
    // = 1 gives (67,65).
    if (page != 1)
        return POINT{static_cast<int>((45 * (cell % 4) + 22) * s), static_cast<int>((30 * (cell / 4) + 35) * s)};
    const int c = static_cast<int>(10 * s);
    const int block = cell / 108, column = (cell % 108) / 6, row = cell % 6;
    // On page 1, blocks of 108 cells in 18 columns and 6 rows are stacked below a 20 px strip, and
    // c is truncated before use. For example, cell 115 with s = 1 is block 1, column 1, row 1,
    // which gives (15,95).
    return POINT{column * c + c / 2, static_cast<int>(20 * s) + (block * 6 + row) * c + c / 2};
}

// The centre of width w in the line drop-down (items of w + 3 pixels, 6 apart).
POINT LineItemCentre(int width, double f)
{
    // Every narrower width w from 1 up adds w + 12 above; the item spans width + 6. For example,
    // width 3 gives top 33 and bottom 42, so the point is (47,37) at f = 1; width 1 gives a centre
    // of 9.5.
    int top = 6;
    for (int w = 1; w < width; ++w)
        top += (w + 6) + 6;
    const int bottom = top + width + 6;
    return POINT{static_cast<int>(47 * f), static_cast<int>((top + bottom) / 2.0 * f)};
}

const char *ButtonName(int id)
{
    switch (id) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDYES: return "yes";
    case IDNO: return "no";
    // Other ids print as "?" in errors and in the box line.
    default: return "?";
    }
}

// m_dialog refers to the caller's HWND, which the "dialog opens" step fills in, so the lambdas
// read it at tick time, not when they are added. m_acting starts at the steps already in the
// script.
class ActionSteps {
public:
    ActionSteps(ui::Script &script, JsonLines &out, HWND &dialog)
        : m_script(script), m_out(out), m_dialog(dialog), m_acting(script.StepCount())
    {
    }

    void add(const UiAction &a)
    {
        const std::string name = a.name;
        switch (a.kind) {
        case UiAction::Kind::select_tab: return tab(a.index);
        case UiAction::Kind::set_text:
            // The text is set directly, with no typing messages. The step is retried until the
            // control exists.
            Act(name, [this, a] {
                const HWND control = ui::FindControl(m_dialog, a.control);
                if (control == nullptr)
                    return false;
                ::SetWindowTextW(control, a.text.c_str());
                return true;
            });
            return;
        case UiAction::Kind::click: return click(name, a.control);
        case UiAction::Kind::key: ActNow(name, [a] { ui::Key(a.key, a.control_key, a.shift); }); return;
        case UiAction::Kind::pick_color: return pick(a, true);
        case UiAction::Kind::pick_line: return pick(a, false);
        case UiAction::Kind::answer_box: return answer(a.button);
        case UiAction::Kind::choose_color:
            Act(name, [a] {
                const HWND dialog = ui::FindColorDialog();
                return dialog != nullptr && ui::ChooseColorInDialog(dialog, static_cast<COLORREF>(a.color));
            });
            return;
        case UiAction::Kind::screenshot:
            Act(
                name,
                [this, a] {
                    std::string error;
                    if (!ui::SaveWindowPng(m_dialog, a.file.wstring(), error)) {
                        m_error = "screenshot " + a.file_given + ": " + error;
                        return false;
                    }
                    // Only the file name goes into the line, not the path.
                    m_out.line(json::Value{{"screenshot", utf8_of(a.file.filename().wstring())}});
                    return true;
                },
                1);
            return;
        }
    }

    const std::string &error() const { return m_error; }
    // The script's steps up to the last one that acts; the waits after it
    // (a box or drop-down gone) are moot once the dialog closed by itself.
    size_t acting_steps() const { return m_acting; }

private:
    void Act(std::string name, ui::Script::Step step, int tries = 300)
    {
        m_script.Add(std::move(name), std::move(step), tries);
        // Act and ActNow record the count after adding, so acting_steps ends at the last acting
        // step; FollowUp does not.
        m_acting = m_script.StepCount();
    }
    void ActNow(std::string name, std::function<void()> action)
    {
        m_script.Do(std::move(name), std::move(action));
        m_acting = m_script.StepCount();
    }
    void FollowUp(std::string name, ui::Script::Step step) { m_script.Add(std::move(name), std::move(step)); }

    void click(const std::string &name, int id)
    {
        Act(name, [this, id] {
            const HWND control = ui::FindControl(m_dialog, id);
            // Waits until the control exists and is visible, for example on a page shown after a
            // tab switch.
            if (control == nullptr || !::IsWindowVisible(control))
                return false;
            ui::Click(ui::CenterOf(control));
            return true;
        });
    }

    void tab(int index)
    {
        Act("select_tab", [this, index] {
            TabSearch search;
            ::EnumChildWindows(m_dialog, FindTab, reinterpret_cast<LPARAM>(&search));
            RECT item{};
            // TCM_GETITEMRECT gives the item in the tab control's client coordinates and fails for
            // an index out of range, which is then retried until the tries run out.
            if (search.found == nullptr || !::SendMessageW(search.found, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                                           reinterpret_cast<LPARAM>(&item)))
                return false;
            ui::Click(ScreenOf(search.found, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
            return true;
        });
    }

    // The picker opens on a click; its drop-down then holds the capture.
    void pick(const UiAction &a, bool colour)
    {
        click(a.name + " (open)", a.control);
        // Shared so that the later steps read the handle the drop-down step finds; each lambda's
        // copy keeps it alive.
        auto dropDown = std::make_shared<HWND>(nullptr);
        Act(a.name + " (drop-down)", [this, a, dropDown] {
            const HWND capture = ::GetCapture();
            // The drop-down is whatever holds the capture other than the picker control itself. No
            // capture, or the control still holding it, means it is not open yet.
            if (capture == nullptr || capture == ui::FindControl(m_dialog, a.control))
                return false;
            *dropDown = capture;
            return true;
        });
        if (colour) {
            ActNow(a.name + " (page)", [a, dropDown] {
                // The scale is the client width over 180, so a 270 px drop-down gives 1.5.
                const double s = ClientWidth(*dropDown) / 180.0;
                ui::Click(ScreenOf(*dropDown, ColorTabCentre(a.page, s)));
            });
            // The drop-down takes the colour under the pointer from the
            // screen when the pointer moves onto a cell. A user sees the page
            // before moving onto it: the move waits until the drop-down has
            // painted the page and the screen shows that cell as painted.
            Act(a.name + " (page shown)", [a, dropDown] {
                return ui::ScreenShowsWindowPixel(*dropDown,
                                                  ColorCellCentre(a.page, a.index, ClientWidth(*dropDown) / 180.0));
            });
        }
        // The move gets its own tick, so the drop-down handles the hover before the press. Both
        // steps work out the point again at run time from the drop-down's current width.
        ActNow(a.name + " (move)", [a, colour, dropDown] {
            const POINT at = colour ? ColorCellCentre(a.page, a.index, ClientWidth(*dropDown) / 180.0)
                                    : LineItemCentre(a.index, ClientWidth(*dropDown) / 94.0);
            ui::MouseMove(ScreenOf(*dropDown, at));
        });

        ActNow(a.name + " (choose)", [a, colour, dropDown] {
            const POINT at = colour ? ColorCellCentre(a.page, a.index, ClientWidth(*dropDown) / 180.0)
                                    : LineItemCentre(a.index, ClientWidth(*dropDown) / 94.0);
            // Down and up are queued together; the capture sends both to the drop-down.
            ui::MouseDown(ScreenOf(*dropDown, at));
            ui::MouseUp(ScreenOf(*dropDown, at));
        });
        // Not an acting step, so the dialog closing during this wait is not an error.
        FollowUp(a.name + " (closed)", [dropDown] { return !::IsWindow(*dropDown); });
    }

    void answer(int button)
    {
        Act("answer_box", [this, button] {
            const HWND box = ui::FindMessageBox();
            if (box == nullptr)
                return false;
            // The box is read before the click, because the click closes it.
            const ui::BoxText seen = ui::DescribeMessageBox(box);
            if (!ui::AnswerMessageBox(box, button)) {
                // The error is kept, and the step is retried until its tries run out.
                m_error = std::string("the message box has no ") + ButtonName(button) + " button";
                return false;
            }
            m_out.line(json::Value{{"box",
                                    {{"caption", utf8_of(seen.caption)},
                                     {"text", utf8_of(seen.text)},
                                     {"icon", seen.icon},
                                     {"answer", ButtonName(button)}}}});
            return true;
        });
        // Waits until the box is gone, so the next step cannot find the same box.
        FollowUp("answer_box (closed)", [] { return ui::FindMessageBox() == nullptr; });
    }

    ui::Script &m_script;
    JsonLines &m_out;
    HWND &m_dialog;
    std::string m_error;
    size_t m_acting;
};

} // namespace

void run_ui_actions(size_t stepIndex, const ScenarioStep &step, JsonLines &out, const std::function<void()> &open)
{
    const DWORD thread = ::GetCurrentThreadId();
    const std::string where = "step " + std::to_string(stepIndex) + " (edit)";
    std::unique_ptr<ui::Watchdog> watchdog;
    // With no positive timeout there is no watchdog. The unique_ptr keeps the watchdog until
    // return, so it covers the interactive case too.
    if (step.timeout > 0)
        watchdog = std::make_unique<ui::Watchdog>(
            step.timeout, where, [thread] { return ui::DescribeOpenWindows(thread); }, 4);
    if (step.interactive) {
        // The user works the dialog on the display; the step ends when it closes.
        open();
        return;
    }
    ui::Script script;
    HWND dialog = nullptr;
    // The steps and the failure handler refer to `dialog` and `steps` on this stack. This holds
    // because ticks run only inside open(), and the script is stopped before returning.
    script.Add("the dialog opens", [&dialog] {
        dialog = ui::FindDialog();
        return dialog != nullptr;
    });
    ActionSteps steps(script, out, dialog);
    for (const UiAction &action : step.actions)
        steps.add(action);
    // After the last action the dialog must close: one left open is a fault
    // of the scenario or of the plug-in, reported at once.
    script.Add(
        "the dialog closes after the last action", [&dialog] { return !::IsWindow(dialog); }, 300);
    // Ends the process with status 4 from inside the modal loop, after writing the step's error
    // line with the open windows.
    script.OnFailure([&](const std::string &failure) {
        std::string text = failure;
        if (!steps.error().empty())
            text += ": " + steps.error();
        text += "; " + ui::DescribeOpenWindows(thread);
        out.line(json::Value{{"step", stepIndex}, {"error", text}});
        std::fflush(stdout);
        ::ExitProcess(4);
    });
    // Started before open, so the timer exists when open enters its modal loop; open returns only
    // when the dialog closes.
    script.Start();
    open();
    // No tick may run after this frame ends.
    script.Stop();
    // Releases modifiers that the last Key left held.
    ui::ReleaseModifiers();
    // Only acting steps count; trailing waits and the final "closes" check may go unrun. For
    // example, with 5 acting steps and 3 done, the error names step 3.
    if (script.StepsDone() < steps.acting_steps()) {
        out.line(json::Value{{"step", stepIndex}, {"error", "the dialog closed before " + script.Position()}});
        std::fflush(stdout);
        ::ExitProcess(4);
    }
}

} // namespace designtime
} // namespace qovi
