// The run-time class registry: keeps the class objects the plug-ins register.
#include "class_registry.h"

#include <algorithm>

#include "rtti.h"
#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// Codes handed back to plug-ins: zero on success, negative for a null class, a second registration
// of one class, or removal of a class never added.
enum RegistryResult : int { registry_ok = 0, registry_null = -1, registry_twice = -2, registry_unknown = -3 };

// A function-local static, so the list is built on first use and exists before any registration
// call, whatever the order of static initialisation.
std::vector<rtti::clazz_c *> &classes()
{
    static std::vector<rtti::clazz_c *> c;
    return c;
}

bool registered(const rtti::clazz_c *clazz)
{
    return std::find(classes().begin(), classes().end(), clazz) != classes().end();
}

// Duplicates are refused, so each class object is in the list at most once and remove has only one
// entry to erase.
int add(rtti::clazz_c *clazz)
{
    if (!clazz)
        return registry_null;
    if (registered(clazz))
        return registry_twice;
    classes().push_back(clazz);
    return registry_ok;
}

int remove(rtti::clazz_c *clazz)
{
    if (!clazz)
        return registry_null;
    if (!registered(clazz))
        return registry_unknown;
    classes().erase(std::find(classes().begin(), classes().end(), clazz));
    return registry_ok;
}

} // namespace

namespace detail {
void reset_registry()
{
    classes().clear();
}
} // namespace detail

const std::vector<rtti::clazz_c *> &registered_classes()
{
    return classes();
}

// A linear search by name; the first registered class whose name matches wins, and nullptr comes
// back when none does.
rtti::clazz_c *find_class(const std::string &name)
{
    for (rtti::clazz_c *clazz : classes())
        if (clazz->get_name() == name)
            return clazz;
    return nullptr;
}

} // namespace standin
} // namespace qovi

using namespace qovi::standin;

// Every attempt is recorded with its result code, refused ones included.
int __register_class(rtti::clazz_c *clazz)
{
    const int result = add(clazz);
    detail::record(RegistryEvent{RegistryAction::registered, clazz, result});
    return result;
}

int __unregister_class(rtti::clazz_c *clazz)
{
    const int result = remove(clazz);
    detail::record(RegistryEvent{RegistryAction::unregistered, clazz, result});
    return result;
}
