#pragma once
// The one walk of the search, size and delete methods over a folder's tree.
// It works on open folder handles only: each entry is looked at with
// statx without following it, a folder is entered with openat and
// O_NOFOLLOW from the handle of the folder that holds it, and removed with
// unlinkat. No path is opened again by name, so an entry swapped for a link
// while the walk runs is taken as a link. The walk keeps its own stack, one
// handle a level, and stops at kMaxDepth levels. It stays on its root's file
// system: a walk that stops, meets a root, another file system or a mount
// below its root, or cannot read a folder answers failure, never a partial
// figure.
#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "files/torbel_fd.h"
#include "files/torbel_root_identity.h"

namespace torbel_walk {

// Folder levels below the starting folder that a walk enters.
inline constexpr int kMaxDepth = 512;

// The sizes of the files in the tree, not counting hidden files, hidden
// folders, links and anything that is no regular file. Empty on failure.
std::optional<int64_t> treeSize(const torbel_roots::ConfinedEntry &folder, const torbel_roots::RootIdentity &roots);

// Every entry named `name` in the tree, folders first and then by name, a
// folder before what it holds; the results are `folderPath` followed by the
// entry's place below it. Empty on failure; otherwise true when anything matched.
std::optional<bool> findAll(const torbel_roots::ConfinedEntry &folder, const QString &folderPath, const QString &name,
                            const torbel_roots::RootIdentity &roots, QList<QFileInfo> &found);

// Removes the folder `entry` with everything in it, in the search's order.
// When the tree is deeper than the bound or holds a root or a mount, nothing
// is removed; otherwise it stops at the first entry it cannot remove (what
// was removed before stays removed, a write-protected folder's content
// among it). True when the folder is gone.
bool removeTree(const torbel_roots::ConfinedEntry &entry, const torbel_roots::RootIdentity &roots);

} // namespace torbel_walk
