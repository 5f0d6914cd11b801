// The expression interpreter: byte code the checker passed, run on a stack
// of doubles.
#include "common/expression.h"
#include "common/expression_code.h"

#include <cmath>

#include "common/le_bytes.h"

namespace qovi {
namespace common {
namespace {

using namespace expression_code;

RunResult run_failed(const std::string &message)
{
    RunResult r;
    r.error = message;
    return r;
}

} // namespace

RunResult run_expression(const uint8_t *code, size_t length, const VariableSource &vars)
{
    // The loop below never tests operand bounds, stack depth or jump targets itself; it runs only
    // code that check_code accepted.
    std::string error;
    if (!check_code(code, length, &error, nullptr))
        return run_failed(error);

    // A fixed array with no heap; sp counts values, so the top is stack[sp - 1].
    double stack[kMaxStackDepth];
    int sp = 0; // values on the stack; the checks guarantee 0 <= sp <= kMaxStackDepth
    // pos counts from the start of code with the header included, so a jump target loaded below is
    // used as an absolute offset.
    size_t pos = kHeaderSize;
    while (pos < length) {
        // The opcode's own offset, kept for error messages after pos has moved past the operand.
        const size_t at = pos;
        const uint8_t op = code[pos++];
        switch (op) {
        case kPushNumber:
            stack[sp++] = load_le_double(code + pos);
            pos += 8;
            break;
        case kPushVar: {
            const int32_t id = load_le_i32(code + pos);
            pos += 4;
            double value = 0;
            // A variable without a value ends the run with an error; it is not read as 0.
            if (!vars.value_of(id, value))
                return run_failed("variable " + std::to_string(id) + " has no value");
            stack[sp++] = value;
            break;
        }
        case kNeg: stack[sp - 1] = -stack[sp - 1]; break;
        case kNot: stack[sp - 1] = stack[sp - 1] == 0 ? 1.0 : 0.0; break;
        case kBool: stack[sp - 1] = stack[sp - 1] != 0 ? 1.0 : 0.0; break;
        // Pops the left operand. kAndJump on 0, or kOrJump on a nonzero value, pushes that truth
        // as 0 or 1 and jumps. Otherwise nothing is pushed and the right operand's code runs next.
        // Example: kOrJump on 2 pushes 1.0 and jumps.
        case kAndJump:
        case kOrJump: {
            const double x = stack[--sp];
            const size_t target = load_le32(code + pos);
            pos += 4;
            const bool truth = x != 0;
            if (op == kAndJump ? !truth : truth) {
                stack[sp++] = truth ? 1.0 : 0.0;
                pos = target;
            }
            break;
        }
        default: {
            // Pops b and overwrites a in place: the stack [7, 2] with kSub becomes [5].
            const double b = stack[--sp];
            const double a = stack[sp - 1];
            double r = 0;
            switch (op) {
            case kAdd: r = a + b; break;
            case kSub: r = a - b; break;
            case kMul: r = a * b; break;
            // A zero divisor ends the run with the opcode's offset and yields no infinity or NaN.
            case kDiv:
                if (b == 0)
                    return run_failed("division by zero at offset " + std::to_string(at));
                r = a / b;
                break;
            case kMod:
                if (b == 0)
                    return run_failed("remainder by zero at offset " + std::to_string(at));
                // std::fmod keeps the sign of a: fmod(-7, 2) is -1.
                r = std::fmod(a, b);
                break;
            case kLt: r = a < b; break;
            case kLe: r = a <= b; break;
            case kGt: r = a > b; break;
            case kGe: r = a >= b; break;
            case kEq: r = a == b; break;
            case kNe: r = a != b; break;
            default: return run_failed("byte code: unknown instruction"); // unreachable after the checks
            }
            stack[sp - 1] = r;
            break;
        }
        }
    }
    RunResult result;
    result.ok = true;
    result.value = stack[0];
    return result;
}

} // namespace common
} // namespace qovi
