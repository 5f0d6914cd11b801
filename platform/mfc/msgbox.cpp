// Message boxes and the application's name.
#include "mfc_private.h"

LPCWSTR AfxGetAppName()
{
    // Computed once, on the first call, from this module's file path: C:\apps\Demo.exe and
    // /apps/Demo.exe both give Demo. The static keeps the returned pointer valid for the rest of
    // the process.
    static const std::wstring name = [] {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH);
        std::wstring file(path);
        const size_t slash = file.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            file.erase(0, slash + 1);
        const size_t dot = file.find_last_of(L'.');
        if (dot != std::wstring::npos)
            file.erase(dot);
        return file;
    }();
    return name.c_str();
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT /*helpId*/)
{
    // An icon is added only when the caller chose none, and only for these four button sets;
    // MB_RETRYCANCEL, for example, stays without one.
    if ((type & MB_ICONMASK) == 0) {
        // The buttons suggest the icon.
        const UINT buttons = type & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            type |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            type |= MB_ICONQUESTION;
    }
    return ::MessageBoxW(AfxGetSafeOwner(nullptr), text != nullptr ? text : L"", AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(promptId);
    // A help id of UINT(-1) sends the prompt id on as the help id, although the text overload
    // ignores the help id either way.
    return AfxMessageBox(text, type, helpId == UINT(-1) ? promptId : helpId);
}
