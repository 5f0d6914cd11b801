// The 18 script methods. Path arguments are in script form: "$QOVI_DIR_USER"
// names the user root, anything else is relative to the USB stick. Every path
// is cleaned and must stay inside the root it was resolved against, with its
// real location (links followed) inside one of the roots; otherwise it counts
// as missing. The file operations then act on handles opened through real
// folders of the root's own file system only (torbel_root_identity.h), each
// on the entry it confined and never on its path looked up again, and refuse
// the roots and the folders above them however they are named. Results: 0
// done, -1 failed or missing, -2 bad argument.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <climits>
#include <iterator>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qt_text.h"
#include "script_host.h"
#include "object/torbel.h"
#include "methods/torbel_methods.h"
#include "files/torbel_paths.h"
#include "files/torbel_picture.h"
#include "files/torbel_root_identity.h"
#include "files/torbel_syscalls.h"

using torbel_roots::ConfinedEntry;
using torbel_roots::Last;
using torbel_roots::RootIdentity;

namespace {

// A method's number is its place in the shared table: the dispatch below
// is keyed by name, so that the table alone orders it. A name the table
// lacks stops the build.
constexpr unsigned number(const char *name)
{
    for (unsigned n = 0; n < std::size(torbel_method_table::kMethods); ++n)
        if (script_method::sameName(name, torbel_method_table::kMethods[n].name))
            return n;
    throw "not a method of the shared table";
}

enum Method : unsigned {
    kBackRoot = number("BackRoot"),
    kBackUp = number("BackUp"),
    kFileDeletion = number("FileDeletion"),
    kFileRename = number("FileRename"),
    kFileCreation = number("FileCreation"),
    kFolderDisplay = number("FolderDisplay"),
    kFileFilterAdd = number("FileFilterAdd"),
    kFileFilterShow = number("FileFilterShow"),
    kFileFilterDelete = number("FileFilterDelete"),
    kShowStyleToggle = number("ShowStyleToggle"),
    kGetLastModifiedDate = number("GetLastModifiedDate"),
    kGetFilePermission = number("GetFilePermission"),
    kGetFileSize = number("GetFileSize"),
    kChangeFileIcon = number("ChangeFileIcon"),
    kFileSort = number("FileSort"),
    kFilefind = number("Filefind"),
    kChangeFileUnit = number("ChangeFileUnit"),
    kRefresh = number("Refresh"),
    kMethodCount = torbel_method_table::kMethodCount,
};
static_assert(kMethodCount == kTorbelMethodCount);

constexpr int kDone = 0;
constexpr int kFailed = -1;
constexpr int kBadArgument = -2;

QString textArgument(IScriptArgs &args, int index)
{
    return fromAsciiText(args.get_string(index).c_str());
}

bool isPattern(const QString &pattern)
{
    return pattern.startsWith(QLatin1Char('*'));
}

// The folder holding `path`: everything before its last '/'.
QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// Creates an empty file; fails when anything, a dangling link too, is there.
bool createEmptyFile(const ConfinedEntry &entry)
{
    const torbel_fd::UniqueFd fd(torbel_sys::openat(entry.folder.get(), entry.name.constData(),
                                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    return fd.valid();
}

// A file moved by a second name and the first one removed: the link fails
// on any name already there, so nothing is replaced. When the old name stays,
// the new one is taken back while it is still the file's.
bool moveByLink(const ConfinedEntry &from, const ConfinedEntry &to)
{
    if (torbel_sys::linkat(from.folder.get(), from.name.constData(), to.folder.get(), to.name.constData()) != 0)
        return false;
    if (torbel_sys::unlinkat(from.folder.get(), from.name.constData(), 0) == 0)
        return true;
    struct stat now;
    if (torbel_sys::fstatat(to.folder.get(), to.name.constData(), now, AT_SYMLINK_NOFOLLOW) == 0 &&
        torbel_roots::idOf(now) == torbel_roots::idOf(from.info))
        torbel_sys::unlinkat(to.folder.get(), to.name.constData(), 0);
    return false;
}

// Moves an entry without ever replacing what is at the target. A file system
// that refuses the no-replace form moves a file by a link and no folder.
bool renameNoReplace(const ConfinedEntry &from, const ConfinedEntry &to)
{
    if (torbel_sys::renameat2(from.folder.get(), from.name.constData(), to.folder.get(), to.name.constData(),
                              RENAME_NOREPLACE) == 0)
        return true;
    return (errno == EINVAL || errno == ENOSYS) && !from.isFolder() && moveByLink(from, to);
}

// An existing entry, opened through real folders; its last link followed.
bool openExisting(const RootIdentity &roots, const QString &path, ConfinedEntry &entry)
{
    return !path.isEmpty() && roots.open(path, Last::followed, entry) && entry.exists;
}

} // namespace

QString Torbel::ResolveScriptPath(const QString &argument) const
{
    QString root;
    QString path;
    if (argument.startsWith(m_strUserPrefix)) {
        root = m_strUserRoot;
        path = root + argument.mid(m_strUserPrefix.size());
    } else {
        root = m_strUsbRoot;
        path = root + QLatin1Char('/') + argument;
    }
    return ConfinedPath(QDir::cleanPath(path), root);
}

QString Torbel::ConfinedPath(const QString &path, const QString &root) const
{
    if (!torbel_paths::isInside(path, root) || !InsideRoots(path))
        return QString();
    return path;
}

bool Torbel::IsRoot(const QString &path) const
{
    return path == m_strUserRoot || path == m_strUsbRoot;
}

RootIdentity Torbel::TakeRoots() const
{
    return RootIdentity({m_strUserRoot, m_strUsbRoot});
}

QString Torbel::RootOf(const QString &path) const
{
    return torbel_paths::isInside(path, m_strUserRoot) ? m_strUserRoot : m_strUsbRoot;
}

int Torbel::SvrRunFunc(void *record)
{
    auto *call = static_cast<ScriptCallRecord *>(record);
    if (!call)
        return 0;
    call->handled = 1;
    if (static_cast<unsigned>(call->method) >= kMethodCount)
        return 1;
    if (!call->args)
        return 0;
    RunMethod(call->method, *call->args);
    return 1;
}

void Torbel::RunMethod(int method, IScriptArgs &args)
{
    switch (static_cast<Method>(method)) {
    case kBackRoot:
        ShowRootLevel();
        m_bReload = 1;
        ResetView();
        break;
    case kBackUp:
        m_bReload = 1;
        m_bSearchMode = 0;
        ResetView();
        GoUp();
        break;
    case kFileDeletion:
        m_bReload = 1;
        args.set_int_result(DeleteEntry(ResolveScriptPath(textArgument(args, 0))));
        break;
    case kFileRename:
        m_bReload = 1;
        args.set_int_result(RenameEntry(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1)));
        break;
    case kFileCreation:
        m_bReload = 1;
        args.set_int_result(CreateEntry(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1)));
        break;
    case kFolderDisplay: args.set_int_result(SetFoldersOnly(args.get_int(0))); break;
    case kFileFilterAdd: args.set_int_result(AddFilter(textArgument(args, 0))); break;
    case kFileFilterShow: args.set_string_result(toAsciiText(m_listFilters.join(QString())).toStdString()); break;
    case kFileFilterDelete: args.set_int_result(DeleteFilter(textArgument(args, 0))); break;
    case kShowStyleToggle: args.set_int_result(SetViewMode(args.get_int(0))); break;
    case kGetLastModifiedDate:
        args.set_string_result(toAsciiText(ModifiedDate(ResolveScriptPath(textArgument(args, 0)))).toStdString());
        break;
    case kGetFilePermission: args.set_int_result(Permission(ResolveScriptPath(textArgument(args, 0)))); break;
    case kGetFileSize: args.set_int_result(SizeResult(ResolveScriptPath(textArgument(args, 0)))); break;
    case kChangeFileIcon:
        args.set_int_result(SetFileIcon(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1)));
        break;
    case kFileSort: args.set_int_result(SetSort(args.get_int(0), args.get_int(1))); break;
    case kFilefind: args.set_int_result(Find(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1))); break;
    case kChangeFileUnit: args.set_int_result(SetUnit(args.get_int(0))); break;
    case kRefresh:
        m_bReload = 1;
        ResetView();
        break;
    case kMethodCount: break;
    }
}

int Torbel::DeleteEntry(const QString &path)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    if (path.isEmpty() || IsRoot(path) || !roots.open(path, Last::asWritten, entry) || !entry.exists)
        return kFailed;
    // A link is removed itself, never what it points to.
    if (!entry.isFolder())
        return torbel_sys::unlinkat(entry.folder.get(), entry.name.constData(), 0) == 0 ? kDone : kFailed;
    if (roots.guards(entry.info))
        return kFailed;
    return removeDir(entry, roots) ? kDone : kFailed;
}

int Torbel::RenameEntry(const QString &path, const QString &newName)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry from;
    if (path.isEmpty() || IsRoot(path) || !roots.open(path, Last::asWritten, from) || !from.exists ||
        roots.guards(from.info))
        return kFailed;
    const QString target = ConfinedPath(QDir::cleanPath(folderOf(path) + QLatin1Char('/') + newName), RootOf(path));
    ConfinedEntry to;
    // Neither kind of entry replaces one that is there, a dangling link included.
    if (target.isEmpty() || IsRoot(target) || !roots.open(target, Last::asWritten, to) || to.exists)
        return kFailed;
    return renameNoReplace(from, to) ? kDone : kFailed;
}

int Torbel::CreateEntry(const QString &folder, const QString &name)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry holder;
    if (!openExisting(roots, folder, holder) || !holder.isFolder())
        return kFailed;
    // The name is taken inside the folder, also when it is absolute.
    const QString target = ConfinedPath(QDir::cleanPath(folder + QLatin1Char('/') + name), RootOf(folder));
    ConfinedEntry entry;
    if (target.isEmpty() || target == folder || !roots.open(target, Last::asWritten, entry) || entry.exists)
        return kFailed;
    if (!name.contains(QLatin1Char('.')))
        return torbel_sys::mkdirat(entry.folder.get(), entry.name.constData(), 0777) == 0 ? kDone : kFailed;
    return createEmptyFile(entry) ? kDone : kFailed;
}

int Torbel::SetFoldersOnly(int value)
{
    m_bReload = 1;
    ResetView();
    if (value != 0 && value != 1)
        return kBadArgument;
    m_bFoldersOnly = value;
    return kDone;
}

int Torbel::AddFilter(const QString &pattern)
{
    m_bReload = 1;
    ResetView();
    if (!isPattern(pattern))
        return kBadArgument;
    if (m_listFilters.contains(pattern, Qt::CaseSensitive))
        return kFailed;
    m_listFilters.append(pattern);
    return kDone;
}

int Torbel::DeleteFilter(const QString &pattern)
{
    m_bReload = 1;
    ResetView();
    if (!isPattern(pattern))
        return kBadArgument;
    const int at = m_listFilters.indexOf(pattern);
    if (at < 0)
        return kFailed;
    m_listFilters.removeAt(at);
    return kDone;
}

int Torbel::SetViewMode(int value)
{
    ResetView();
    if (value != 0 && value != 1)
        return kFailed;
    m_nViewMode = value;
    return kDone;
}

QString Torbel::ModifiedDate(const QString &path) const
{
    ConfinedEntry entry;
    if (!openExisting(TakeRoots(), path, entry))
        return QStringLiteral("-1");
    const qint64 ms = qint64(entry.info.st_mtim.tv_sec) * 1000 + entry.info.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

int Torbel::Permission(const QString &path) const
{
    ConfinedEntry entry;
    if (!openExisting(TakeRoots(), path, entry))
        return kFailed;
    return ((entry.info.st_mode & S_IRUSR) ? 1 : 0) + ((entry.info.st_mode & S_IWUSR) ? 2 : 0);
}

int Torbel::SizeResult(const QString &path)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    if (!openExisting(roots, path, entry))
        return kFailed;
    const int64_t size = entry.isFolder() ? GetdirFileSize(entry, roots) : int64_t(entry.info.st_size);
    if (size < 0)
        return kFailed;
    // An existing file never answers a negative or "missing" size.
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

int Torbel::SetFileIcon(const QString &picture, const QString &pattern)
{
    ConfinedEntry entry;
    if (!openExisting(TakeRoots(), picture, entry) || entry.isFolder())
        return kFailed;
    if (!isPattern(pattern))
        return kBadArgument;
    const QString key = pattern.mid(1);
    const QImage image = torbel_picture::atMost(torbel_picture::load(entry.folder.get(), entry.name), CustomIconSide());
    if (image.isNull())
        return kFailed;
    for (int i = 0; i < m_vecIcons.size(); ++i) {
        if (m_vecIcons.at(i).suffix == key) {
            m_vecIcons.remove(i);
            break;
        }
    }
    m_vecIcons.append(MImg_type{image, key});
    return kDone;
}

int Torbel::SetSort(int key, int order)
{
    m_bSelected = 0;
    const bool keyValid = key >= 0 && key <= 2;
    const bool orderValid = order == 0 || order == 1;
    if (keyValid) {
        m_bSortName = key == 0;
        m_bSortTime = key == 1;
        m_bSortSize = key == 2;
    }
    if (orderValid)
        m_bDescending = order;
    m_bReload = 1;
    return keyValid && orderValid ? kDone : kBadArgument;
}

int Torbel::Find(const QString &folder, const QString &name)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    if (!openExisting(roots, folder, entry) || !entry.isFolder())
        return kFailed;
    m_listFind.clear();
    if (FindFile(entry, folder, name, roots) != 1) {
        // A search stopped by a bound shows nothing of what it had found.
        m_listFind.clear();
        return kFailed;
    }
    ResetView();
    m_listShow = m_listFind;
    m_bDotsRemoved = 0;
    m_bSearchMode = 1;
    m_bAtRoot = 0;
    m_bFound = 0;
    return kDone;
}

int Torbel::SetUnit(int unit)
{
    static const char *const units[] = {"B", "KB", "MB"};
    if (unit < 0 || unit > 2)
        return kBadArgument;
    m_strUnit = QLatin1String(units[unit]);
    m_nUnit = unit;
    return kDone;
}
