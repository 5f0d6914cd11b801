#pragma once
// The file browser's private storage as its tests and fuzz targets use it:
// the two roots, the folders beside them that must never be reached, and
// emptying them between runs. Only meaningful inside the process's own
// storage (enter_private_storage in panel_storage.h).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace torbel_storage {

inline const QString kUser = QStringLiteral("/storage/user_dir");
inline const QString kUsb = QStringLiteral("/media/usb0");

// Empties a folder without following links.
inline void emptyFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink()) {
            QFile::setPermissions(entry.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            emptyFolder(entry.absoluteFilePath());
            dir.rmdir(entry.fileName());
        } else {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

// The folders beside the roots, whose names a path check could confuse with them.
inline const QStringList &outsideFolders()
{
    static const QStringList folders = {QStringLiteral("/storage/outside"), QStringLiteral("/storage/user_dirx"),
                                        QStringLiteral("/media/usb0x")};
    return folders;
}

// The two roots and the folders beside them.
inline const QStringList &storageFolders()
{
    static const QStringList folders = QStringList{kUser, kUsb} + outsideFolders();
    return folders;
}

inline void resetStorage()
{
    for (const QString &folder : outsideFolders())
        QDir().mkpath(folder);
    for (const QString &folder : storageFolders())
        emptyFolder(folder);
}

} // namespace torbel_storage
