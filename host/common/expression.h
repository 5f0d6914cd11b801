#pragma once
// The expression language and its byte code. The design-time environment
// compiles an expression (IQoviSet::CompileExpression) and stores the bytes in
// the component stream; the runtime host runs them (script_SvrRunProg).
//
// Language
// --------
//   expression := or
//   or         := and { "||" and }
//   and        := equality { "&&" equality }
//   equality   := relational { ("==" | "!=") relational }
//   relational := additive { ("<" | "<=" | ">" | ">=") additive }
//   additive   := term { ("+" | "-") term }
//   term       := unary { ("*" | "/" | "%") unary }
//   unary      := ("-" | "+" | "!") unary | primary
//   primary    := number | variable | "(" expression ")"
// Binary operators group left to right; the precedence is C's.
//   number:   digits, optionally "." and digits ("12", "0.5"), or "." and
//             digits (".5"); no sign (that is unary minus), no exponent. A
//             number directly followed by a letter, digit, "_" or "." is an error.
//   variable: a letter, "_" or "." (not followed by a digit), then letters,
//             digits, "_" and "."; every byte >= 0x80 counts as a letter, so
//             UTF-8 names such as 温度.设定 work. The compiler asks
//             `resolve_variable` for the id of each distinct name once.
//   spaces, tabs, CR and LF between tokens are ignored.
// Values are doubles. Comparisons, "!", "&&" and "||" give 1 or 0 (true is
// any value != 0, NaN included); "==" and "!=" compare exactly. "&&" and "||"
// evaluate their right side only when needed (so "x != 0 && 10 / x > 1" is
// safe with x = 0). "%" is the C fmod remainder. Division or remainder by
// zero makes the run fail; every other operation follows IEEE 754 (an
// overflow gives an infinity, not a failure).
//
// Byte code (version 1)
// ---------------------
//   bytes 0..2   magic "QXB" (51 58 42)
//   byte  3      version, 01
//   bytes 4..7   uint32 LE n: the byte count of the instructions; the code is
//                exactly 8 + n bytes long (so a cut or padded code is refused)
//   then n bytes of instructions, one after another:
//     01 + 8 bytes   PUSH_NUMBER  double, IEEE 754 binary64 little-endian, finite
//     02 + 4 bytes   PUSH_VAR     int32 LE variable id, >= 0
//     10             NEG          x -> -x
//     11             NOT          x -> (x == 0 ? 1 : 0)
//     12             BOOL         x -> (x != 0 ? 1 : 0)
//     20 21 22 23 24 ADD SUB MUL DIV MOD    a b -> a op b   (b is the top)
//     30 31 32 33 34 35  LT LE GT GE EQ NE  a b -> (a op b ? 1 : 0)
//     40 + 4 bytes   AND_JUMP     uint32 LE target: pops x; when x == 0
//                                 pushes 0 and goes on at byte offset target
//                                 (counted from byte 0 of the code), else
//                                 goes on with the next instruction
//     41 + 4 bytes   OR_JUMP      the same for x != 0, pushing 1
// "a && b" compiles to  a, AND_JUMP L, b, BOOL, L:  and "a || b" likewise
// with OR_JUMP. A run ends at the end of the code with exactly one value on
// the stack: the result.
// Example: "2 * x + 1" with x -> id 7 is
//   51 58 42 01  19 00 00 00
//   01 00 00 00 00 00 00 00 40  02 07 00 00 00  22  01 00 00 00 00 00 00 F0 3F  20
// and "a && b" with a -> 0, b -> 1 is
//   51 58 42 01  10 00 00 00  02 00 00 00 00  40 18 00 00 00  02 01 00 00 00  12
//
// run_expression checks the whole code before it runs any of it: the header
// and the length, that every instruction is known and complete, that literals
// are finite and ids not negative, that jumps go forward to an instruction
// start or to the end, that the stack never underflows, never holds more than
// kMaxStackDepth values, has the same depth on every path into a jump target,
// and holds exactly one value at the end. Code that fails a check is
// refused as a whole; hostile bytes never make it read out of bounds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qovi {
namespace common {

constexpr uint8_t kExpressionCodeVersion = 1;
constexpr int kMaxStackDepth = 256; // values on the run stack
constexpr int kMaxNestingDepth = 64; // parentheses and unary operators, at compile time

struct CompileResult {
    bool ok = false;
    std::vector<uint8_t> code;
    std::string error; // English message when !ok
    int error_pos = -1; // byte offset into the text where the fault is (0 for an empty text)
};

// Compiles `text`. `resolve_variable` gives a variable's id (>= 0) or a
// negative value for an unknown name, which makes the compilation fail. An
// empty or blank text fails.
CompileResult compile_expression(const std::string &text,
                                 const std::function<int(const std::string &name)> &resolve_variable);

class VariableSource {
public:
    virtual ~VariableSource() = default;
    // The current value of variable `id`; false when it has none.
    virtual bool value_of(int id, double &out) const = 0;
};

struct RunResult {
    bool ok = false;
    double value = 0; // 0 when !ok
    std::string error;
};

// Checks and runs byte code. Fails for malformed code, a variable without a
// value, and division or remainder by zero.
RunResult run_expression(const uint8_t *code, size_t length, const VariableSource &vars);

inline RunResult run_expression(const std::vector<uint8_t> &code, const VariableSource &vars)
{
    return run_expression(code.data(), code.size(), vars);
}

// Only the checks of run_expression: true when the code is well-formed.
bool check_expression_code(const uint8_t *code, size_t length, std::string *error = nullptr);

} // namespace common
} // namespace qovi
