#pragma once
// The keyboard's Tab order in an open property sheet, as a user meets it.
// From each control of the page shown and each of the sheet's buttons, one
// Tab and one Shift+Tab go through the dialog's modal loop and give the next
// control each way; the walks of many presses from every control follow that
// table (where the focus goes depends on the focus alone). Every control of
// the page that stops a Tab must be reached from everywhere, both ways, and
// no control outside the page and the buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui_driver.h"

namespace tabwalk {

namespace ui = qovi::designtime::ui;

constexpr int kPresses = 40;

// Shown, enabled with every parent up to the top, a tab stop and no
// container of other controls (the dialog manager walks into those).
inline bool StopsTab(HWND window)
{
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    if ((style & WS_TABSTOP) == 0 || (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0)
        return false;
    if (!::IsWindowVisible(window))
        return false;
    for (HWND w = window; w != nullptr; w = ::GetParent(w))
        if (!::IsWindowEnabled(w))
            return false;
    return true;
}

// The tab stops among the descendants of root (only its children when
// directOnly).
inline std::vector<HWND> TabStops(HWND root, bool directOnly)
{
    struct Search {
        HWND root;
        bool directOnly;
        std::vector<HWND> found;
    } search{root, directOnly, {}};
    ::EnumChildWindows(
        root,
        [](HWND w, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if ((!s->directOnly || ::GetParent(w) == s->root) && StopsTab(w))
                s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Walk {
    std::string what;
    std::vector<HWND> page, buttons, starts;
    std::map<HWND, std::string> names;
    std::map<HWND, HWND> next[2]; // [0] Tab, [1] Shift+Tab
    size_t pressed = 0;
    bool waiting = false;
};

inline std::string NameOf(const Walk &walk, HWND window)
{
    const auto found = walk.names.find(window);
    if (found != walk.names.end())
        return found->second;
    char kind[32] = {};
    ::GetClassNameA(window, kind, 32);
    return "outside control " + std::to_string(::GetDlgCtrlID(window)) + " (" + kind + ")";
}

inline void ExpectEveryStopReached(const Walk &walk)
{
    std::set<HWND> allowed(walk.page.begin(), walk.page.end());
    allowed.insert(walk.buttons.begin(), walk.buttons.end());
    for (int back = 0; back < 2; ++back) {
        std::string faults;
        for (HWND start : walk.starts) {
            std::set<HWND> reached;
            HWND at = start;
            for (int i = 0; i < kPresses; ++i) {
                const auto step = walk.next[back].find(at);
                if (step == walk.next[back].end())
                    break;
                at = step->second;
                reached.insert(at);
            }
            std::string missing, outside;
            for (HWND control : walk.page)
                if (reached.count(control) == 0)
                    missing += " " + NameOf(walk, control);
            for (HWND control : reached)
                if (allowed.count(control) == 0)
                    outside += " " + NameOf(walk, control);
            if (!missing.empty())
                faults += "\n  from " + NameOf(walk, start) + " never reaches" + missing;
            if (!outside.empty())
                faults += "\n  from " + NameOf(walk, start) + " reaches" + outside;
        }
        EXPECT_TRUE(faults.empty()) << walk.what << ", " << kPresses << " times " << (back ? "Shift+Tab" : "Tab") << ":"
                                    << faults;
    }
}

// One script step: the presses from every start, then the checks. The page
// is the one shown when the step starts.
template <class GetSheet, class GetPage>
void AddWalk(ui::Script &script, std::string what, GetSheet sheet, GetPage page)
{
    auto walk = std::make_shared<Walk>();
    walk->what = what;
    script.Add(
        "Tab walk of " + what,
        [walk, sheet, page] {
            if (walk->starts.empty()) {
                walk->page = TabStops(page(), false);
                walk->buttons = TabStops(sheet(), true);
                for (HWND w : walk->page)
                    walk->names[w] = "page control " + std::to_string(::GetDlgCtrlID(w));
                for (HWND w : walk->buttons)
                    walk->names[w] = "sheet button " + std::to_string(::GetDlgCtrlID(w));
                walk->starts = walk->page;
                walk->starts.insert(walk->starts.end(), walk->buttons.begin(), walk->buttons.end());
                EXPECT_FALSE(walk->page.empty()) << walk->what << " has no tab stop";
                if (walk->page.empty())
                    return true;
            }
            if (ui::FindMessageBox() != nullptr) {
                ADD_FAILURE() << walk->what << ": a key opened a message box";
                return false;
            }
            // The key of the last tick has been handled: where did it go?
            if (walk->waiting) {
                walk->next[walk->pressed % 2][walk->starts[walk->pressed / 2]] = ::GetFocus();
                walk->waiting = false;
                if (++walk->pressed == 2 * walk->starts.size()) {
                    ui::ReleaseModifiers();
                    ExpectEveryStopReached(*walk);
                    return true;
                }
            }
            ::SendMessageW(sheet(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(walk->starts[walk->pressed / 2]), TRUE);
            ui::Key(VK_TAB, false, walk->pressed % 2 == 1);
            walk->waiting = true;
            return false;
        },
        100000);
}

} // namespace tabwalk
