// The exports of libTorbel.so; nothing else of the plug-in is visible. The
// compiled-in pictures (torbel.qrc) register themselves with Qt when the
// module loads and unregister when it unloads.
#include <string>

#include "object/torbel_plugin.h"

namespace {

// Built when the module loads; no operation reads it.
[[maybe_unused]] const std::string kLogFileName = plugin_entry::logFileName(torbelPluginParameters());

} // namespace

QOVI_PLUGIN_EXPORT int __plugin_init(char *name)
{
    return plugin_entry::init(torbelPluginParameters(), name);
}

QOVI_PLUGIN_EXPORT int __plugin_cleanup()
{
    return plugin_entry::cleanup(torbelPluginParameters());
}

QOVI_PLUGIN_EXPORT const char *__plugin_version()
{
    return plugin_entry::version();
}

QOVI_PLUGIN_EXPORT const char *__plugin_need_version()
{
    return plugin_entry::needVersion(torbelPluginParameters());
}
