// Private storage roots: unshare, a tmpfs as the new root with binds of the
// real root's entries, pivot_root into it, then drop the old root.
#include "panel_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <stdlib.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace qovi {
namespace standin {
namespace {

bool fail(std::string &error, const std::string &what)
{
    error = what + ": " + std::strerror(errno);
    return false;
}

bool writeFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// As root a mount namespace is enough; otherwise the process becomes root of
// a user namespace of its own first.
bool unshareNamespaces(std::string &error)
{
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNS) == 0 || fail(error, "unshare(CLONE_NEWNS)");
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return fail(error, "unshare(CLONE_NEWUSER | CLONE_NEWNS)");
    if (!writeFile("/proc/self/setgroups", "deny") ||
        !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
        return fail(error, "user namespace maps");
    return true;
}

// The entries of the real root, bound (or, for links, copied) into `root`.
// They are read by names relative to "/": an emulator that serves a sysroot
// for absolute paths (qemu-user -L) would otherwise list the sysroot's root,
// and the private root would lack the machine's folders, the sysroot's own.
bool bindTopLevel(const std::string &root, std::string &error)
{
    if (::chdir("/") != 0)
        return fail(error, "chdir /");
    DIR *dir = ::opendir(".");
    if (!dir)
        return fail(error, "opendir /");
    std::vector<std::string> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "storage" && name != "media")
            names.push_back(name);
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        errno = readError;
        return fail(error, "readdir /");
    }
    for (const std::string &name : names) {
        const std::string source = "/" + name, target = root + "/" + name;
        struct stat info;
        if (::lstat(name.c_str(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode)) {
            char link[PATH_MAX];
            const ssize_t n = ::readlink(name.c_str(), link, sizeof link - 1);
            if (n < 0)
                return fail(error, "readlink " + source);
            link[n] = '\0';
            if (::symlink(link, target.c_str()) != 0)
                return fail(error, "symlink " + target);
            continue;
        }
        const bool folder = S_ISDIR(info.st_mode);
        const int made =
            folder ? ::mkdir(target.c_str(), 0755) : ::close(::open(target.c_str(), O_CREAT | O_WRONLY, 0644));
        if (made != 0)
            return fail(error, "create " + target);
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return fail(error, "bind " + source);
    }
    return true;
}

bool makeRoots(const std::string &root, std::string &error)
{
    for (const char *folder : {"/storage", kUserStorageRoot, "/media", kUsbStorageRoot, "/.old_root"}) {
        if (::mkdir((root + folder).c_str(), 0755) != 0)
            return fail(error, std::string("mkdir ") + folder);
    }
    return true;
}

} // namespace

bool enter_private_storage(std::string &error)
{
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return fail(error, "getcwd");
    if (!unshareNamespaces(error))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return fail(error, "make / private");
    char mountPoint[] = "/tmp/qovi-storage.XXXXXX";
    if (!::mkdtemp(mountPoint))
        return fail(error, "mkdtemp");
    const std::string root = mountPoint;
    if (::mount("qovi-storage", mountPoint, "tmpfs", 0, "mode=0755") != 0)
        return fail(error, "mount tmpfs");
    if (!bindTopLevel(root, error) || !makeRoots(root, error))
        return false;
    if (::chdir(mountPoint) != 0 || ::syscall(SYS_pivot_root, ".", ".old_root") != 0 || ::chroot(".") != 0)
        return fail(error, "pivot_root");
    if (::umount2("/.old_root", MNT_DETACH) != 0 || ::rmdir("/.old_root") != 0)
        return fail(error, "drop the old root");
    // The mount point itself, seen again through the bound /tmp: unmount the
    // copy there and remove the folder, so the run leaves nothing behind.
    ::umount2(mountPoint, MNT_DETACH);
    ::rmdir(mountPoint);
    if (::chdir(cwd) != 0)
        return fail(error, std::string("chdir ") + cwd);
    return true;
}

} // namespace standin
} // namespace qovi
