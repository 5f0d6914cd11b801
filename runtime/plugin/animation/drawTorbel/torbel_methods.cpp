// The 18 script methods. Path arguments are in script form: "$QOVI_DIR_USER"
// names the user root, anything else is relative to the USB stick. Every path
// is cleaned and must stay inside the root it was resolved against, with its
// real location (links followed) inside one of the roots; otherwise it counts
// as missing. Results: 0 done, -1 failed or missing, -2 bad argument.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

#include "qt_text.h"
#include "script_host.h"
#include "torbel.h"
#include "torbel_methods.h"
#include "torbel_paths.h"

namespace {

// The order is the script's method number: RunMethod casts the caller's number to this enum, so
// reordering changes which method a number runs.
enum Method : unsigned {
    kBackRoot,
    kBackUp,
    kFileDeletion,
    kFileRename,
    kFileCreation,
    kFolderDisplay,
    kFileFilterAdd,
    kFileFilterShow,
    kFileFilterDelete,
    kShowStyleToggle,
    kGetLastModifiedDate,
    kGetFilePermission,
    kGetFileSize,
    kChangeFileIcon,
    kFileSort,
    kFilefind,
    kChangeFileUnit,
    kRefresh,
    kMethodCount,
};
static_assert(kMethodCount == kTorbelMethodCount);

constexpr int kDone = 0;
constexpr int kFailed = -1;
constexpr int kBadArgument = -2;

QString textArgument(IScriptArgs &args, int index)
{
    return fromAsciiText(args.get_string(index).c_str());
}

// Only the leading '*' is checked: "*.txt" passes, "txt" does not.
bool isPattern(const QString &pattern)
{
    return pattern.startsWith(QLatin1Char('*'));
}

// The folder holding `path`: everything before its last '/'.
QString folderOf(const QString &path)
{
    // "/a/b/c.txt" gives "/a/b". With no '/', lastIndexOf gives -1 and QString::left returns the
    // whole string.
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// Creates an empty file; fails when anything, a dangling link too, is there.
bool createEmptyFile(const QString &path)
{
    // O_CREAT with O_EXCL makes creation and the existence check one step. The mode is further
    // reduced by the process umask, and the descriptor is closed at once because only the entry is
    // wanted.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

} // namespace

// The user prefix is replaced by the user root; anything else is joined under the USB root.
// Example: "../x" under root "/mnt/usb" cleans to "/mnt/x", which leaves the root and so resolves
// to an empty string.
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

// The first check is lexical, against the given root; InsideRoots checks where the path really
// leads. An empty result is what every caller treats as missing.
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

// Any path not inside the user root is attributed to the USB root.
QString Torbel::RootOf(const QString &path) const
{
    return torbel_paths::isInside(path, m_strUserRoot) ? m_strUserRoot : m_strUsbRoot;
}

// A null record answers 0 without marking it handled. After that the record is marked handled, so
// an out-of-range method number answers 1 but runs nothing, and null arguments answer 0.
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

// Only the methods that change entries or the listing set m_bReload; kBackUp leaves search mode
// before GoUp. The kMethodCount case only completes the switch.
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
    case kFolderDisplay:
        args.set_int_result(SetFoldersOnly(args.get_int(0)));
        break;
    case kFileFilterAdd:
        args.set_int_result(AddFilter(textArgument(args, 0)));
        break;
    case kFileFilterShow:
        // Filters are joined with no separator, so "*.txt" and "*.png" give "*.txt*.png".
        args.set_string_result(toAsciiText(m_listFilters.join(QString())).toStdString());
        break;
    case kFileFilterDelete:
        args.set_int_result(DeleteFilter(textArgument(args, 0)));
        break;
    case kShowStyleToggle:
        args.set_int_result(SetViewMode(args.get_int(0)));
        break;
    case kGetLastModifiedDate:
        args.set_string_result(toAsciiText(ModifiedDate(ResolveScriptPath(textArgument(args, 0)))).toStdString());
        break;
    case kGetFilePermission:
        args.set_int_result(Permission(ResolveScriptPath(textArgument(args, 0))));
        break;
    case kGetFileSize:
        args.set_int_result(SizeResult(ResolveScriptPath(textArgument(args, 0))));
        break;
    case kChangeFileIcon:
        args.set_int_result(SetFileIcon(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1)));
        break;
    case kFileSort:
        args.set_int_result(SetSort(args.get_int(0), args.get_int(1)));
        break;
    case kFilefind:
        args.set_int_result(Find(ResolveScriptPath(textArgument(args, 0)), textArgument(args, 1)));
        break;
    case kChangeFileUnit:
        args.set_int_result(SetUnit(args.get_int(0)));
        break;
    case kRefresh:
        m_bReload = 1;
        ResetView();
        break;
    case kMethodCount:
        break;
    }
}

// isSymLink is tested before exists, because exists follows the link. That way a dangling link is
// still removed, and a link to a folder is removed without walking the folder. Only a real folder
// goes through the tree walk in removeDir.
int Torbel::DeleteEntry(const QString &path)
{
    if (path.isEmpty() || IsRoot(path))
        return kFailed;
    const QFileInfo info(path);
    // A link is removed itself, never what it points to.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path) ? kDone : kFailed;
    if (!info.exists())
        return kFailed;
    return removeDir(path) ? kDone : kFailed;
}

// The new name is joined to the entry's folder and cleaned, so "../x" may move the entry, but only
// within the root it came from. A dangling link is accepted as a source. A folder may not land on
// a root, and a file or link may not land on anything existing, a link included.
int Torbel::RenameEntry(const QString &path, const QString &newName)
{
    if (path.isEmpty() || IsRoot(path))
        return kFailed;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return kFailed;
    const QString target = ConfinedPath(QDir::cleanPath(folderOf(path) + QLatin1Char('/') + newName), RootOf(path));
    if (target.isEmpty())
        return kFailed;
    if (info.isDir() && !info.isSymLink()) {
        if (IsRoot(target))
            return kFailed;
        return QDir().rename(path, target) ? kDone : kFailed;
    }
    if (QFileInfo(target).exists() || isLink(target))
        return kFailed;
    return QFile::rename(path, target) ? kDone : kFailed;
}

// A name without '.' makes a folder, one with '.' an empty file. A name that cleans back to the
// folder itself, such as "" or ".", is refused.
int Torbel::CreateEntry(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return kFailed;
    // The name is taken inside the folder, also when it is absolute.
    const QString target = ConfinedPath(QDir::cleanPath(folder + QLatin1Char('/') + name), RootOf(folder));
    if (target.isEmpty() || target == folder)
        return kFailed;
    if (!name.contains(QLatin1Char('.')))
        return QDir().mkdir(target) ? kDone : kFailed;
    if (QFileInfo(target).exists() || isLink(target))
        return kFailed;
    return createEmptyFile(target) ? kDone : kFailed;
}

// The reload and reset happen even when the argument is refused. The same holds in AddFilter and
// DeleteFilter.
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
    // A duplicate is matched case-sensitively, so "*.TXT" and "*.txt" can both be added.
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

// A value other than 0 or 1 answers -1 here, not -2, and no reload is requested.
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
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("-1");
    // Zero-padded year/month/day hour:minute, using the file's local modification time.
    return info.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

int Torbel::Permission(const QString &path) const
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kFailed;
    // Owner read adds 1 and owner write adds 2: read-only gives 1, read-write gives 3, neither
    // gives 0.
    return (info.permission(QFile::ReadOwner) ? 1 : 0) + (info.permission(QFile::WriteOwner) ? 2 : 0);
}

int Torbel::SizeResult(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kFailed;
    // A folder's size is the sum from the tree walk in GetdirFileSize. A file's size comes
    // straight from QFileInfo; a 5 GiB file answers INT_MAX.
    const int64_t size = info.isDir() ? GetdirFileSize(path) : info.size();
    // An existing file never answers a negative or "missing" size.
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// The picture is checked before the pattern, so a missing picture with a bad pattern answers -1.
// The key drops the '*': "*.txt" becomes ".txt". A failed image load leaves the icon list
// unchanged.
int Torbel::SetFileIcon(const QString &picture, const QString &pattern)
{
    const QFileInfo info(picture);
    if (picture.isEmpty() || !info.exists() || info.isDir())
        return kFailed;
    if (!isPattern(pattern))
        return kBadArgument;
    const QString key = pattern.mid(1);
    QImage image;
    if (!image.load(picture))
        return kFailed;
    // At most one icon per key: an older icon for the same key is removed before the new one is
    // appended at the end.
    for (int i = 0; i < m_vecIcons.size(); ++i) {
        if (m_vecIcons.at(i).suffix == key) {
            m_vecIcons.remove(i);
            break;
        }
    }
    m_vecIcons.append(MImg_type{image, key});
    return kDone;
}

// The valid part is applied even when the other is refused: SetSort(1, 5) switches to time order,
// keeps the direction and answers -2.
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

// The matches replace the shown list only when FindFile answers non-zero. m_bFound is then reset,
// so the next search starts from 0.
int Torbel::Find(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return kFailed;
    m_listFind.clear();
    if (!FindFile(folder, name))
        return kFailed;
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
    // The label and the unit index are set together, so they always agree.
    m_strUnit = QLatin1String(units[unit]);
    m_nUnit = unit;
    return kDone;
}
