#pragma once
// Host run-time class registry. The registry keeps the class object's address
// until it is unregistered; the plug-ins ignore the answers (0 = done).
#include "qovi_export.h"

namespace rtti {
class clazz_c;
}

QOVI_HOST_API int __register_class(rtti::clazz_c *clazz);
QOVI_HOST_API int __unregister_class(rtti::clazz_c *clazz);
