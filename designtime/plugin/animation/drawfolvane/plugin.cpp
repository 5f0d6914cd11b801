// What the free-curve plug-in tells the framework of itself; its entry points
// are the framework's plugin_entry.cpp.
#include "folvane_private.h"

#include "framework_revision.h"
#include "resource.h"

const PluginIdentity &ThisPlugin()
{
    // The older framework revision: its own version and fixed Chinese texts.
    static const PluginIdentity plugin{
        {3.314317, false}, IDB_FOLVANE_TOOLBOX, L"自由绘制曲线构件", 3.324, [](IQoviSet *qoviSet) -> CDrawObjDll * {
            return new DrawFolvane(qoviSet);
        }};
    return plugin;
}
