#pragma once
// The system calls of the file operations, each through the gate of
// files/torbel_gates.h first: open in the plug-in, where the calls are the
// plain ones.
#include <sys/stat.h>
#include <sys/types.h>

namespace torbel_sys {

// What a look-up without following a link tells of an entry: its figures,
// and whether it is the top of a mount (another file system or a bind mount
// of a folder from elsewhere). Kernels that cannot tell leave the last false;
// the device still tells another file system.
struct Node {
    struct stat info {};
    bool mountRoot = false;
};

// The entry `name` of the folder `dirFd`, never followed; "" is `dirFd` itself.
int lookUp(int dirFd, const char *name, Node &node);

int open(const char *path, int flags);
int openat(int dirFd, const char *name, int flags, mode_t mode = 0);
int fstat(int fd, struct stat &info);
int fstatat(int dirFd, const char *name, struct stat &info, int flags);
int lstat(const char *path, struct stat &info);
ssize_t readlink(const char *path, char *buffer, size_t size);
int duplicate(int fd);
int mkdirat(int dirFd, const char *name, mode_t mode);
int unlinkat(int dirFd, const char *name, int flags);
int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags);
int linkat(int fromFd, const char *from, int toFd, const char *to);

} // namespace torbel_sys
