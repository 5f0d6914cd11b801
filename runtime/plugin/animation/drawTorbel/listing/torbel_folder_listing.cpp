// One pass over the folder: readdir, one look-up an entry (a link is looked
// up again, followed, as Qt does), the filters, and a sort on keys kept
// beside the names.
#include "listing/torbel_folder_listing.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "listing/torbel_folder_names.h"
#include "files/torbel_root_identity.h"

namespace torbel_listing {
namespace {

struct Entry {
    QString name;
    qint64 msecs = 0; // modification time, in the milliseconds Qt compares
    qint64 size = 0;
    bool folder = false;
};

class NameFilter {
public:
    explicit NameFilter(const QStringList &patterns)
    {
        for (const QString &pattern : patterns)
            m_patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                 QRegularExpression::CaseInsensitiveOption));
    }
    bool matches(const QString &name) const
    {
        if (m_patterns.isEmpty())
            return true;
        return std::any_of(m_patterns.begin(), m_patterns.end(),
                           [&](const QRegularExpression &re) { return re.match(name).hasMatch(); });
    }

private:
    QVector<QRegularExpression> m_patterns;
};

// What Qt's listing keeps: folders, files and links to anything that exists;
// hidden names, devices, FIFOs, sockets and dangling links are left out.
// `info` is the entry followed when it is a link.
bool kept(const char *name, const struct stat &info, bool isLink, bool targetExists, bool foldersOnly)
{
    if (name[0] == '.' && !torbel_folder::isDotOrDotDot(name))
        return false;
    if (isLink)
        return targetExists && !(foldersOnly && S_ISREG(info.st_mode));
    if (S_ISDIR(info.st_mode))
        return true;
    return S_ISREG(info.st_mode) && !foldersOnly;
}

// Reads the entries that the filters keep; false when the folder cannot be read.
bool readEntries(int folderFd, const Request &request, std::vector<Entry> &entries)
{
    const NameFilter filter(request.nameFilters);
    return torbel_folder::forEachName(folderFd, [&](const char *name) {
        struct stat info;
        if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return true; // gone since it was listed
        const bool isLink = S_ISLNK(info.st_mode);
        const bool targetExists = isLink && ::fstatat(folderFd, name, &info, 0) == 0;
        if (!kept(name, info, isLink, targetExists, request.foldersOnly))
            return true;
        Entry entry;
        entry.name = QFile::decodeName(name);
        if (!filter.matches(entry.name))
            return true;
        entry.folder = S_ISDIR(info.st_mode);
        entry.msecs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        entry.size = info.st_size;
        entries.push_back(std::move(entry));
        return true;
    });
}

// Folders first (whatever the order), then the key, then the name; reversed
// turns the key and the name around. Newest and largest come first unreversed.
void sortEntries(std::vector<Entry> &entries, SortKey key, bool reversed)
{
    std::sort(entries.begin(), entries.end(), [key, reversed](const Entry &a, const Entry &b) {
        if (a.folder != b.folder)
            return a.folder;
        qint64 r = 0;
        if (key == SortKey::time)
            r = b.msecs - a.msecs;
        else if (key == SortKey::size)
            r = b.size - a.size;
        if (r == 0)
            r = a.name.compare(b.name);
        return reversed ? r > 0 : r < 0;
    });
}

} // namespace

QList<QFileInfo> list(const Request &request, const torbel_roots::RootIdentity &roots)
{
    torbel_roots::ConfinedEntry folder;
    if (!roots.open(request.folder, torbel_roots::Last::followed, folder) || !folder.isFolder())
        return {};
    const torbel_fd::UniqueFd fd = folder.openFolder();
    std::vector<Entry> entries;
    if (!fd.valid() || !readEntries(fd.get(), request, entries))
        return {};
    sortEntries(entries, request.key, request.reversed);
    QString prefix = request.folder;
    if (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    prefix += QLatin1Char('/');
    QList<QFileInfo> shown;
    shown.reserve(int(entries.size()));
    for (const Entry &entry : entries)
        shown.append(QFileInfo(prefix + entry.name));
    return shown;
}

} // namespace torbel_listing
