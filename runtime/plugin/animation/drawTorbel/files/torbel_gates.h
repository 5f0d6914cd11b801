#pragma once
// The two moments of a file operation that the tests take hold of: just
// before each system call of torbel_syscalls, and in the walk between
// looking an entry up and acting on it. The plug-in links the open gates of
// torbel_gates.cpp; the tests link gates of their own in its place, which
// change the storage then (swap the stick, mount a folder) or fail the call
// as a file system would.
class QByteArray;

namespace torbel_gates {

// Before the system call `call` from descriptor `fd` (AT_FDCWD for a path)
// with the name or path it takes ("" for none): 0 lets it go ahead, an errno
// makes it fail with that, unmade.
int beforeCall(const char *call, int fd, const char *name);

// Before the walk acts on the entry `name` of the folder `folderFd`.
void beforeAction(int folderFd, const QByteArray &name);

} // namespace torbel_gates
