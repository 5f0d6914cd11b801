#pragma once
// Where a path really is. Paths reach the file browser from scripts, from the
// stream and from the USB stick; a path is used only when its real location,
// with every symbolic link followed, stays inside one of the storage roots.
#include <QString>
#include <QStringList>

namespace torbel_paths {

// True when `path` is `root` or lies below it, compared component by component
// (so "/a/bc" is not inside "/a/b"). Both are cleaned absolute paths.
bool isInside(const QString &path, const QString &root);

// The real location of the absolute path: each component in turn, symbolic
// links followed (at most 40), a missing tail kept as written. Empty when the
// path is not absolute or the links loop.
QString realLocation(const QString &path);

// True when the real location of `path` lies inside the real location of one
// of `roots`.
bool realInside(const QString &path, const QStringList &roots);

} // namespace torbel_paths
