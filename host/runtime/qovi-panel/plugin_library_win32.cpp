// Windows: LoadLibrary and GetProcAddress. The plug-in's imports of the host
// DLLs resolve to the ones this program has loaded already.
#include "plugin_library.h"

#include <QString>

#include <windows.h>

namespace qovi_panel {
namespace {

std::string last_error_text()
{
    const DWORD code = GetLastError();
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string message = length ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed().toStdString()
                                 : "error " + std::to_string(code);
    LocalFree(text);
    return message;
}

} // namespace

namespace module_loader {

void *open(const std::string &path, std::string &error)
{
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    HMODULE module = LoadLibraryW(wide.c_str());
    if (!module)
        error = path + ": " + last_error_text();
    return module;
}

void *symbol(void *module, const char *name)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void close(void *module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}

} // namespace module_loader
} // namespace qovi_panel
