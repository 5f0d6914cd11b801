// The UI driver: user input as messages, message boxes, the colour dialog,
// scripts run from a timer, and the watchdog.
#include "ui_driver.h"

#include <cstdio>

#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace ui {
namespace {

// The window the system would give a mouse message to.
HWND MouseTarget(POINT screen)
{
    // Capture comes first because a window holding the mouse capture, such as an open drop-down,
    // gets every mouse message wherever the pointer is; posting to the window under the point
    // would miss it.
    if (HWND capture = ::GetCapture())
        return capture;
    return ::WindowFromPoint(screen);
}

// Builds the key-state flags the system puts in a mouse message's wParam. GetKeyState returns a
// negative value while a key is down, so modifiers left held by Key or SetModifiers show up here
// too.
WPARAM ButtonFlags(bool leftDown, bool rightDown)
{
    WPARAM flags = 0;
    if (leftDown)
        flags |= MK_LBUTTON;
    if (rightDown)
        flags |= MK_RBUTTON;
    if (::GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    return flags;
}

// Moves the real pointer before choosing the target, so WindowFromPoint and any handler that reads
// the cursor agree with the message. The point is converted to the target's client coordinates,
// which mouse messages carry; with no window there, nothing is posted.
void PostMouse(UINT message, POINT screen, WPARAM flags)
{
    ::SetCursorPos(screen.x, screen.y);
    const HWND target = MouseTarget(screen);
    if (target == nullptr)
        return;
    POINT client = screen;
    ::ScreenToClient(target, &client);
    ::PostMessageW(target, message, flags, MAKELPARAM(client.x, client.y));
}

void SetModifiers(bool control, bool shift)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    // 0x80 is the down bit of a key-state entry. The generic and left-hand codes are both set, so
    // a handler that checks either sees the same state; only this thread's key state changes.
    state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(state);
}

HWND KeyTarget()
{
    if (HWND focus = ::GetFocus())
        return focus;
    return ::GetActiveWindow();
}

// Repeat count 1 goes in the low word and the scan code in bits 16-23; a key up also sets bits 30
// and 31. For example, scan 0x1C gives 0x001C0001 down and 0xC01C0001 up.
LPARAM KeyLParam(UINT key, bool up)
{
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xff) << 16);
    if (up)
        l |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    return l;
}

struct WindowSearch {
    DWORD thread;
    std::function<bool(HWND)> match;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration, so the first visible window that matches wins.
BOOL CALLBACK MatchThreadWindow(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<WindowSearch *>(data);
    if (!::IsWindowVisible(window) || !search->match(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindThreadWindow(std::function<bool(HWND)> match)
{
    // Only top-level windows of the calling thread are enumerated, so windows of other threads are
    // never found.
    WindowSearch search{::GetCurrentThreadId(), std::move(match)};
    ::EnumThreadWindows(search.thread, MatchThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsDialogClass(HWND window)
{
    // "#32770" is the system's dialog class; a longer class name is cut to 15 characters and does
    // not match.
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return wcscmp(name, L"#32770") == 0;
}

std::wstring TextOf(HWND window)
{
    // InternalGetWindowText reads the stored title without sending WM_GETTEXT to the window;
    // titles past 1023 characters are cut.
    wchar_t buffer[1024] = {};
    ::InternalGetWindowText(window, buffer, 1024);
    return buffer;
}

// The message box's text control: Wine's template numbers it 100, the
// system's 0xffff.
constexpr int kBoxTextIds[2] = {0xffff, 100};
constexpr int kBoxIconId = 0x440;
constexpr int kColorRedId = 706, kColorGreenId = 707, kColorBlueId = 708;

// A thread-timer callback gets no user pointer, so Tick reaches its script through this pointer.
// Start sets it, and Stop clears it only if it still names that script, so starting a second
// script takes the timer's ticks away from the first.
Script *g_running = nullptr;

// A dialog counts as a message box only if one of these ids names a child of class Static.
HWND BoxTextControl(HWND box)
{
    for (int id : kBoxTextIds) {
        const HWND control = ::GetDlgItem(box, id);
        wchar_t name[16] = {};
        if (control != nullptr && ::GetClassNameW(control, name, 16) && _wcsicmp(name, L"Static") == 0)
            return control;
    }
    return nullptr;
}

} // namespace

void MouseMove(POINT screen)
{
    PostMouse(WM_MOUSEMOVE, screen, ButtonFlags(false, false));
}

void MouseDown(POINT screen, bool right)
{
    // The down message reports its own button as held; MouseUp reports none.
    PostMouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, screen, ButtonFlags(!right, right));
}

void MouseUp(POINT screen, bool right)
{
    PostMouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, screen, ButtonFlags(false, false));
}

// The three messages are only queued; the modal loop handles them later, in this order.
void Click(POINT screen, bool right)
{
    MouseMove(screen);
    MouseDown(screen, right);
    MouseUp(screen, right);
}

void Key(UINT key, bool control, bool shift)
{
    // The modifiers are set before posting and left held, because the posted messages are handled
    // later; releasing them here would make the handler see them up.
    SetModifiers(control, shift);
    const HWND target = KeyTarget();
    if (target == nullptr)
        return;
    ::PostMessageW(target, WM_KEYDOWN, key, KeyLParam(key, false));
    ::PostMessageW(target, WM_KEYUP, key, KeyLParam(key, true));
}

void ReleaseModifiers()
{
    SetModifiers(false, false);
}

bool ScreenShowsWindowPixel(HWND window, POINT client)
{
    // A pending update region means painting is still due, so the screen cannot match yet.
    if (::GetUpdateRect(window, nullptr, FALSE))
        return false;
    const HDC own = ::GetDC(window);
    const COLORREF painted = ::GetPixel(own, client.x, client.y);
    ::ReleaseDC(window, own);
    POINT screenPoint = client;
    ::ClientToScreen(window, &screenPoint);
    const HDC screen = ::GetDC(nullptr);
    const COLORREF shown = ::GetPixel(screen, screenPoint.x, screenPoint.y);
    ::ReleaseDC(nullptr, screen);
    // GetPixel gives CLR_INVALID for a point outside the clipping region, which counts as no
    // match.
    return painted != CLR_INVALID && painted == shown;
}

POINT CenterOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // Integer midpoint of the window in screen coordinates. For example, rect (100,50)-(201,71)
    // gives (150,60).
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

namespace {

struct ControlSearch {
    HWND top;
    int id;
    HWND found = nullptr;
    // Lower is better; see MatchControl.
    int rank = 0;
};

// Where a control of `top` lies, by preference: on the page shown (0), on
// `top` itself outside every page (1), on a page not shown (2). A page is the
// outermost dialog below `top`; the dialogs inside a page belong to it.
int PlaceOf(HWND top, HWND control)
{
    HWND page = nullptr;
    // Walks up to `top`, keeping the last dialog seen, which is the outermost one below `top`.
    for (HWND w = ::GetParent(control); w != nullptr && w != top; w = ::GetParent(w))
        if (IsDialogClass(w))
            page = w;
    if (page == nullptr)
        return 1;
    // The page's own WS_VISIBLE style decides, not whether its parents are shown.
    return (::GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) != 0 ? 0 : 2;
}

// Pages share ids with the sheet's own controls and with each other: a
// visible control wins over hidden ones, then the place decides, then the
// order of the search.
BOOL CALLBACK MatchControl(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<ControlSearch *>(data);
    if (::GetDlgCtrlID(window) != search->id)
        return TRUE;
    // Rank runs from 0 to 5, and visibility adds 3, so any visible control beats any hidden one.
    // For example, a visible control on a hidden page ranks 2 and beats a hidden one on the shown
    // page, which ranks 3. The strict < keeps the earlier control on ties.
    const int rank = (::IsWindowVisible(window) ? 0 : 3) + PlaceOf(search->top, window);
    if (search->found == nullptr || rank < search->rank) {
        search->found = window;
        search->rank = rank;
    }
    // Nothing beats rank 0, so the search stops there.
    return search->rank == 0 ? FALSE : TRUE;
}

} // namespace

HWND FindControl(HWND top, int id)
{
    if (top == nullptr)
        return nullptr;
    ControlSearch search{top, id};
    ::EnumChildWindows(top, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ActiveWindow()
{
    if (HWND active = ::GetActiveWindow())
        return active;
    // When the thread has no active window, the first visible, enabled top-level window of the
    // thread stands in.
    return FindThreadWindow([](HWND w) { return ::IsWindowEnabled(w) != FALSE; });
}

HWND FindDialog()
{
    return FindThreadWindow([](HWND w) { return IsDialogClass(w) && BoxTextControl(w) == nullptr; });
}

HWND FindMessageBox()
{
    return FindThreadWindow([](HWND w) {
        // A message box must have both the Static text control and the icon control.
        return IsDialogClass(w) && BoxTextControl(w) != nullptr && ::GetDlgItem(w, kBoxIconId) != nullptr;
    });
}

BoxText DescribeMessageBox(HWND box)
{
    BoxText out;
    out.caption = TextOf(box);
    out.text = TextOf(BoxTextControl(box));
    // System icons loaded with a null instance are shared handles, so the static's icon compares
    // equal to the one loaded here. With no match, icon stays "".
    const HICON icon = reinterpret_cast<HICON>(::SendDlgItemMessageW(box, kBoxIconId, STM_GETICON, 0, 0));
    const struct {
        LPCWSTR id;
        const char *name;
    } kIcons[] = {
        {IDI_HAND, "error"}, {IDI_ASTERISK, "information"}, {IDI_EXCLAMATION, "warning"}, {IDI_QUESTION, "question"}};
    for (const auto &known : kIcons)
        if (icon != nullptr && icon == ::LoadIconW(nullptr, known.id))
            out.icon = known.name;
    return out;
}

bool AnswerMessageBox(HWND box, int buttonId)
{
    const HWND button = ::GetDlgItem(box, buttonId);
    if (button == nullptr)
        return false;
    ::PostMessageW(button, BM_CLICK, 0, 0);
    return true;
}

HWND FindColorDialog()
{
    return FindThreadWindow([](HWND w) { return IsDialogClass(w) && ::GetDlgItem(w, kColorRedId) != nullptr; });
}

bool ChooseColorInDialog(HWND dialog, COLORREF color)
{
    const int ids[3] = {kColorRedId, kColorGreenId, kColorBlueId};
    const int values[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    // Each value goes in as decimal text; RGB(255,128,0) gives "255", "128" and "0". A missing
    // field returns false before OK is clicked, but the fields before it are already changed.
    for (int i = 0; i < 3; ++i) {
        const HWND edit = ::GetDlgItem(dialog, ids[i]);
        if (edit == nullptr)
            return false;
        ::SetWindowTextW(edit, std::to_wstring(values[i]).c_str());
    }
    const HWND ok = ::GetDlgItem(dialog, IDOK);
    if (ok == nullptr)
        return false;
    ::PostMessageW(ok, BM_CLICK, 0, 0);
    return true;
}

Script::~Script()
{
    // Kills the timer so no tick can reach this object after it is gone.
    Stop();
}

void Script::Add(std::string name, Step step, int tries)
{
    m_steps.push_back({std::move(name), std::move(step), tries});
}

void Script::Do(std::string name, std::function<void()> action)
{
    Add(std::move(name), [action] {
        action();
        return true;
    });
}

void Script::Start(UINT intervalMs)
{
    // Kills any earlier timer of this script. The current step's tries are reset, so a restart
    // continues at m_next.
    Stop();
    g_running = this;
    m_triesLeft = m_next < m_steps.size() ? m_steps[m_next].tries : 0;
    // With a null window, SetTimer makes a new thread timer and returns its id. Tick then runs
    // whenever any loop of this thread dispatches its WM_TIMER.
    m_timer = ::SetTimer(nullptr, 0, intervalMs, Tick);
}

void Script::Stop()
{
    if (m_timer != 0)
        ::KillTimer(nullptr, m_timer);
    m_timer = 0;
    if (g_running == this)
        g_running = nullptr;
}

std::string Script::Position() const
{
    // Once finished, the last step is named; for 3 steps with m_next at 3, this gives "step 2
    // (...)". The empty check must come before indexing, because size() - 1 wraps around on an
    // empty vector.
    const size_t index = m_next < m_steps.size() ? m_next : m_steps.size() - 1;
    if (m_steps.empty())
        return "no step";
    return "step " + std::to_string(index) + " (" + m_steps[index].name + ")";
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_running != nullptr)
        g_running->RunOne();
}

void Script::RunOne()
{
    // A step may start a nested modal loop that ticks again: run each step
    // at most once at a time.
    if (m_running || Finished() || Failed())
        return;
    m_running = true;
    Entry &entry = m_steps[m_next];
    const bool done = entry.step();
    m_running = false;
    // A done step advances and loads the next step's tries. Each false answer uses one try, so
    // tries 1 fails on the first false.
    if (done) {
        ++m_next;
        if (!Finished())
            m_triesLeft = m_steps[m_next].tries;
    } else if (--m_triesLeft <= 0) {
        m_failure = Position() + " was never done";
    }
    // The script stops before the handler runs, so the handler sees it stopped.
    if (Finished() || Failed())
        Stop();
    if (Failed() && m_onFailure)
        m_onFailure(m_failure);
}

// For example, 2.5 s becomes 2500 ms.
Watchdog::Watchdog(double seconds, std::string what, std::function<std::string()> describe, int exitCode)
    : m_ms(static_cast<DWORD>(seconds * 1000)), m_what(std::move(what)), m_describe(std::move(describe)),
      m_exitCode(exitCode)
{
    // Manual-reset and not signalled. The watch thread starts at once.
    m_done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = ::CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

// Signals the event so the wait in Watch ends early, then joins the thread before the members it
// reads are freed.
Watchdog::~Watchdog()
{
    ::SetEvent(m_done);
    if (m_thread != nullptr) {
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
    }
    ::CloseHandle(m_done);
}

DWORD WINAPI Watchdog::Watch(LPVOID self)
{
    auto *dog = static_cast<Watchdog *>(self);
    // Only a timeout reports; a signalled event or a failed wait ends quietly.
    if (::WaitForSingleObject(dog->m_done, dog->m_ms) != WAIT_TIMEOUT)
        return 0;
    // Whole seconds are truncated, so 2500 ms prints as "2 s". `describe` runs on this thread
    // while the main thread may be stuck.
    std::string message = "watchdog: " + dog->m_what + " did not end within " + std::to_string(dog->m_ms / 1000) + " s";
    if (dog->m_describe)
        message += "; " + dog->m_describe();
    message += "\n";
    // Flushes stdout first so lines already written come out before the message and before
    // ExitProcess ends the process.
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
    ::ExitProcess(static_cast<UINT>(dog->m_exitCode));
}

namespace {

struct WindowList {
    std::string text;
    int count = 0;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM data)
{
    if (!::IsWindowVisible(window))
        return TRUE;
    auto *list = reinterpret_cast<WindowList *>(data);
    ++list->count;
    if (!list->text.empty())
        list->text += ", ";
    // Each visible window gives its quoted title, plus the box text if it has a message-box text
    // control. For example: "Settings", "Error" saying "Out of range".
    list->text += "\"" + utf8_of(TextOf(window)) + "\"";
    if (const HWND text = BoxTextControl(window))
        list->text += " saying \"" + utf8_of(TextOf(text)) + "\"";
    return TRUE;
}

} // namespace

std::string DescribeOpenWindows(DWORD threadId)
{
    WindowList list;
    ::EnumThreadWindows(threadId, ListWindow, reinterpret_cast<LPARAM>(&list));
    // A thread with no visible top-level window gives "no window open".
    return list.count == 0 ? "no window open" : "open: " + list.text;
}

int CountVisibleWindows(DWORD threadId)
{
    WindowList list;
    ::EnumThreadWindows(threadId, ListWindow, reinterpret_cast<LPARAM>(&list));
    return list.count;
}

} // namespace ui
} // namespace designtime
} // namespace qovi
