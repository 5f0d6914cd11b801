#pragma once
// The panel's storage for tests and scenarios: the file browser keeps its
// fixed roots "/storage/user_dir" and "/media/usb0", so a process that drives
// it first moves into a mount namespace of its own (a user namespace as well
// when it is not root) whose root is a private tmpfs. Every top-level entry of
// the real root is bound into it except /storage and /media, which exist only
// there, each holding its empty root folder. Nothing outside the process ever
// sees them, and the real /storage and /media are never touched.
#include <string>

#include "qovi_export.h"

namespace qovi {
namespace standin {

inline constexpr char kUserStorageRoot[] = "/storage/user_dir";
inline constexpr char kUsbStorageRoot[] = "/media/usb0";

// Must run while the process has one thread (before any QGuiApplication).
// True when the process now has the private roots; false, and why, when the
// kernel refuses namespaces. The working directory is kept.
QOVI_HOST_API bool enter_private_storage(std::string &error);

} // namespace standin
} // namespace qovi
