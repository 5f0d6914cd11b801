/*
 * Turns infix text into stack byte code, verifies byte code, and evaluates it against a variable
 * source. Compiler reads one token ahead through advance and descends by precedence (||, &&,
 * equality, relational, additive, term, unary, primary), appending instructions to a buffer whose
 * header it patches at the end. check_code walks the bytes once, tracking stack depth along both
 * paths of each forward jump, and every compiled buffer passes through it before being returned.
 * run_expression repeats that check and then executes with no bounds tests of its own, relying on
 * what the check proved.
 */
#include "common/expression.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "common/le_bytes.h"

namespace qovi {
namespace common {
namespace {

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
    // A jump pops the left value; when that value decides the result (false for &&, true for ||)
    // it pushes the result as 0 or 1 and goes to the absolute offset in its operand, otherwise it
    // falls through to the right operand.
    kAndJump = 0x40,
    kOrJump = 0x41,
};

constexpr uint8_t kMagic[3] = {'Q', 'X', 'B'};
// Byte 3 holds the version and bytes 4..7 the little-endian count of instruction bytes that
// follow, so a valid buffer is always 8 bytes plus that count; jump targets are offsets from the
// start of the buffer, header included.
constexpr size_t kHeaderSize = 8; // magic, version, uint32 instruction byte count

// ---------------------------------------------------------------- checking

bool fail_check(std::string *error, const std::string &message, size_t at)
{
    // A null error pointer is accepted, so callers that need only the verdict pass nullptr.
    if (error)
        *error = "byte code: " + message + " at offset " + std::to_string(at);
    return false;
}

// Stack effect of an instruction: values it needs and net change.
bool instruction_shape(uint8_t op, size_t &operand_bytes, int &needs, int &delta)
{
    // needs is how many values must already be on the stack and delta the net change on the
    // fall-through path; kAdd, for example, needs 2 and leaves one fewer.
    switch (op) {
    case kPushNumber: operand_bytes = 8; needs = 0; delta = 1; return true;
    case kPushVar: operand_bytes = 4; needs = 0; delta = 1; return true;
    case kNeg: case kNot: case kBool: operand_bytes = 0; needs = 1; delta = 0; return true;
    case kAdd: case kSub: case kMul: case kDiv: case kMod:
    case kLt: case kLe: case kGt: case kGe: case kEq: case kNe:
        operand_bytes = 0; needs = 2; delta = -1; return true;
    case kAndJump: case kOrJump: operand_bytes = 4; needs = 1; delta = -1; return true;
    default: return false;
    }
}

// One forward pass settles the whole program: jumps only go forward, so the depth recorded for a
// target is final by the time pos reaches it, and code that passes has no loops and always ends
// when run.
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
    // Refuses both trailing bytes and a truncated body before any instruction is read.
    if (load_le32(code + 4) != length - kHeaderSize)
        return fail_check(error, "length " + std::to_string(length) + " does not match the header's instruction count " +
                                     std::to_string(load_le32(code + 4)),
                          4);

    std::map<size_t, int> targets; // pending jump target -> stack depth on arrival
    int depth = 0, max_depth = 0;
    size_t pos = kHeaderSize;
    while (pos < length) {
        // Merge the depth of jumps arriving here; a target skipped over is not an instruction start.
        while (!targets.empty() && targets.begin()->first <= pos) {
            // The map is sorted, so begin is the lowest pending target; one below pos was skipped
            // over, meaning it pointed into the operand bytes of an earlier instruction.
            const auto first = targets.begin();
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
        if (!bytes_left(length, pos, operand_bytes))
            return fail_check(error, "truncated instruction", at);
        if (depth < needs)
            return fail_check(error, "stack underflow", at);
        // The compiler's tokens already refuse out-of-range numbers; this applies to code handed
        // straight to check_expression_code or run_expression.
        if (op == kPushNumber && !std::isfinite(load_le_double(code + pos)))
            return fail_check(error, "number is not finite", at);
        if (op == kPushVar && load_le_i32(code + pos) < 0)
            return fail_check(error, "negative variable id", at);
        if (op == kAndJump || op == kOrJump) {
            const size_t target = load_le32(code + pos);
            // The target must lie past this jump's own operand and no further than the end, so
            // there are no backward jumps; a target equal to length means the end and is settled
            // after the loop.
            if (target < pos + operand_bytes || target > length)
                return fail_check(error, "jump target out of range", at);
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
        // Checked after every instruction, so a push that would reach kMaxStackDepth + 1 values is
        // refused and the fixed array in run_expression is never overrun.
        if (max_depth > kMaxStackDepth)
            return fail_check(error, "stack deeper than " + std::to_string(kMaxStackDepth), at);
    }
    // Leftover targets are at or beyond the last instruction start; only the end itself is valid,
    // and the depth arriving there must match the fall-through depth.
    for (const auto &target : targets) {
        if (target.first != length)
            return fail_check(error, "jump into the middle of an instruction", target.first);
        if (target.second != depth)
            return fail_check(error, "stack depth differs between paths", length);
    }
    // A complete expression leaves exactly one value, which run_expression returns as stack[0].
    if (depth != 1)
        return fail_check(error, "ends with " + std::to_string(depth) + " values on the stack instead of 1", length);
    if (max_depth_out)
        *max_depth_out = max_depth;
    return true;
}

// ---------------------------------------------------------------- compiling

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
// '.' and bytes from 0x80 start names, so "a.b" or a UTF-8 name is one token; digits may follow
// the first character.
bool is_name_start(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c >= 0x80; }
bool is_name_char(unsigned char c) { return is_name_start(c) || is_digit(c); }
bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

enum class Tok { end, number, name, op, lparen, rparen };

struct Token {
    Tok kind = Tok::end;
    // Byte offset of the token in the text, reported as the error position.
    size_t pos = 0;
    std::string text; // name or operator spelling
    double number = 0;
};

// Keeps references to the text and the resolver it was given, so it must not outlive them;
// compile_expression creates and runs it within one expression.
class Compiler {
public:
    Compiler(const std::string &text, const std::function<int(const std::string &)> &resolve)
        : m_text(text), m_resolve(resolve)
    {
    }

    CompileResult run()
    {
        // The header is written first with a zero count, so instruction offsets, which jumps store
        // as targets, already include the 8 header bytes.
        m_code.assign(kMagic, kMagic + 3);
        m_code.push_back(kExpressionCodeVersion);
        append_le32(m_code, 0); // instruction count, set below
        size_t first = 0;
        while (first < m_text.size() && is_space(static_cast<unsigned char>(m_text[first])))
            ++first;
        // Text holding only blanks fails here at position 0 instead of reaching parse_primary's
        // end-of-expression message.
        if (first == m_text.size())
            return failed("empty expression", 0);
        if (!advance() || !parse_or())
            return m_result;
        if (m_tok.kind == Tok::rparen)
            return failed("')' without a matching '('", m_tok.pos);
        if (m_tok.kind != Tok::end)
            return failed("expected an operator, found '" + m_tok.text + "'", m_tok.pos);
        const uint32_t count = static_cast<uint32_t>(m_code.size() - kHeaderSize);
        store_le32(m_code.data() + 4, count);
        std::string check_error;
        // The parser bounds nesting but not stack depth, which also grows through precedence: "a
        // == b < c + d * e" holds five values before the first operator runs. check_code's bound
        // refuses such code, reported under one generic message at offset 0.
        if (!check_code(m_code.data(), m_code.size(), &check_error, nullptr))
            return failed("expression too complex", 0);
        m_result.ok = true;
        m_result.code.swap(m_code);
        return m_result;
    }

private:
    CompileResult failed(const std::string &message, size_t pos)
    {
        // Only the first failure is recorded, so message and position point to where parsing first
        // stopped, and any partial code is dropped.
        if (m_result.error.empty()) { // keep the first fault
            m_result.ok = false;
            m_result.error = message;
            m_result.error_pos = static_cast<int>(pos);
            m_result.code.clear();
        }
        return m_result;
    }
    bool fail(const std::string &message, size_t pos)
    {
        failed(message, pos);
        return false;
    }

    // Reads the next token into m_tok.
    bool advance()
    {
        size_t p = m_pos;
        const size_t n = m_text.size();
        while (p < n && is_space(at(p)))
            ++p;
        m_tok = Token();
        m_tok.pos = p;
        if (p == n) {
            m_tok.kind = Tok::end;
            m_tok.text = "end";
            m_pos = p;
            return true;
        }
        const unsigned char c = at(p);
        // Digits, then a fraction only when '.' is followed by a digit; ".5" is accepted, while
        // "1.", "1e5" or "2x" end in a name character and are refused as malformed, so there is no
        // exponent form.
        if (is_digit(c) || (c == '.' && p + 1 < n && is_digit(at(p + 1)))) {
            size_t q = p;
            while (q < n && is_digit(at(q)))
                ++q;
            if (q + 1 < n && at(q) == '.' && is_digit(at(q + 1))) {
                ++q;
                while (q < n && is_digit(at(q)))
                    ++q;
            }
            if (q < n && is_name_char(at(q)))
                return fail("malformed number", p);
            double value = 0;
            const char *begin = m_text.data() + p, *end = m_text.data() + q;
            const auto parsed = std::from_chars(begin, end, value);
            // A digit string too large for a double, such as 400 nines, makes from_chars report
            // out of range, so the token is refused rather than becoming infinity.
            if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value))
                return fail("number out of range", p);
            m_tok.kind = Tok::number;
            m_tok.number = value;
            m_tok.text = m_text.substr(p, q - p);
            m_pos = q;
            return true;
        }
        if (is_name_start(c)) {
            size_t q = p;
            while (q < n && is_name_char(at(q)))
                ++q;
            m_tok.kind = Tok::name;
            m_tok.text = m_text.substr(p, q - p);
            m_pos = q;
            return true;
        }
        // Past the end next is '\0', which matches none of the second characters tested below.
        const char next = p + 1 < n ? m_text[p + 1] : '\0';
        const auto two = [&](const char *spelling) {
            m_tok.kind = Tok::op;
            m_tok.text = spelling;
            m_pos = p + 2;
            return true;
        };
        const auto one = [&](Tok kind) {
            m_tok.kind = kind;
            m_tok.text = std::string(1, static_cast<char>(c));
            m_pos = p + 1;
            return true;
        };
        switch (c) {
        case '(': return one(Tok::lparen);
        case ')': return one(Tok::rparen);
        case '+': case '-': case '*': case '/': case '%': return one(Tok::op);
        case '<': return next == '=' ? two("<=") : one(Tok::op);
        case '>': return next == '=' ? two(">=") : one(Tok::op);
        // A lone '!' is the unary not; "!=" is taken first when '=' follows, so "a!=b" compares.
        case '!': return next == '=' ? two("!=") : one(Tok::op);
        case '=':
            if (next == '=')
                return two("==");
            return fail("unexpected '=' (use '==' to compare)", p);
        case '&':
            if (next == '&')
                return two("&&");
            return fail("unexpected '&' (use '&&')", p);
        case '|':
            if (next == '|')
                return two("||");
            return fail("unexpected '|' (use '||')", p);
        default:
            if (c < 0x20 || c == 0x7F)
                return fail("unexpected control character " + std::to_string(c), p);
            return fail(std::string("unexpected character '") + static_cast<char>(c) + "'", p);
        }
    }

    bool is_op(const char *spelling) const { return m_tok.kind == Tok::op && m_tok.text == spelling; }

    void emit(uint8_t op) { m_code.push_back(op); }

    // Logical operators with short-circuit jumps.
    bool parse_logical(int level)
    {
        const char *spelling = level == 0 ? "||" : "&&";
        const uint8_t jump = level == 0 ? kOrJump : kAndJump;
        // Level 0 is || over level 1, which is && over parse_binary, so && binds tighter: in "a ||
        // b && c" the || jump skips the whole "b && c".
        if (!(level == 0 ? parse_logical(1) : parse_binary(0)))
            return false;
        while (is_op(spelling)) {
            if (!advance())
                return false;
            emit(jump);
            const size_t patch = m_code.size();
            append_le32(m_code, 0);
            if (!(level == 0 ? parse_logical(1) : parse_binary(0)))
                return false;
            // Both paths leave 0 or 1: for "a || b" with a = 0 and b = 7 the jump falls through, 7
            // is pushed and kBool turns it into 1.
            emit(kBool);
            // Patched once the right operand is emitted: the offset just past kBool, where the
            // jump path and the fall-through path meet at the same depth.
            const uint32_t target = static_cast<uint32_t>(m_code.size());
            store_le32(m_code.data() + patch, target);
        }
        return true;
    }
    bool parse_or() { return parse_logical(0); }

    // Binary levels 0 equality, 1 relational, 2 additive, 3 term.
    bool parse_binary(int level)
    {
        if (level == 4)
            return parse_unary();
        // Left associative, since the loop folds each operator as it is read: "8 - 3 - 2" emits
        // push 8, push 3, sub, push 2, sub and gives 3.
        if (!parse_binary(level + 1))
            return false;
        for (;;) {
            uint8_t op = 0;
            if (m_tok.kind != Tok::op)
                return true;
            const std::string &s = m_tok.text;
            switch (level) {
            case 0: op = s == "==" ? kEq : s == "!=" ? kNe : 0; break;
            case 1: op = s == "<" ? kLt : s == "<=" ? kLe : s == ">" ? kGt : s == ">=" ? kGe : 0; break;
            case 2: op = s == "+" ? kAdd : s == "-" ? kSub : 0; break;
            default: op = s == "*" ? kMul : s == "/" ? kDiv : s == "%" ? kMod : 0; break;
            }
            // An operator of another level ends this level and is left for the caller; '!' belongs
            // to no binary level, so after an operand it reaches run as an unexpected operator.
            if (op == 0)
                return true;
            if (!advance() || !parse_binary(level + 1))
                return false;
            emit(op);
        }
    }

    bool parse_unary()
    {
        if (m_tok.kind == Tok::op && (m_tok.text == "-" || m_tok.text == "+" || m_tok.text == "!")) {
            const char sign = m_tok.text[0];
            // Each prefix sign counts against the same nesting limit as parentheses, so a long run
            // of signs fails like deep parentheses.
            if (++m_nesting > kMaxNestingDepth)
                return fail("expression nested too deeply", m_tok.pos);
            if (!advance() || !parse_unary())
                return false;
            --m_nesting;
            // Unary '+' emits nothing; '-' and '!' apply after their operand is on the stack.
            if (sign == '-')
                emit(kNeg);
            else if (sign == '!')
                emit(kNot);
            return true;
        }
        return parse_primary();
    }

    bool parse_primary()
    {
        switch (m_tok.kind) {
        case Tok::number:
            emit(kPushNumber);
            append_le_double(m_code, m_tok.number);
            return advance();
        case Tok::name: {
            // Each distinct name calls the resolver once; a negative id, or no resolver at all,
            // makes the name unknown, and the cached -1 refuses every later use the same way.
            auto found = m_ids.find(m_tok.text);
            if (found == m_ids.end()) {
                const int id = m_resolve ? m_resolve(m_tok.text) : -1;
                found = m_ids.emplace(m_tok.text, id).first;
            }
            if (found->second < 0)
                return fail("unknown variable '" + m_tok.text + "'", m_tok.pos);
            emit(kPushVar);
            append_le_i32(m_code, found->second);
            return advance();
        }
        case Tok::lparen: {
            const size_t open = m_tok.pos;
            if (++m_nesting > kMaxNestingDepth)
                return fail("expression nested too deeply", open);
            if (!advance() || !parse_or())
                return false;
            if (m_tok.kind != Tok::rparen) {
                if (m_tok.kind == Tok::end)
                    return fail("missing ')' for the '(' at offset " + std::to_string(open), m_tok.pos);
                return fail("expected ')', found '" + m_tok.text + "'", m_tok.pos);
            }
            --m_nesting;
            return advance();
        }
        case Tok::end:
            return fail("unexpected end of expression", m_tok.pos);
        default:
            return fail("expected a number, a variable or '(', found '" + m_tok.text + "'", m_tok.pos);
        }
    }

    unsigned char at(size_t i) const { return static_cast<unsigned char>(m_text[i]); }

    const std::string &m_text;
    const std::function<int(const std::string &)> &m_resolve;
    std::vector<uint8_t> m_code;
    std::map<std::string, int> m_ids;
    CompileResult m_result;
    Token m_tok;
    size_t m_pos = 0;
    int m_nesting = 0;
};

RunResult run_failed(const std::string &message)
{
    RunResult r;
    r.error = message;
    return r;
}

} // namespace

CompileResult compile_expression(const std::string &text,
                                 const std::function<int(const std::string &name)> &resolve_variable)
{
    return Compiler(text, resolve_variable).run();
}

bool check_expression_code(const uint8_t *code, size_t length, std::string *error)
{
    return check_code(code, length, error, nullptr);
}

RunResult run_expression(const uint8_t *code, size_t length, const VariableSource &vars)
{
    std::string error;
    // The check runs on every call, so run_expression accepts any buffer and refuses bad code with
    // the checker's message.
    if (!check_code(code, length, &error, nullptr))
        return run_failed(error);

    // check_code has proved every path stays within this array and that each instruction has its
    // operands, so the loop indexes without tests.
    double stack[kMaxStackDepth];
    int sp = 0; // values on the stack; the checks guarantee 0 <= sp <= kMaxStackDepth
    size_t pos = kHeaderSize;
    while (pos < length) {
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
            // A variable the source cannot supply ends the run with an error instead of a value.
            if (!vars.value_of(id, value))
                return run_failed("variable " + std::to_string(id) + " has no value");
            stack[sp++] = value;
            break;
        }
        case kNeg: stack[sp - 1] = -stack[sp - 1]; break;
        // kNot and kBool compare with 0, so NaN counts as true: kNot gives 0 and kBool gives 1.
        case kNot: stack[sp - 1] = stack[sp - 1] == 0 ? 1.0 : 0.0; break;
        case kBool: stack[sp - 1] = stack[sp - 1] != 0 ? 1.0 : 0.0; break;
        case kAndJump:
        case kOrJump: {
            const double x = stack[--sp];
            const size_t target = load_le32(code + pos);
            pos += 4;
            const bool truth = x != 0;
            // Jump taken: && with a false left value or || with a true one pushes that truth as 0
            // or 1 and skips the right operand; otherwise nothing is pushed and the right operand
            // follows.
            if (op == kAndJump ? !truth : truth) {
                stack[sp++] = truth ? 1.0 : 0.0;
                pos = target;
            }
            break;
        }
        default: {
            // b is popped and a stays in place to be overwritten by the result; comparisons store
            // 1.0 or 0.0.
            const double b = stack[--sp];
            const double a = stack[sp - 1];
            double r = 0;
            switch (op) {
            case kAdd: r = a + b; break;
            case kSub: r = a - b; break;
            case kMul: r = a * b; break;
            case kDiv:
                // Division and remainder by zero stop the run rather than producing infinity or
                // NaN.
                if (b == 0)
                    return run_failed("division by zero at offset " + std::to_string(at));
                r = a / b;
                break;
            case kMod:
                if (b == 0)
                    return run_failed("remainder by zero at offset " + std::to_string(at));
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
