// COwnerSheet's Help: the environment's help page, or else the component's
// help file beside its module.
#include "owner_sheet.h"

#include <shellapi.h>

void COwnerSheet::OnBtnHelp()
{
    // Nothing happens without a help module, or when there is neither a help id nor a help key.
    if (m_hHelpModule == nullptr || (m_nHelpId == 0 && m_strHelpKey.IsEmpty()))
        return;
    // The environment's help page wins whenever an environment is set and the id is non-zero; the
    // help file beside the module is then not looked for.
    if (m_pQoviSet != nullptr && m_nHelpId != 0) {
        m_pQoviSet->ShowHelp(m_nHelpId);
        return;
    }
    // Reached with id 0, or with an id but no environment; the file lookup needs the key.
    if (!m_strHelpKey.IsEmpty())
        OpenHelpFile();
}

CString COwnerSheet::ModuleFolder(HINSTANCE module)
{
    wchar_t path[1024] = {};
    const DWORD length = ::GetModuleFileNameW(module, path, 1024);
    // A path that fills the buffer comes back with length 1024, so at most 1023 characters are
    // taken. The folder is everything before the last backslash, and empty when there is none.
    CString folder(path, static_cast<int>(length < 1024 ? length : 1023));
    const int slash = folder.ReverseFind(L'\\');
    return slash >= 0 ? folder.Left(slash) : CString();
}

CString COwnerSheet::FindHelpFile(const CString &folder, const CString &key)
{
    static const wchar_t *const kExtensions[] = {L".chm", L".hlp", L".htm", L".html"};
    // The extensions are tried in order and the first existing file wins: with both key.chm and
    // key.hlp present, the .chm opens.
    for (const wchar_t *extension : kExtensions) {
        const CString candidate = folder + L"\\" + key + extension;
        WIN32_FIND_DATAW found;
        const HANDLE search = ::FindFirstFileW(candidate, &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        ::FindClose(search);
        return candidate;
    }
    return CString();
}

void COwnerSheet::OpenHelpFile()
{
    const CString file = FindHelpFile(ModuleFolder(m_hHelpModule), m_strHelpKey);
    const int dot = file.ReverseFind(L'.');
    // FindHelpFile returns an empty string when it finds nothing, and that has no dot, so no file
    // means no help.
    if (dot < 0)
        return;
    const CString extension = file.Mid(dot + 1);
    if (extension.CompareNoCase(L"hlp") == 0)
        ::WinHelpW(m_hWnd, file, HELP_CONTEXT, static_cast<ULONG_PTR>(m_nHelpId));
    else if (extension.CompareNoCase(L"chm") == 0)
        ::ShellExecuteW(m_hWnd, L"open", file, nullptr, nullptr, SW_SHOWMAXIMIZED);
    else
        ::ShellExecuteW(m_hWnd, L"open", file, nullptr, nullptr, SW_SHOWNORMAL);
}
