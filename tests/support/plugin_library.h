#pragma once
// A runtime plug-in's shared object (a DLL on Windows), loaded against the stand-in
// host that the test program holds, and the Qt debug lines it prints.
#include <QString>
#include <QtGlobal>
#ifdef _WIN32
#include <QLibrary> // windows.h would clash with the host's Windows-style types
#else
#include <dlfcn.h>
#endif
#include <stdexcept>
#include <string>
#include <vector>

namespace plugin_library {

// The four entry points every plug-in exports.
struct Plugin {
    int (*init)(char *);
    int (*cleanup)();
    const char *(*version)();
    const char *(*needVersion)();
};

// Loaded and never closed: the objects and class objects it hands out live in
// it. A missing library or entry point throws, which fails the test.
inline Plugin load(const char *path)
{
#ifdef _WIN32
    QLibrary library(QString::fromLocal8Bit(path)); // its destructor leaves the DLL loaded
    if (!library.load())
        throw std::runtime_error("LoadLibrary: " + library.errorString().toStdString());
    auto symbol = [&library](const char *name) {
        void *address = reinterpret_cast<void *>(library.resolve(name));
#else
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(std::string("dlopen: ") + dlerror());
    auto symbol = [handle](const char *name) {
        void *address = dlsym(handle, name);
#endif
        if (!address)
            throw std::runtime_error(std::string("dlsym: ") + name);
        return address;
    };
    return Plugin{reinterpret_cast<int (*)(char *)>(symbol("__plugin_init")),
                  reinterpret_cast<int (*)()>(symbol("__plugin_cleanup")),
                  reinterpret_cast<const char *(*)()>(symbol("__plugin_version")),
                  reinterpret_cast<const char *(*)()>(symbol("__plugin_need_version"))};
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

} // namespace plugin_library
