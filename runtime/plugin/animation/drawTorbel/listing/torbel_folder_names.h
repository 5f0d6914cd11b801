#pragma once
// The names in an open folder, read from a copy of its handle so that the
// handle itself stays the caller's.
#include <functional>

namespace torbel_folder {

inline bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls `take` with every name, "." and ".." included; false when the folder
// cannot be read to its end or `take` answers false.
bool forEachName(int folderFd, const std::function<bool(const char *name)> &take);

} // namespace torbel_folder
