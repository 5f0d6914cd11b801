// ui_probe.exe TITLE WHAT N: waits (10 s at most) for the visible top-level
// window TITLE of another process and for its part, and prints the screen point at the centre
// of its tab N (WHAT = tab) or of its visible control with id N (WHAT =
// control), as "x y". It only looks: the input comes from outside, through
// the display. Exit status 1 when the window or the part is not found.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    int id = 0; // a control id, or 0 for the tab control
    HWND found = nullptr;
};

BOOL CALLBACK FindPart(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    if (!::IsWindowVisible(window))
        return TRUE;
    if (search->id == 0) {
        wchar_t name[32] = {};
        ::GetClassNameW(window, name, 32);
        if (_wcsicmp(name, WC_TABCONTROLW) != 0)
            return TRUE;
    } else if (::GetDlgCtrlID(window) != search->id) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

HWND FindVisiblePart(const wchar_t *title, int id)
{
    const HWND window = ::FindWindowW(nullptr, title);
    if (window == nullptr || !::IsWindowVisible(window))
        return nullptr;
    Search search;
    search.id = id;
    ::EnumChildWindows(window, FindPart, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tab's rectangle, through memory in the tab control's own process.
bool TabRect(HWND tab, int index, RECT &rect)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(tab, &process);
    const HANDLE handle = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, process);
    if (handle == nullptr)
        return false;
    void *remote = ::VirtualAllocEx(handle, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    bool ok = remote != nullptr &&
              ::SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)) &&
              ::ReadProcessMemory(handle, remote, &rect, sizeof rect, nullptr);
    if (remote != nullptr)
        ::VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    ::CloseHandle(handle);
    if (ok)
        ::MapWindowPoints(tab, nullptr, reinterpret_cast<POINT *>(&rect), 2);
    return ok;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 4 || (std::wcscmp(argv[2], L"tab") != 0 && std::wcscmp(argv[2], L"control") != 0)) {
        std::fprintf(stderr, "usage: ui_probe TITLE tab|control N\n");
        return 2;
    }
    const bool tab = std::wcscmp(argv[2], L"tab") == 0;
    const int n = _wtoi(argv[3]);
    // The page of a control shows once the dialog has handled the tab's click.
    HWND part = nullptr;
    for (int i = 0; i < 200 && part == nullptr; ++i) {
        part = FindVisiblePart(argv[1], tab ? 0 : n);
        if (part == nullptr)
            ::Sleep(50);
    }
    RECT rect{};
    if (part == nullptr || (tab && !TabRect(part, n, rect))) {
        std::fprintf(stderr, "ui_probe: no visible %s %d in a window of that title\n", tab ? "tab" : "control", n);
        return 1;
    }
    if (!tab)
        ::GetWindowRect(part, &rect);
    std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}
