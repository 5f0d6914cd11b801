#pragma once
// The tests' hooks on the file operations, behind the gates of
// files/torbel_gates.h: a test changes the storage (swaps the stick, mounts a
// folder) just before a given call or walk step, or makes a call fail as a
// file system would. Empty hooks leave the operations as the plug-in does them.
#include <QByteArray>
#include <functional>

namespace torbel_sys {

// Called with the call's name, the descriptor it works from (AT_FDCWD for a
// path) and the name or path it takes ("" for none); answering an errno
// makes the call fail with it, unmade.
using Hook = std::function<int(const char *call, int fd, const char *name)>;
void setHook(Hook hook);

} // namespace torbel_sys

namespace torbel_walk {

// Called between looking an entry up and acting on it.
using ActionHook = std::function<void(int folderFd, const QByteArray &name)>;
void setActionHook(ActionHook hook);

} // namespace torbel_walk
