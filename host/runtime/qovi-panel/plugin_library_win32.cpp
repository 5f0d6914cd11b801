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
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string message = length ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed().toStdString()
                                 : "error " + std::to_string(code);
    LocalFree(text);
    return message;
}

} // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string &path, std::string &error)
{
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    HMODULE module = LoadLibraryW(wide.c_str());
    if (!module) {
        error = path + ": " + last_error_text();
        return nullptr;
    }
    auto init = reinterpret_cast<InitFn>(reinterpret_cast<void *>(GetProcAddress(module, "__plugin_init")));
    auto cleanup = reinterpret_cast<CleanupFn>(reinterpret_cast<void *>(GetProcAddress(module, "__plugin_cleanup")));
    if (!init || !cleanup) {
        error = std::string("no entry point ") + (init ? "__plugin_cleanup" : "__plugin_init");
        FreeLibrary(module);
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(module, init, cleanup));
}

PluginLibrary::PluginLibrary(void *handle, InitFn init, CleanupFn cleanup)
    : m_handle(handle), m_init(init), m_cleanup(cleanup)
{
}

PluginLibrary::~PluginLibrary() { FreeLibrary(static_cast<HMODULE>(m_handle)); }

} // namespace qovi_panel
