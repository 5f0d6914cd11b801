// The exports of libdrawfolvane.so; nothing else of the plug-in is visible.
#include <string>

#include "object/folvane_plugin.h"

namespace {

using XYPictureDomain::folvanePluginParameters;

// Built when the module loads; no operation reads it.
[[maybe_unused]] const std::string kLogFileName = plugin_entry::logFileName(folvanePluginParameters());

} // namespace

QOVI_PLUGIN_EXPORT int __plugin_init(char *name)
{
    return plugin_entry::init(folvanePluginParameters(), name);
}

QOVI_PLUGIN_EXPORT int __plugin_cleanup()
{
    return plugin_entry::cleanup(folvanePluginParameters());
}

QOVI_PLUGIN_EXPORT const char *__plugin_version()
{
    return plugin_entry::version();
}

QOVI_PLUGIN_EXPORT const char *__plugin_need_version()
{
    return plugin_entry::needVersion(folvanePluginParameters());
}
