#pragma once
// One runtime plug-in: the shared library and its entry points. Opened with
// RTLD_LOCAL, so plug-ins do not see each other; the host functions they
// need come from libqovihost.so, which the program itself links and so
// holds in the global scope. qovi-panel and the tests load plug-ins with it.
#include <memory>
#include <string>

namespace qovi_panel {

class PluginLibrary {
public:
    // Whether the library is unloaded with this object. A test keeps what
    // it loaded to the end of the process: the objects and class objects a
    // plug-in hands out live in it.
    enum class Unload { WithObject, Never };

    // Null and a message in `error` when the file is no loadable plug-in
    // (no __plugin_init or __plugin_cleanup).
    static std::unique_ptr<PluginLibrary> open(const std::string &path, std::string &error,
                                               Unload unload = Unload::WithObject);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    int init(char *name) { return m_entries.init(name); }
    int cleanup() { return m_entries.cleanup(); }
    // The plug-in's own version and the host version it needs; null when
    // it does not export them. A plug-in may log each call: hasVersions()
    // asks without calling.
    bool hasVersions() const { return m_entries.version && m_entries.need_version; }
    const char *version() const { return m_entries.version ? m_entries.version() : nullptr; }
    const char *needVersion() const { return m_entries.need_version ? m_entries.need_version() : nullptr; }

private:
    struct EntryPoints {
        int (*init)(char *);
        int (*cleanup)();
        const char *(*version)();
        const char *(*need_version)();
    };

    PluginLibrary(void *handle, const EntryPoints &entries, Unload unload);

    void *m_handle;
    EntryPoints m_entries;
    Unload m_unload;
};

// The platform's dynamic loader: plugin_library_posix.cpp or
// plugin_library_win32.cpp.
namespace module_loader {
// Null and the loader's message in `error` when it fails.
void *open(const std::string &path, std::string &error);
void *symbol(void *module, const char *name);
void close(void *module);
} // namespace module_loader

} // namespace qovi_panel
