#pragma once
// The four entry points of a runtime plug-in, written once for both
// components. Each plug-in defines the extern "C" functions with
// QOVI_PLUGIN_EXPORT and forwards them here with its own Parameters.
#include <array>
#include <string>

#include <QString>

namespace rtti {
class clazz_c;
}

// The only symbols a runtime plug-in exports (a DLL: by their plain names).
#ifdef _WIN32
#define QOVI_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define QOVI_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace plugin_entry {

// What differs between the runtime plug-ins.
struct Parameters {
    const char *registrationName; // copied, with its zero, into the host's buffer
    const rtti::clazz_c &(*classObject)(); // the component's class object, created on first use
    bool initDebugLine; // writes "__plugin_init" before the version check
    const char *needVersionPrefix; // debug prefix of __plugin_need_version
    const char *logFileStem; // log-file name: stem, number, ".log"
    const char *logFileNumber;
};

// Build version of both plug-ins, also the host version they need.
inline constexpr char kBuildVersion[] = "3.3.2.5883";

using VersionParts = std::array<long, 4>;

// The host's four-part split: each '.' is searched from just after the
// previous one, and a missing '.' (-1) restarts the next search at the start,
// so "3.3" gives 3, 3, 3, 3. Each part is read with strtol in base 10.
VersionParts splitVersion(const QString &text);

// True when `host` is not below the build version, part by part.
bool hostVersionAccepted(const QString &host);

// "PREPARE/version" of "update.ini" in the host's directory 0; "" when the
// file or the key is missing.
QString readHostVersion();

int init(const Parameters &parameters, char *name);
int cleanup(const Parameters &parameters);
const char *version();
const char *needVersion(const Parameters &parameters);

std::string logFileName(const Parameters &parameters);

} // namespace plugin_entry
