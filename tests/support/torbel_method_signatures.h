#pragma once
// The file browser's script methods of the shared table (common/torbel_method_table.h).
#include "common/torbel_method_table.h"
#include "script_method_signatures.h"

namespace torbel_methods {

using script_method::kDouble;
using script_method::kInt;
using script_method::kNumArray;
using script_method::kString;
using script_method::kVarRef;
using script_method::kVoid;
using script_method::MethodSignature;

inline const std::vector<MethodSignature> &Signatures()
{
    static const std::vector<MethodSignature> table = script_method::signatures(torbel_method_table::kMethods);
    return table;
}

} // namespace torbel_methods
