// The test program's gates, in place of the open ones of the plug-in: each
// asks its hook, when one is set.
#include "files/torbel_test_gates.h"

#include <utility>

#include "files/torbel_gates.h"

namespace {

torbel_sys::Hook &callHook()
{
    static torbel_sys::Hook hook;
    return hook;
}

torbel_walk::ActionHook &actionHook()
{
    static torbel_walk::ActionHook hook;
    return hook;
}

} // namespace

void torbel_sys::setHook(Hook hook)
{
    callHook() = std::move(hook);
}

void torbel_walk::setActionHook(ActionHook hook)
{
    actionHook() = std::move(hook);
}

int torbel_gates::beforeCall(const char *call, int fd, const char *name)
{
    return callHook() ? callHook()(call, fd, name) : 0;
}

void torbel_gates::beforeAction(int folderFd, const QByteArray &name)
{
    if (actionHook())
        actionHook()(folderFd, name);
}
