#pragma once
// A component's shared method table as vectors, the form the tests and the
// method-table tool walk.
#include <vector>

#include "common/script_method_row.h"

namespace script_method {

struct MethodSignature {
    const char *name;
    int returns;
    std::vector<int> params;
};

template <std::size_t N>
std::vector<MethodSignature> signatures(const Row (&table)[N])
{
    std::vector<MethodSignature> out;
    for (const Row &row : table)
        out.push_back({row.name, row.returns, {row.params, row.params + row.paramCount}});
    return out;
}

} // namespace script_method
