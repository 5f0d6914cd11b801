// POSIX: dlopen with RTLD_NOW | RTLD_LOCAL, dlsym and dlclose.
#include "plugin_library.h"

#include <dlfcn.h>

namespace qovi_panel {
namespace module_loader {

void *open(const std::string &path, std::string &error)
{
    dlerror();
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *text = dlerror();
        error = text ? text : "unknown dynamic loader error";
    }
    return handle;
}

void *symbol(void *module, const char *name)
{
    return dlsym(module, name);
}

void close(void *module)
{
    dlclose(module);
}

} // namespace module_loader
} // namespace qovi_panel
