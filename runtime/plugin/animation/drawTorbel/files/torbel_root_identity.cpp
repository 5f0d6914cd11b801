// Roots by device and inode, and paths opened one real folder at a time.
#include "files/torbel_root_identity.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>

#include "files/torbel_paths.h"
#include "files/torbel_syscalls.h"

namespace torbel_roots {
namespace {

// O_NOFOLLOW together with O_DIRECTORY makes an open fail on a link or on anything that is not a
// folder, so a folder swapped for a link is never entered.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Keeps "/" from doubling its slash: ("/", "a") gives "/a", while ("/m", "a") gives "/m/a".
QString joined(const QString &folder, const QString &name)
{
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

// The real location of `path`, its last component followed or kept as written.
QString realPath(const QString &path, Last last)
{
    if (last == Last::followed)
        return torbel_paths::realLocation(path);
    // Taken as written, only the holding folder is resolved. "/m/x/ln" becomes
    // realLocation("/m/x") + "/ln", with the link itself kept. A relative path, an empty tail, "."
    // and ".." name no entry of that folder and give an empty result.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (slash < 0 || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // A path such as "/a" has its slash at 0, so its folder is "/".
    const QString folder = torbel_paths::realLocation(slash == 0 ? QStringLiteral("/") : path.left(slash));
    return folder.isEmpty() ? QString() : joined(folder, name);
}

} // namespace

// The folder is looked up again after opening and compared by device and inode with `info`, so a
// folder replaced since the look-up gives an invalid handle.
torbel_fd::UniqueFd ConfinedEntry::openFolder() const
{
    torbel_fd::UniqueFd opened(torbel_sys::openat(folder.get(), name.constData(), kFolderFlags));
    struct stat now;
    if (!opened.valid() || torbel_sys::fstat(opened.get(), now) != 0 || !(idOf(now) == idOf(info)))
        return torbel_fd::UniqueFd();
    return opened;
}

// A root whose real location is missing or is no folder is left out of m_roots and adds nothing to
// m_guarded.
RootIdentity::RootIdentity(const QStringList &roots)
{
    for (const QString &root : roots) {
        Root taken;
        taken.real = torbel_paths::realLocation(root);
        struct stat info;
        taken.present = !taken.real.isEmpty() &&
                        torbel_sys::lstat(QFile::encodeName(taken.real).constData(), info) == 0 &&
                        S_ISDIR(info.st_mode);
        if (!taken.present)
            continue;
        taken.id = idOf(info);
        m_roots.push_back(taken);
        // The root and each folder above it, up to "/".
        for (QString above = taken.real;;) {
            if (torbel_sys::lstat(QFile::encodeName(above).constData(), info) == 0)
                m_guarded.push_back(idOf(info));
            if (above == QLatin1String("/"))
                break;
            const int slash = above.lastIndexOf(QLatin1Char('/'));
            above = slash <= 0 ? QStringLiteral("/") : above.left(slash);
        }
    }
}

// Only folders can match, so a file that shares an identity number with nothing guarded is never
// refused here.
bool RootIdentity::guards(const struct stat &info) const
{
    return S_ISDIR(info.st_mode) && std::find(m_guarded.begin(), m_guarded.end(), idOf(info)) != m_guarded.end();
}

const RootIdentity::Root *RootIdentity::rootHolding(const QString &real) const
{
    // Roots are tried in the order given, so with nested roots the first one listed that holds the
    // path wins.
    for (const Root &root : m_roots) {
        if (torbel_paths::isInside(real, root.real))
            return &root;
    }
    return nullptr;
}

bool RootIdentity::sameRoot(const Root &root, const struct stat &info) const
{
    return S_ISDIR(info.st_mode) && idOf(info) == root.id;
}

bool RootIdentity::open(const QString &path, Last last, ConfinedEntry &entry) const
{
    const QString real = realPath(path, last);
    const Root *root = real.isEmpty() ? nullptr : rootHolding(real);
    if (!root)
        return false;
    entry.rootDev = root->id.dev;
    struct stat info;
    // The root itself is opened from its parent, so entry.folder and entry.name address the root
    // entry. It succeeds only when the entry found is still the root taken in the constructor.
    if (real == root->real) {
        // The root itself, looked up in the folder above it.
        const int slash = real.lastIndexOf(QLatin1Char('/'));
        const QString above = slash <= 0 ? QStringLiteral("/") : real.left(slash);
        entry.folder = torbel_fd::UniqueFd(torbel_sys::open(QFile::encodeName(above).constData(), kFolderFlags));
        entry.name = QFile::encodeName(real.mid(slash + 1));
        entry.exists = entry.folder.valid() && torbel_sys::fstatat(entry.folder.get(), entry.name.constData(),
                                                                   entry.info, AT_SYMLINK_NOFOLLOW) == 0;
        return entry.exists && sameRoot(*root, entry.info);
    }
    // The root by its real path, then one real folder at a time below it,
    // each on the root's file system.
    torbel_fd::UniqueFd folder(torbel_sys::open(QFile::encodeName(root->real).constData(), kFolderFlags));
    // The root is opened by its real path, and sameRoot checks that it is still the folder taken
    // when this object was built.
    if (!folder.valid() || torbel_sys::fstat(folder.get(), info) != 0 || !sameRoot(*root, info))
        return false;
    // With root "/m/usb" and real "/m/usb/a/b", this gives ["a","b"]. Every part but the last is
    // entered, and the last is only looked up.
    const QStringList parts = real.mid(root->real.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    torbel_sys::Node node;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        torbel_fd::UniqueFd next(
            torbel_sys::openat(folder.get(), QFile::encodeName(parts.at(i)).constData(), kFolderFlags));
        // Each folder entered is checked through its own handle: it must be on the root's device
        // and not the top of a mount.
        if (!next.valid() || torbel_sys::lookUp(next.get(), "", node) != 0 ||
            !staysOnRoot(node.info, node.mountRoot, entry.rootDev))
            return false;
        folder = std::move(next);
    }
    entry.name = QFile::encodeName(parts.last());
    // A missing last entry still returns true, with `exists` false and the holding folder kept, so
    // a caller can create it there.
    entry.exists = torbel_sys::lookUp(folder.get(), entry.name.constData(), node) == 0;
    entry.folder = std::move(folder);
    if (!entry.exists)
        return true;
    entry.info = node.info;
    // A link left where its target was resolved is never taken for the target.
    return staysOnRoot(node.info, node.mountRoot, entry.rootDev) &&
           !(last == Last::followed && S_ISLNK(entry.info.st_mode));
}

} // namespace torbel_roots
