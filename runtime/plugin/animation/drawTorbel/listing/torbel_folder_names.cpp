/*
 * Reads every name of an open folder through a duplicate of its handle, so closing the stream
 * leaves the caller's handle open.
 */
#include "listing/torbel_folder_names.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>

namespace torbel_folder {

bool forEachName(int folderFd, const std::function<bool(const char *name)> &take)
{
    // The duplicate shares its read position with the caller's handle, so the rewind below is
    // needed to start at the first name.
    DIR *dir = ::fdopendir(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return false;
    ::rewinddir(dir);
    bool ok = true;
    for (;;) {
        // readdir answers null both at the end and on error; only errno tells the two apart.
        errno = 0;
        const dirent *item = ::readdir(dir);
        if (!item) {
            ok = errno == 0;
            break;
        }
        if (!take(item->d_name)) {
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

} // namespace torbel_folder
