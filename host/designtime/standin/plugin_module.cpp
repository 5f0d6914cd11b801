// Loading and unloading the plug-in.
#include "plugin_module.h"

#include <cwctype>

#include "text_convert.h"

namespace qovi {
namespace designtime {

PluginModule::~PluginModule()
{
    // Only a loaded module is freed; copying is deleted, so the handle has a single owner.
    if (m_module)
        FreeLibrary(m_module);
}

bool PluginModule::load(const std::filesystem::path &file, const std::string &shown, std::string &error)
{
    // No error boxes: a missing dependency must come back as an error code.
    const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // GetLastError is read before the old error mode is restored, so the code is still the one
    // LoadLibraryW set.
    m_module = LoadLibraryW(file.c_str());
    const DWORD code = GetLastError();
    SetErrorMode(old_mode);
    if (!m_module) {
        error = "cannot load the plug-in " + shown + ": " + win32_message(code, wide_of(shown));
        return false;
    }
    return true;
}

namespace {

// "Bad EXE format for %1." with %1 filled; other %N inserts removed.
std::wstring filled(const std::wstring &text, const std::wstring &subject)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign not followed by a digit is copied as it is.
        if (text[i] != L'%' || i + 1 == text.size() || !iswdigit(text[i + 1])) {
            out += text[i];
            continue;
        }
        // A run of digits is one insert, so %12 is dropped as a whole rather than read as %1
        // followed by 2.
        size_t end = i + 1;
        while (end < text.size() && iswdigit(text[end]))
            ++end;
        if (text.compare(i, end - i, L"%1") == 0)
            out += subject;
        // Moves i to the last digit of the insert, so the loop's ++i lands just after it.
        i = end - 1;
    }
    return out;
}

} // namespace

std::string win32_message(DWORD code, const std::wstring &subject)
{
    wchar_t *text = nullptr;
    // IGNORE_INSERTS leaves the %N inserts in the text for filled(); ALLOCATE_BUFFER makes the
    // system allocate text, which LocalFree releases.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = n && text ? filled(std::wstring(text, n), subject) : std::wstring();
    if (text)
        LocalFree(text);
    // Trims the line break that system texts end with, along with any trailing spaces.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    // When the system has no text, the message falls back to the number, as in "error 1234".
    if (message.empty())
        message = L"error " + std::to_wstring(code);
    return utf8_of(message);
}

} // namespace designtime
} // namespace qovi
