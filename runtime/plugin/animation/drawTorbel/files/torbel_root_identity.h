#pragma once
// The storage roots by identity: the device and inode of each root and of
// every folder above it, taken when an operation starts (a stick can be
// mounted or replaced at any time). A target that is one of them is refused
// whatever its spelling. A path is opened from its root, which must still be
// the one taken, one real folder at a time, never through a link and never
// into another file system or a mount below the root.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <vector>

#include "files/torbel_fd.h"

namespace torbel_roots {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId &other) const { return dev == other.dev && ino == other.ino; }
};

inline FileId idOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino};
}

// An entry reached through real folders only: the open folder that holds it,
// its name there, and what the name is (a link is not followed).
struct ConfinedEntry {
    torbel_fd::UniqueFd folder;
    QByteArray name;
    struct stat info {};
    bool exists = false;
    // The device of the root it was reached from: a walk below it stays there.
    dev_t rootDev = 0;

    bool isFolder() const { return exists && S_ISDIR(info.st_mode); }
    // The entry itself opened as a folder, checked to be the entry looked up;
    // invalid when it is no folder any more.
    torbel_fd::UniqueFd openFolder() const;
};

// True when a node looked up below a root is on the root's file system and
// no mount's top: nothing is entered or acted on through another file system
// or a bind mount.
inline bool staysOnRoot(const struct stat &info, bool mountRoot, dev_t rootDev)
{
    return info.st_dev == rootDev && !mountRoot;
}

enum class Last { followed, asWritten };

class RootIdentity {
public:
    explicit RootIdentity(const QStringList &roots);

    // True for a root or a folder above one.
    bool guards(const struct stat &info) const;
    // Opens the folder holding the cleaned absolute `path`, every link before
    // its last component followed to its real location and the last one
    // followed too or taken as written. False when the real location is in no
    // root, a component turned into a link, a root is not the one taken, the
    // path crosses into another file system or mount, or a followed last
    // component is still a link (its target could not be resolved).
    bool open(const QString &path, Last last, ConfinedEntry &entry) const;

private:
    struct Root {
        QString real;
        FileId id;
        bool present = false;
    };
    const Root *rootHolding(const QString &real) const;
    bool sameRoot(const Root &root, const struct stat &info) const;

    std::vector<Root> m_roots;
    std::vector<FileId> m_guarded; // the roots and every folder above them
};

} // namespace torbel_roots
