#pragma once
// Drives a plug-in's dialogs as a user would, from inside their modal
// loops: the input is the messages the system would post for the mouse and
// the keyboard (to the capture window or the window under the pointer; to
// the focus window, with the modifier keys set in the thread's key state).
// A script runs its steps from a thread timer, one step per tick; a timer
// message comes only when the queue is empty, so each step sees what the
// previous one caused. Every modal loop of the thread (the plug-in's own,
// message boxes, the colour dialog) dispatches the ticks.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qovi {
namespace designtime {
namespace ui {

// Mouse, in screen coordinates; the pointer moves there first.
void MouseMove(POINT screen);
void MouseDown(POINT screen, bool right = false);
void MouseUp(POINT screen, bool right = false);
void Click(POINT screen, bool right = false);
// A key pressed and released with modifiers, posted to the focus window
// (or else the active one). The modifiers stay held in the thread's key
// state until the next key or ReleaseModifiers, so that the messages see
// them when they are handled.
void Key(UINT key, bool control = false, bool shift = false);
void ReleaseModifiers();

POINT CenterOf(HWND window);
// Whether the window has no painting left to do and the screen shows its
// pixel at this client point as the window painted it. Under Wine the
// display takes a window's painting some time after it was done, so what a
// program reads from the screen can still be the window's previous picture.
bool ScreenShowsWindowPixel(HWND window, POINT client);
// The descendant of `top` with this control id, a visible one before hidden
// ones; among those, one on the page shown (a dialog below `top`) before
// `top`'s own controls, and those before the other pages'; else the first
// found (depth first). Null if none.
HWND FindControl(HWND top, int id);
// The thread's active top-level window (the innermost modal dialog).
HWND ActiveWindow();

// The thread's visible dialog that is not a message box, or null.
HWND FindDialog();

// The thread's open message box, or null.
HWND FindMessageBox();
struct BoxText {
    std::wstring caption;
    std::wstring text;
    std::string icon; // "error", "information", "warning", "question" or ""
};
BoxText DescribeMessageBox(HWND box);
// Clicks the box's button with this id (IDOK, IDCANCEL, IDYES, ...); false
// when the box has no such button.
bool AnswerMessageBox(HWND box, int buttonId);

// The thread's open colour dialog, or null; Choose types the colour into its
// red, green and blue fields and clicks OK.
HWND FindColorDialog();
bool ChooseColorInDialog(HWND dialog, COLORREF color);

// The window's pixels, with the other windows its thread shows (message
// boxes, drop-downs) over it as the screen stacks them, into a PNG (GDI+).
// Every window is painted whole first.
bool SaveWindowPng(HWND window, const std::wstring &path, std::string &error);
// A bitmap (not selected into any DC) into a PNG (GDI+).
bool SaveBitmapPng(HBITMAP bitmap, const std::wstring &path, std::string &error);

// Steps run inside the modal loops of this thread. A step answers true when
// it is done, false to be tried again at the next tick; one that is not done
// within its tries fails the script, which then stops.
class Script {
public:
    using Step = std::function<bool()>;

    Script() = default;
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    void Add(std::string name, Step step, int tries = 300);
    // A step that is always done at once.
    void Do(std::string name, std::function<void()> action);
    void Start(UINT intervalMs = 10);
    void Stop();

    // Called once when a step fails (the script has stopped by then).
    void OnFailure(std::function<void(const std::string &)> handler) { m_onFailure = std::move(handler); }

    bool Finished() const { return m_next >= m_steps.size(); }
    // How many steps have been added, and how many of them have run.
    size_t StepCount() const { return m_steps.size(); }
    size_t StepsDone() const { return m_next; }
    bool Failed() const { return !m_failure.empty(); }
    const std::string &Failure() const { return m_failure; }
    // "step 3 (click 8001)" of the step that runs or failed, for messages.
    std::string Position() const;

private:
    struct Entry {
        std::string name;
        Step step;
        int tries;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunOne();

    std::vector<Entry> m_steps;
    size_t m_next = 0;
    int m_triesLeft = 0;
    std::string m_failure;
    std::function<void(const std::string &)> m_onFailure;
    UINT_PTR m_timer = 0;
    bool m_running = false;
};

// Ends the process with status `exitCode` and a message on standard error
// when it is not destroyed within `seconds`: a hung modal loop or a message
// box nobody answers must not hang the caller. `describe` adds what was open.
class Watchdog {
public:
    Watchdog(double seconds, std::string what, std::function<std::string()> describe = {}, int exitCode = 4);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    static DWORD WINAPI Watch(LPVOID self);

    HANDLE m_done = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_ms;
    std::string m_what;
    std::function<std::string()> m_describe;
    int m_exitCode;
};

// Titles and texts of the thread's visible top-level windows, for messages.
std::string DescribeOpenWindows(DWORD threadId);
// Visible top-level windows of the thread.
int CountVisibleWindows(DWORD threadId);

} // namespace ui
} // namespace designtime
} // namespace qovi
