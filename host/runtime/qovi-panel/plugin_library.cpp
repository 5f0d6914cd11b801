/*
 * Opens a plug-in through module_loader and looks up its four entry points. The module is closed
 * and refused unless both __plugin_init and __plugin_cleanup exist. The version entry points may
 * stay null. The destructor closes the module only under Unload::WithObject.
 */
#include "plugin_library.h"

namespace qovi_panel {
namespace {

template <typename Fn>
Fn entry_point(void *module, const char *name)
{
    return reinterpret_cast<Fn>(module_loader::symbol(module, name));
}

} // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string &path, std::string &error, Unload unload)
{
    void *module = module_loader::open(path, error);
    if (!module)
        return nullptr;
    // The version entry points stay null when they are not exported; the accessors check for that.
    const EntryPoints entries{entry_point<decltype(EntryPoints::init)>(module, "__plugin_init"),
                              entry_point<decltype(EntryPoints::cleanup)>(module, "__plugin_cleanup"),
                              entry_point<decltype(EntryPoints::version)>(module, "__plugin_version"),
                              entry_point<decltype(EntryPoints::need_version)>(module, "__plugin_need_version")};
    if (!entries.init || !entries.cleanup) {
        // When both entry points are missing, the message names __plugin_init. The module is
        // closed so that a refused file does not stay loaded.
        error = std::string("no entry point ") + (entries.init ? "__plugin_cleanup" : "__plugin_init");
        module_loader::close(module);
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(module, entries, unload));
}

PluginLibrary::PluginLibrary(void *handle, const EntryPoints &entries, Unload unload)
    : m_handle(handle), m_entries(entries), m_unload(unload)
{
}

PluginLibrary::~PluginLibrary()
{
    if (m_unload == Unload::WithObject)
        module_loader::close(m_handle);
}

} // namespace qovi_panel
