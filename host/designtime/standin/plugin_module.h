#pragma once
// A design-time plug-in loaded into qoviset.exe, with its exports by name.
#include <windows.h>

#include <filesystem>
#include <string>

namespace qovi {
namespace designtime {

class PluginModule {
public:
    PluginModule() = default;
    PluginModule(const PluginModule &) = delete;
    PluginModule &operator=(const PluginModule &) = delete;
    ~PluginModule();

    // False, with a message, when LoadLibraryW refuses the file.
    // Messages name the plug-in as shown.
    bool load(const std::filesystem::path &file, const std::string &shown, std::string &error);
    HMODULE handle() const { return m_module; }

    // The export of that name cast to its function type, or null.
    template <class Fn>
    Fn find(const char *name) const
    {
        return m_module ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(m_module, name))) : nullptr;
    }

private:
    HMODULE m_module = nullptr;
};

// The system's text for a Win32 error code, as UTF-8. Its inserts are not
// expanded by the system (the texts may name more than are given): %1 becomes
// `subject`, any other insert is dropped.
std::string win32_message(DWORD code, const std::wstring &subject = {});

} // namespace designtime
} // namespace qovi
