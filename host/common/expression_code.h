#pragma once
// The byte code of the expressions, as the checker, the compiler and the
// interpreter share it (expression_check.cpp, expression_compile.cpp,
// expression_run.cpp): the instructions, the header and the checks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qovi {
namespace common {
namespace expression_code {

enum Op : uint8_t {
    kPushNumber = 0x01,
    kPushVar = 0x02,
    kNeg = 0x10,
    kNot = 0x11,
    kBool = 0x12,
    kAdd = 0x20,
    kSub = 0x21,
    kMul = 0x22,
    kDiv = 0x23,
    kMod = 0x24,
    kLt = 0x30,
    kLe = 0x31,
    kGt = 0x32,
    kGe = 0x33,
    kEq = 0x34,
    kNe = 0x35,
    kAndJump = 0x40,
    kOrJump = 0x41,
};

constexpr uint8_t kMagic[3] = {'Q', 'X', 'B'};
constexpr size_t kHeaderSize = 8; // magic, version, uint32 instruction byte count

// Whether [code, code + length) is well-formed byte code that the
// interpreter runs within its stack: a message and its offset in `error`
// when not. `max_depth_out`, when given, receives the deepest stack.
bool check_code(const uint8_t *code, size_t length, std::string *error, int *max_depth_out);

} // namespace expression_code
} // namespace common
} // namespace qovi
