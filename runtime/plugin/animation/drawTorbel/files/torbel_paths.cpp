// Real locations, resolved by hand with lstat/readlink so that a missing tail,
// a dangling link and a link loop each have a defined answer.
#include "files/torbel_paths.h"
#include "files/torbel_syscalls.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace torbel_paths {
namespace {

// Caps the links followed in one resolution, which is what ends link loops.
constexpr int kMaxLinks = 40;

QString parentOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Root and every top-level entry have root as their parent: /tmp gives /, and / stays /.
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString joined(const QString &folder, const QString &name)
{
    // Avoids a double slash when the folder is root: joined("/", "a") gives /a.
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

// The target of a symbolic link; empty when it cannot be read.
QString linkTarget(const QByteArray &link)
{
    char buffer[PATH_MAX];
    const ssize_t n = torbel_sys::readlink(link.constData(), buffer, sizeof buffer);
    // A failed or empty read, and a target that may have been cut at PATH_MAX, both count as
    // unreadable.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer))
        return QString();
    return QFile::decodeName(QByteArray(buffer, static_cast<int>(n)));
}

} // namespace

bool isInside(const QString &path, const QString &root)
{
    // The added slash stops a sibling that shares the prefix from matching: /data2 is not inside
    // /data, while /data/x is.
    if (path == root)
        return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString realLocation(const QString &path)
{
    // A relative path gets an empty string, the same answer as a link loop or an unreadable link.
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    QStringList pending = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // The .. step applies to the folder already resolved, so going up from a followed link
            // leaves the link's target, not the link's own folder.
            current = parentOf(current);
            continue;
        }
        const QString candidate = joined(current, part);
        const QByteArray encoded = QFile::encodeName(candidate);
        struct stat info;
        if (torbel_sys::lstat(encoded.constData(), info) != 0) {
            // Nothing below a missing entry can be a link: the rest is as written.
            pending.prepend(part);
            // cleanPath then folds the unresolved tail by text: with /a real and /a/b missing,
            // /a/b/../c gives /a/c.
            return QDir::cleanPath(joined(current, pending.join(QLatin1Char('/'))));
        }
        if (!S_ISLNK(info.st_mode)) {
            current = candidate;
            continue;
        }
        if (++links > kMaxLinks)
            return QString();
        const QString target = linkTarget(encoded);
        if (target.isEmpty())
            return QString();
        // An absolute target restarts from root. A relative one resolves from the link's own
        // folder, which current still is, and its parts go ahead of the rest: /a/l/x with l
        // pointing to ../b continues as ../b/x from /a, giving /b/x.
        if (target.startsWith(QLatin1Char('/')))
            current = QStringLiteral("/");
        pending = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return current;
}

bool realInside(const QString &path, const QStringList &roots)
{
    // The path and each root are resolved before comparing, so a link into a root counts as inside
    // and a link out of one does not. A root that cannot be resolved is skipped.
    const QString real = realLocation(path);
    if (real.isEmpty())
        return false;
    for (const QString &root : roots) {
        const QString realRoot = realLocation(root);
        if (!realRoot.isEmpty() && isInside(real, realRoot))
            return true;
    }
    return false;
}

} // namespace torbel_paths
