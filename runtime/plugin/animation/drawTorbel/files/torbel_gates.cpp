// The open gates: every call goes ahead, the walk acts at once. This file
// holds nothing else, so that a test program's own gates take its place in
// the link.
#include "files/torbel_gates.h"

namespace torbel_gates {

int beforeCall(const char *, int, const char *)
{
    return 0;
}

void beforeAction(int, const QByteArray &) {}

} // namespace torbel_gates
