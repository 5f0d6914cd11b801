// The recursive helpers of the search, delete and size methods. None follows
// a symbolic link: a link is matched by its name, removed itself and not
// counted, so no walk leaves the folder it started in or loops. The depth is
// bounded as well, so a deep tree cannot exhaust the stack.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "torbel.h"
#include "torbel_paths.h"

namespace {

QFileInfoList entriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot,
                                      QDir::DirsFirst | QDir::Name);
}

bool isFolder(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink();
}

} // namespace

int Torbel::FindFile(const QString &folder, const QString &name)
{
    return FindFileBelow(folder, name, 0);
}

int Torbel::FindFileBelow(const QString &folder, const QString &name, int depth)
{
    if (!QFileInfo(folder).isDir() || depth >= torbel_paths::kMaxDepth)
        return m_bFound;
    for (const QFileInfo &entry : entriesOf(folder)) {
        const bool matched = entry.fileName() == name;
        if (matched)
            m_listFind.append(QFileInfo(entry.absoluteFilePath()));
        const bool below = isFolder(entry) && FindFileBelow(entry.absoluteFilePath(), name, depth + 1) != 0;
        if (matched || below)
            m_bFound = 1;
    }
    return m_bFound;
}

bool Torbel::removeDir(const QString &folder)
{
    return RemoveDirBelow(folder, 0);
}

bool Torbel::RemoveDirBelow(const QString &folder, int depth)
{
    if (!QFileInfo(folder).isDir() || depth >= torbel_paths::kMaxDepth)
        return false;
    for (const QFileInfo &entry : entriesOf(folder)) {
        const bool removed = isFolder(entry) ? RemoveDirBelow(entry.absoluteFilePath(), depth + 1)
                                             : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(folder);
}

int64_t Torbel::GetdirFileSize(const QString &folder)
{
    return DirFileSizeBelow(folder, 0);
}

int64_t Torbel::DirFileSizeBelow(const QString &folder, int depth)
{
    if (depth >= torbel_paths::kMaxDepth)
        return 0;
    const QDir dir(folder);
    int64_t sum = 0;
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files)) {
        if (!file.isSymLink())
            sum += file.size();
    }
    for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!sub.isSymLink())
            sum += DirFileSizeBelow(folder + QDir::separator() + sub.fileName(), depth + 1);
    }
    return sum;
}
