#pragma once
// A runtime plug-in's shared object (a DLL on Windows), loaded with the
// panel's loader against the stand-in host that the test program holds, and
// the Qt debug lines it prints.
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qovi-panel/plugin_library.h"

namespace loaded_plugin {

using qovi_panel::PluginLibrary;

// Loaded once a path and never unloaded: the objects and class objects it
// hands out live in it. A file that is no plug-in, or one without all four
// entry points, throws, which fails the test.
inline PluginLibrary &load(const char *path)
{
    static std::map<std::string, std::unique_ptr<PluginLibrary>> loaded;
    std::unique_ptr<PluginLibrary> &library = loaded[path];
    if (!library) {
        std::string error;
        library = PluginLibrary::open(path, error, PluginLibrary::Unload::Never);
        if (!library)
            throw std::runtime_error(error);
        if (!library->hasVersions())
            throw std::runtime_error(std::string(path) + ": no __plugin_version or __plugin_need_version");
    }
    return *library;
}

// Qt debug lines, as the host sees them on stderr, once captureDebug is the
// message handler.
inline std::vector<std::string> &debugLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines().push_back(text.toStdString());
}

} // namespace loaded_plugin
