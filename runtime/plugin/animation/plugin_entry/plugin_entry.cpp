// Version check against the host's "update.ini", registration of the class
// object and the debug lines of the entry points.
#include "plugin_entry.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QVariant>
#include <cstdlib>
#include <cstring>

#include "class_registry.h"
#include "qovi_tools.h"
#include "rtti.h"

namespace plugin_entry {
namespace {

// strtol reads only the leading decimal digits. "3.2" gives 3, and an empty part or one starting
// with a letter gives 0.
long partValue(const QString &part)
{
    const QByteArray latin1 = part.toLatin1();
    return std::strtol(latin1.constData(), nullptr, 10);
}

// The registry takes a non-const pointer; it only keeps the address.
rtti::clazz_c *registrable(const Parameters &parameters)
{
    return const_cast<rtti::clazz_c *>(&parameters.classObject());
}

} // namespace

VersionParts splitVersion(const QString &text)
{
    const int p1 = text.indexOf(QLatin1Char('.'));
    const int p2 = text.indexOf(QLatin1Char('.'), p1 + 1);
    const int p3 = text.indexOf(QLatin1Char('.'), p2 + 1);
    // When there is no '.', p1 is -1, so text.mid(0) hands the whole text to the later parts too.
    const QString first = p1 == -1 ? text : text.left(p1);
    return {partValue(first), partValue(text.mid(p1 + 1)), partValue(text.mid(p2 + 1)), partValue(text.mid(p3 + 1))};
}

bool hostVersionAccepted(const QString &host)
{
    const VersionParts hostParts = splitVersion(host);
    const VersionParts buildParts = splitVersion(QString::fromLatin1(kBuildVersion));
    for (size_t i = 0; i < hostParts.size(); ++i) {
        if (hostParts[i] != buildParts[i])
            return hostParts[i] > buildParts[i];
    }
    return true;
}

QString readHostVersion()
{
    const QString path = QStringLiteral("%1/update.ini").arg(QString::fromUtf8(Qovi_GetDirectory(0)));
    if (!QFile::exists(path))
        return QString();
    const QSettings settings(path, QSettings::IniFormat);
    const QString key = QStringLiteral("PREPARE/version");
    // A file without the PREPARE group's version key gives "", the same as a missing file.
    return settings.contains(key) ? settings.value(key).toString() : QString();
}

int init(const Parameters &parameters, char *name)
{
    if (parameters.initDebugLine)
        qDebug("__plugin_init");
    const QString host = readHostVersion();
    // A rejected or unknown host version returns 0 before anything is written to `name` or
    // registered.
    if (host.isEmpty() || !hostVersionAccepted(host))
        return 0;
    qDebug("system version is OK!");
    // The host's buffer must hold registrationName and its terminating zero; strcpy does no bounds
    // check.
    std::strcpy(name, parameters.registrationName);
    __register_class(registrable(parameters));
    return 1;
}

int cleanup(const Parameters &parameters)
{
    // Unregisters without checking that init registered the class.
    __unregister_class(registrable(parameters));
    return 1;
}

const char *version()
{
    qDebug("__plugin_version is %s", kBuildVersion);
    return kBuildVersion;
}

const char *needVersion(const Parameters &parameters)
{
    qDebug("%s%s", parameters.needVersionPrefix, kBuildVersion);
    return kBuildVersion;
}

std::string logFileName(const Parameters &parameters)
{
    // The parts are joined with no separator. For example, stem "x" and number "2" give "x2.log".
    return std::string(parameters.logFileStem) + parameters.logFileNumber + ".log";
}

} // namespace plugin_entry
