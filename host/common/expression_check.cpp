// The expression byte-code checker: every instruction known, every operand
// and jump inside the code, the stack within its bound.
#include "common/expression.h"
#include "common/expression_code.h"

#include <cmath>
#include <map>

#include "common/le_bytes.h"

namespace qovi {
namespace common {
namespace expression_code {
namespace {

// Builds the message with the offset appended, only when the caller asked for one, and returns
// false so every check can end with return fail_check(...).
bool fail_check(std::string *error, const std::string &message, size_t at)
{
    if (error)
        *error = "byte code: " + message + " at offset " + std::to_string(at);
    return false;
}

// Stack effect of an instruction: values it needs and net change.
bool instruction_shape(uint8_t op, size_t &operand_bytes, int &needs, int &delta)
{
    // operand_bytes is how many bytes follow the opcode, needs is the least stack depth the
    // instruction requires, and delta is the depth change on the fall-through path; example: ADD
    // needs 2 and leaves one, so delta is -1.
    switch (op) {
    case kPushNumber:
        operand_bytes = 8;
        needs = 0;
        delta = 1;
        return true;
    case kPushVar:
        operand_bytes = 4;
        needs = 0;
        delta = 1;
        return true;
    case kNeg:
    case kNot:
    case kBool:
        operand_bytes = 0;
        needs = 1;
        delta = 0;
        return true;
    case kAdd:
    case kSub:
    case kMul:
    case kDiv:
    case kMod:
    case kLt:
    case kLe:
    case kGt:
    case kGe:
    case kEq:
    case kNe:
        operand_bytes = 0;
        needs = 2;
        delta = -1;
        return true;
    // On fall-through a jump has popped x, hence -1; on the taken path it pushes 0 or 1 back,
    // which check_code records separately as the depth before the jump.
    case kAndJump:
    case kOrJump:
        operand_bytes = 4;
        needs = 1;
        delta = -1;
        return true;
    default: return false;
    }
}

} // namespace

// Jumps only go forward, so one scan in offset order meets every path: each jump registers its
// target with the depth it brings, and that depth is compared when the scan reaches the target.
bool check_code(const uint8_t *code, size_t length, std::string *error, int *max_depth_out)
{
    if (!code || length < kHeaderSize) {
        if (error)
            *error = "byte code: shorter than its header";
        return false;
    }
    for (size_t i = 0; i < 3; ++i)
        if (code[i] != kMagic[i])
            return fail_check(error, "bad magic", i);
    if (code[3] != kExpressionCodeVersion)
        return fail_check(error, "unknown version " + std::to_string(code[3]), 3);
    // length >= kHeaderSize is known here, so the subtraction cannot wrap; example: "2 * x + 1"
    // has 25 bytes of instructions, so the header says 0x19 and the code must be 33 bytes.
    if (load_le32(code + 4) != length - kHeaderSize)
        return fail_check(error,
                          "length " + std::to_string(length) + " does not match the header's instruction count " +
                              std::to_string(load_le32(code + 4)),
                          4);

    // Ordered by offset, so begin() is always the nearest pending target.
    std::map<size_t, int> targets; // pending jump target -> stack depth on arrival
    int depth = 0, max_depth = 0;
    size_t pos = kHeaderSize;
    while (pos < length) {
        // Merge the depth of jumps arriving here; a target skipped over is not an instruction start.
        while (!targets.empty() && targets.begin()->first <= pos) {
            const auto first = targets.begin();
            // This loop runs at every instruction start, so a target below pos was passed over
            // inside some instruction.
            if (first->first < pos)
                return fail_check(error, "jump into the middle of an instruction", first->first);
            // Every instruction is also reached from the one before it (there is
            // no unconditional jump), so both paths must agree.
            if (first->second != depth)
                return fail_check(error, "stack depth differs between paths", pos);
            targets.erase(first);
        }
        const size_t at = pos;
        const uint8_t op = code[pos++];
        size_t operand_bytes = 0;
        int needs = 0, delta = 0;
        if (!instruction_shape(op, operand_bytes, needs, delta))
            return fail_check(error, "unknown instruction " + std::to_string(op), at);
        // The operand must fit inside the code before any of the loads below reads it.
        if (!bytes_left(length, pos, operand_bytes))
            return fail_check(error, "truncated instruction", at);
        if (depth < needs)
            return fail_check(error, "stack underflow", at);
        if (op == kPushNumber && !std::isfinite(load_le_double(code + pos)))
            return fail_check(error, "number is not finite", at);
        if (op == kPushVar && load_le_i32(code + pos) < 0)
            return fail_check(error, "negative variable id", at);
        if (op == kAndJump || op == kOrJump) {
            const size_t target = load_le32(code + pos);
            // Only forward, past this jump's own operand, and at most to the end; example: in "a
            // && b" the AND_JUMP at offset 13 targets 24, which is the code length.
            if (target < pos + operand_bytes || target > length)
                return fail_check(error, "jump target out of range", at);
            // Example: in "a && b" the depth is 1 at the jump, and the fall-through path PUSH_VAR,
            // BOOL also reaches 24 with depth 1.
            const int arrival = depth; // pops x, pushes 0 or 1
            const auto found = targets.find(target);
            if (found == targets.end())
                targets.emplace(target, arrival);
            else if (found->second != arrival)
                return fail_check(error, "stack depth differs between paths", at);
        }
        pos += operand_bytes;
        depth += delta;
        if (depth > max_depth)
            max_depth = depth;
        // Checked after the change, so the limit counts the value an instruction has just pushed.
        if (max_depth > kMaxStackDepth)
            return fail_check(error, "stack deeper than " + std::to_string(kMaxStackDepth), at);
    }
    // Every remaining target is at or past length; only length itself is a valid boundary, and the
    // final depth must agree with each jump's.
    for (const auto &target : targets) {
        if (target.first != length)
            return fail_check(error, "jump into the middle of an instruction", target.first);
        if (target.second != depth)
            return fail_check(error, "stack depth differs between paths", length);
    }
    if (depth != 1)
        return fail_check(error, "ends with " + std::to_string(depth) + " values on the stack instead of 1", length);
    if (max_depth_out)
        *max_depth_out = max_depth;
    return true;
}

} // namespace expression_code

// The public check drops the deepest-stack figure.
bool check_expression_code(const uint8_t *code, size_t length, std::string *error)
{
    return expression_code::check_code(code, length, error, nullptr);
}

} // namespace common
} // namespace qovi
