#include "plugin_library.h"

#include <dlfcn.h>

namespace qovi_panel {
namespace {

std::string last_dl_error()
{
    const char *text = dlerror();
    return text ? text : "unknown dynamic loader error";
}

} // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string &path, std::string &error)
{
    dlerror();
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = last_dl_error();
        return nullptr;
    }
    auto init = reinterpret_cast<InitFn>(dlsym(handle, "__plugin_init"));
    auto cleanup = reinterpret_cast<CleanupFn>(dlsym(handle, "__plugin_cleanup"));
    if (!init || !cleanup) {
        error = std::string("no entry point ") + (init ? "__plugin_cleanup" : "__plugin_init");
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle, init, cleanup));
}

PluginLibrary::PluginLibrary(void *handle, InitFn init, CleanupFn cleanup)
    : m_handle(handle), m_init(init), m_cleanup(cleanup)
{
}

PluginLibrary::~PluginLibrary() { dlclose(m_handle); }

} // namespace qovi_panel
