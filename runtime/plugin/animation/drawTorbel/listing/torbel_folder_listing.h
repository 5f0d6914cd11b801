#pragma once
// The entries of the folder the browser shows, read once through an open
// handle of the folder: the same entries and order as Qt's folder listing
// with the browser's flags (QDir::AllEntries or QDir::Dirs, case-insensitive
// name filters, folders first, then name, time or size), with each entry's
// sort key read once instead of once per comparison.
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

namespace torbel_roots {
class RootIdentity;
}

namespace torbel_listing {

enum class SortKey { name, time, size };

struct Request {
    QString folder;
    QStringList nameFilters;
    bool foldersOnly = false;
    SortKey key = SortKey::name;
    // Name: Z to A; time and size: oldest or smallest first.
    bool reversed = false;
};

// Empty when the folder cannot be opened through the roots or read.
QList<QFileInfo> list(const Request &request, const torbel_roots::RootIdentity &roots);

} // namespace torbel_listing
