// What the file browser plug-in tells the framework of itself; its entry
// points are the framework's plugin_entry.cpp.
#include "torbel_private.h"

#include "framework_revision.h"
#include "resource.h"

const PluginIdentity &ThisPlugin()
{
    // The newer framework revision: its own version and the English/Chinese
    // string table.
    static const PluginIdentity plugin{
        {3.325166, true}, IDB_TORBEL_TOOLBOX, L"文件浏览器", 3.31, [](IQoviSet *qoviSet) -> CDrawObjDll * {
            return new DrawDllName(qoviSet);
        }};
    return plugin;
}
