#pragma once
// The environment's verdicts on expressions and variable references, with
// the fault texts in the UI language (English, or Chinese for 2052).
#include <cstdint>
#include <string>
#include <vector>

#include "variables.h"

namespace qovi {
namespace designtime {

struct Verdict {
    bool ok = false;
    std::vector<uint8_t> code; // compiled byte code, when ok and compiled
    std::wstring fault_name; // the name or text at fault
    std::wstring fault_message;
};

// The byte code of common/expression.h; names resolve to the ids of numeric
// variables (any type but 3 text and -1 group). An unknown name is faulted
// as "Unknown object" with that name, a text or group variable as a type
// mismatch, any other fault with the whole text.
Verdict compile_over(const VariableTable &variables, const std::wstring &text, int language);

// CheckExpression's verdict:
//   kind -1: the text names a group object;
//   kind 3: a text variable (type 3 or 0) or a literal in double quotes;
//   other kinds, extra != 0: one numeric variable (kind 1: type 1 or 0);
//   other kinds, extra 0: a numeric expression that compiles.
// An empty or blank text is a fault.
Verdict check_reference(const VariableTable &variables, const std::wstring &text, int kind, int extra, int language);

} // namespace designtime
} // namespace qovi
