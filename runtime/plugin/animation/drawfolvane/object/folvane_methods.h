#pragma once
// The free curve's script methods, by number: 0 to 13 load data and set or
// read ranges, 14 to 45 build the overlay and change the layout.
#include "common/folvane_method_table.h"
#include "script_host.h"

namespace XYPictureDomain {

class Folvane;

struct MethodCall {
    Folvane &object;
    IScriptArgs &args;
    ScriptCallRecord &record;
};

using ScriptMethod = int (*)(MethodCall &);

inline constexpr int kDataMethodCount = folvane_method_table::kDataMethodCount;
inline constexpr int kMethodCount = folvane_method_table::kMethodCount;

// A dispatch table's row: the name pins the method to its number in the
// shared table, checked at build time.
struct NamedMethod {
    const char *name;
    ScriptMethod method;
};

// The method of a number in 0 to 13, and of one in 14 to 45.
ScriptMethod dataMethod(int number);
ScriptMethod overlayMethod(int number);

} // namespace XYPictureDomain
