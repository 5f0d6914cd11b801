#pragma once
// One runtime plug-in: the shared library and its entry points. Opened with
// RTLD_LOCAL, so plug-ins do not see each other; the host functions they
// need come from libqovihost.so, which the program itself links and so
// holds in the global scope.
#include <memory>
#include <string>

namespace qovi_panel {

class PluginLibrary {
public:
    // Null and a message in `error` when the file is no loadable plug-in.
    static std::unique_ptr<PluginLibrary> open(const std::string &path, std::string &error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    int init(char *name) { return m_init(name); }
    int cleanup() { return m_cleanup(); }

private:
    using InitFn = int (*)(char *);
    using CleanupFn = int (*)();

    PluginLibrary(void *handle, InitFn init, CleanupFn cleanup);

    void *m_handle;
    InitFn m_init;
    CleanupFn m_cleanup;
};

} // namespace qovi_panel
