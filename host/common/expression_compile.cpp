// The expression compiler: the text parsed by precedence into byte code.
#include "common/expression.h"
#include "common/expression_code.h"

#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "common/le_bytes.h"

namespace qovi {
namespace common {
namespace {

using namespace expression_code;

bool is_digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
// Every byte >= 0x80 starts or continues a name, so each byte of a UTF-8 sequence stays inside the
// name; a '.' followed by a digit never gets here because advance tests for a number first.
bool is_name_start(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c >= 0x80;
}
bool is_name_char(unsigned char c)
{
    return is_name_start(c) || is_digit(c);
}
bool is_space(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

enum class Tok { end, number, name, op, lparen, rparen };

// pos is the byte offset of the token's start, the value error_pos receives; the end token's text
// is "end" so messages can quote it.
struct Token {
    Tok kind = Tok::end;
    size_t pos = 0;
    std::string text; // name or operator spelling
    double number = 0;
};

// A recursive-descent parser with one token of lookahead in m_tok: each parse_ method starts on
// its first token, leaves m_tok on the token after it, and appends its code in postfix order to
// m_code, which already holds the header.
class Compiler {
public:
    Compiler(const std::string &text, const std::function<int(const std::string &)> &resolve)
        : m_text(text), m_resolve(resolve)
    {
    }

    CompileResult run()
    {
        // The header comes first with a zero count because jump targets are offsets from byte 0 of
        // the code; the count is patched once the instructions are known.
        m_code.assign(kMagic, kMagic + 3);
        m_code.push_back(kExpressionCodeVersion);
        append_le32(m_code, 0); // instruction count, set below
        size_t first = 0;
        while (first < m_text.size() && is_space(static_cast<unsigned char>(m_text[first])))
            ++first;
        // A blank text fails here, so its error_pos is 0 rather than the offset of the end token.
        if (first == m_text.size())
            return failed("empty expression", 0);
        // On failure m_result already holds the first error and no code.
        if (!advance() || !parse_or())
            return m_result;
        if (m_tok.kind == Tok::rparen)
            return failed("')' without a matching '('", m_tok.pos);
        if (m_tok.kind != Tok::end)
            return failed("expected an operator, found '" + m_tok.text + "'", m_tok.pos);
        const uint32_t count = static_cast<uint32_t>(m_code.size() - kHeaderSize);
        store_le32(m_code.data() + 4, count);
        std::string check_error;
        // The nesting bound does not bound the stack: each parenthesis level can keep several left
        // operands pending, as in "a == b < c + d * -e", so code that check_code refuses for depth
        // is reported here at offset 0.
        if (!check_code(m_code.data(), m_code.size(), &check_error, nullptr))
            return failed("expression too complex", 0);
        m_result.ok = true;
        // Swapping hands the code out without a copy and leaves m_code empty.
        m_result.code.swap(m_code);
        return m_result;
    }

private:
    CompileResult failed(const std::string &message, size_t pos)
    {
        if (m_result.error.empty()) { // keep the first fault
            m_result.ok = false;
            m_result.error = message;
            m_result.error_pos = static_cast<int>(pos);
            m_result.code.clear();
        }
        return m_result;
    }
    // The bool form lets parse methods and advance end with return fail(...); the result stays in
    // m_result for run to return.
    bool fail(const std::string &message, size_t pos)
    {
        failed(message, pos);
        return false;
    }

    // Reads the next token into m_tok.
    bool advance()
    {
        // Scanning resumes at m_pos, the byte after the previous token.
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
        // A '.' starts a number only before a digit: ".5" is a number and ".a" a name.
        if (is_digit(c) || (c == '.' && p + 1 < n && is_digit(at(p + 1)))) {
            size_t q = p;
            while (q < n && is_digit(at(q)))
                ++q;
            // A fraction needs a digit after the '.', so "12." stops at the '.', which the next
            // test refuses as a name character, as it does the second '.' of "1.2.3" and the x of
            // "2x".
            if (q + 1 < n && at(q) == '.' && is_digit(at(q + 1))) {
                ++q;
                while (q < n && is_digit(at(q)))
                    ++q;
            }
            if (q < n && is_name_char(at(q)))
                return fail("malformed number", p);
            double value = 0;
            const char *begin = m_text.data() + p, *end = m_text.data() + q;
            // The scanned text must parse in full; a literal too large for a double is refused by
            // the error code or the finiteness test.
            const auto parsed = std::from_chars(begin, end, value);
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
        // One byte of lookahead for the two-byte operators; '\0' at the end selects the one-byte
        // form.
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
        case '+':
        case '-':
        case '*':
        case '/':
        case '%': return one(Tok::op);
        case '<': return next == '=' ? two("<=") : one(Tok::op);
        case '>': return next == '=' ? two(">=") : one(Tok::op);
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
            // Control bytes are reported by their number rather than printed into the message.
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
        // Level 0 is "||" over level 1, and level 1 is "&&" over the equality level of
        // parse_binary.
        const char *spelling = level == 0 ? "||" : "&&";
        const uint8_t jump = level == 0 ? kOrJump : kAndJump;
        if (!(level == 0 ? parse_logical(1) : parse_binary(0)))
            return false;
        while (is_op(spelling)) {
            if (!advance())
                return false;
            // The jump follows the left operand, which it pops, and its target is patched once the
            // right side is emitted; example: "a && b" puts the operand at 14 and patches it to
            // 24, the offset after BOOL.
            emit(jump);
            const size_t patch = m_code.size();
            append_le32(m_code, 0);
            if (!(level == 0 ? parse_logical(1) : parse_binary(0)))
                return false;
            // BOOL turns the right side into 0 or 1 so both paths leave the same kind of result; a
            // chained "a && b && c" loops again with the first result as the left operand.
            emit(kBool);
            const uint32_t target = static_cast<uint32_t>(m_code.size());
            store_le32(m_code.data() + patch, target);
        }
        return true;
    }
    bool parse_or() { return parse_logical(0); }

    // Binary levels 0 equality, 1 relational, 2 additive, 3 term.
    bool parse_binary(int level)
    {
        // Level 4 is the unary level below term.
        if (level == 4)
            return parse_unary();
        // Each round parses the right operand at the next level and then emits the operator, so
        // operators group left to right: "8 - 3 - 2" becomes 8 3 SUB 2 SUB, giving 3.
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
            // An operator of another level ends this one and is handled by a caller at a lower
            // level, or refused by run.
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
            // Each unary operator counts toward the nesting bound, which limits the recursion for
            // a long run of '-'; unary '+' emits nothing and "!!x" emits two NOTs.
            if (++m_nesting > kMaxNestingDepth)
                return fail("expression nested too deeply", m_tok.pos);
            if (!advance() || !parse_unary())
                return false;
            --m_nesting;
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
            // m_ids caches each name's id, negative ones too, so resolve_variable runs once per
            // distinct name.
            auto found = m_ids.find(m_tok.text);
            if (found == m_ids.end()) {
                // Without a resolver every name is unknown.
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
        case Tok::end: return fail("unexpected end of expression", m_tok.pos);
        default: return fail("expected a number, a variable or '(', found '" + m_tok.text + "'", m_tok.pos);
        }
    }

    // The cast makes bytes >= 0x80 compare as large values whatever the signedness of char.
    unsigned char at(size_t i) const { return static_cast<unsigned char>(m_text[i]); }

    // Both are references to the caller's objects, which must outlive the Compiler;
    // compile_expression uses it only as a temporary within the call.
    const std::string &m_text;
    const std::function<int(const std::string &)> &m_resolve;
    std::vector<uint8_t> m_code;
    std::map<std::string, int> m_ids;
    CompileResult m_result;
    Token m_tok;
    size_t m_pos = 0;
    // Counts the parentheses and unary operators being parsed; a failure leaves it raised, which
    // does no harm because every failure ends the compilation.
    int m_nesting = 0;
};

} // namespace

CompileResult compile_expression(const std::string &text,
                                 const std::function<int(const std::string &name)> &resolve_variable)
{
    return Compiler(text, resolve_variable).run();
}

} // namespace common
} // namespace qovi
