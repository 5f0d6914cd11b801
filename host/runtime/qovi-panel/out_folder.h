#pragma once
// Writing a file inside the output folder, and nowhere else. Scenario files
// and draw steps name paths relative to the folder. A symbolic link already
// in the folder, for a file or for a folder on the way, is not followed; a
// target that is not a regular file (a FIFO, a device, a folder) is refused
// without blocking on it.
#include <QByteArray>
#include <QString>
#include <string>

namespace qovi_panel {

// The path cleaned, or InputError when it is empty, absolute or leaves the
// folder ("..").
QString path_inside(const QString &path);

// Makes `folder` and the missing folders above it. Answers "" on success,
// else which folder could not be made and the system's reason.
std::string make_folder(const QString &folder);

// Writes `bytes` to `relative` (already checked by path_inside) inside
// `folder`, making the missing folders on the way. Answers "" on success,
// else why it could not.
std::string write_inside(const QString &folder, const QString &relative, const QByteArray &bytes);

} // namespace qovi_panel
