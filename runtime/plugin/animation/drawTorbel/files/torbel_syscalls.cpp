// Thin wrappers: the gate first, then the call itself.
#include "files/torbel_syscalls.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "files/torbel_gates.h"

namespace torbel_sys {
namespace {

// True when the call may go ahead; otherwise errno holds the gate's answer.
bool proceed(const char *call, int fd, const char *name)
{
    // A nonzero gate answer becomes errno, and each wrapper then returns -1 as a failed call
    // would, so callers read errno the same way in both cases.
    const int error = torbel_gates::beforeCall(call, fd, name);
    if (error == 0)
        return true;
    errno = error;
    return false;
}

// statx seconds are 64-bit and nanoseconds unsigned, and they are narrowed to the timespec fields.
struct timespec timeOf(const struct statx_timestamp &t)
{
    struct timespec out {};
    out.tv_sec = static_cast<time_t>(t.tv_sec);
    out.tv_nsec = static_cast<long>(t.tv_nsec);
    return out;
}

// Clearing first leaves every stat field that statx does not fill at zero. Device numbers are
// rebuilt from their major and minor halves with makedev.
void fromStatx(const struct statx &x, struct stat &info)
{
    info = {};
    info.st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    info.st_ino = x.stx_ino;
    info.st_mode = x.stx_mode;
    info.st_nlink = x.stx_nlink;
    info.st_uid = x.stx_uid;
    info.st_gid = x.stx_gid;
    info.st_rdev = makedev(x.stx_rdev_major, x.stx_rdev_minor);
    info.st_size = x.stx_size;
    info.st_blksize = x.stx_blksize;
    info.st_blocks = x.stx_blocks;
    info.st_atim = timeOf(x.stx_atime);
    info.st_mtim = timeOf(x.stx_mtime);
    info.st_ctim = timeOf(x.stx_ctime);
}

} // namespace

int lookUp(int dirFd, const char *name, Node &node)
{
    if (!proceed("statx", dirFd, name))
        return -1;
    struct statx x;
    // AT_NO_AUTOMOUNT keeps the look-up from triggering an automount. An empty name adds
    // AT_EMPTY_PATH, so dirFd itself is described.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (::statx(dirFd, name, flags, STATX_BASIC_STATS, &x) != 0)
        return -1;
    fromStatx(x, node.info);
    // Where the kernel does not report it, the mask says so and the bit is clear.
    node.mountRoot = (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (x.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return 0;
}

int open(const char *path, int flags)
{
    return proceed("open", AT_FDCWD, path) ? ::open(path, flags) : -1;
}

int openat(int dirFd, const char *name, int flags, mode_t mode)
{
    return proceed("openat", dirFd, name) ? ::openat(dirFd, name, flags, mode) : -1;
}

// The gate receives an empty name because only the descriptor is involved.
int fstat(int fd, struct stat &info)
{
    return proceed("fstat", fd, "") ? ::fstat(fd, &info) : -1;
}

int fstatat(int dirFd, const char *name, struct stat &info, int flags)
{
    return proceed("fstatat", dirFd, name) ? ::fstatat(dirFd, name, &info, flags) : -1;
}

int lstat(const char *path, struct stat &info)
{
    return proceed("lstat", AT_FDCWD, path) ? ::lstat(path, &info) : -1;
}

ssize_t readlink(const char *path, char *buffer, size_t size)
{
    return proceed("readlink", AT_FDCWD, path) ? ::readlink(path, buffer, size) : -1;
}

// F_DUPFD_CLOEXEC returns the lowest free descriptor, marked close-on-exec.
int duplicate(int fd)
{
    return proceed("fcntl", fd, "") ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
}

int mkdirat(int dirFd, const char *name, mode_t mode)
{
    return proceed("mkdirat", dirFd, name) ? ::mkdirat(dirFd, name, mode) : -1;
}

int unlinkat(int dirFd, const char *name, int flags)
{
    return proceed("unlinkat", dirFd, name) ? ::unlinkat(dirFd, name, flags) : -1;
}

int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags)
{
    // The gate is shown only the source folder and name; the destination is not passed to it.
    return proceed("renameat2", fromFd, from) ? ::renameat2(fromFd, from, toFd, to, flags) : -1;
}

int linkat(int fromFd, const char *from, int toFd, const char *to)
{
    // Flags 0 means a source that is a symbolic link is linked as the link itself, not its target.
    return proceed("linkat", fromFd, from) ? ::linkat(fromFd, from, toFd, to, 0) : -1;
}

} // namespace torbel_sys
