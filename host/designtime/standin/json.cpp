// JSON reader and writer.
#include "json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/utf8.h"

namespace qovi {
namespace json {

// True only for a number with no fraction inside int's range: 3.0 qualifies, while 3.5 and 3e10 do
// not.
bool Value::is_int() const
{
    return m_type == Type::number && std::floor(m_number) == m_number &&
           m_number >= std::numeric_limits<int>::min() && m_number <= std::numeric_limits<int>::max();
}

namespace {
// Throws logic_error with a text such as "JSON value is a string, not a number", unlike parse
// faults, which throw ParseError.
[[noreturn]] void wrong_type(Value::Type want, Value::Type got)
{
    throw std::logic_error(std::string("JSON value is ") + type_name(got) + ", not " + type_name(want));
}
} // namespace

bool Value::as_bool() const
{
    if (!is_bool()) wrong_type(Type::boolean, m_type);
    return m_bool;
}

double Value::as_number() const
{
    if (!is_number()) wrong_type(Type::number, m_type);
    return m_number;
}

// as_int gives its own message, because a number with a fraction still has the number type.
int Value::as_int() const
{
    if (!is_int()) throw std::logic_error("JSON value is not an integer");
    return static_cast<int>(m_number);
}

const std::string& Value::as_string() const
{
    if (!is_string()) wrong_type(Type::string, m_type);
    return m_string;
}

const Array& Value::as_array() const
{
    if (!is_array()) wrong_type(Type::array, m_type);
    return m_array;
}

const Object& Value::as_object() const
{
    if (!is_object()) wrong_type(Type::object, m_type);
    return m_object;
}

// A linear search that returns the first member with that key, or null when the value is not an
// object or lacks the key; the parser refuses duplicate keys.
const Value* Value::find(const std::string& key) const
{
    if (!is_object()) return nullptr;
    for (const Member& m : m_object)
        if (m.first == key) return &m.second;
    return nullptr;
}

// The article in each name fits the wrong_type message; "?" covers a value outside the
// enumeration.
const char* type_name(Value::Type type)
{
    switch (type) {
    case Value::Type::null: return "null";
    case Value::Type::boolean: return "a boolean";
    case Value::Type::number: return "a number";
    case Value::Type::string: return "a string";
    case Value::Type::array: return "an array";
    case Value::Type::object: return "an object";
    }
    return "?";
}

ParseError::ParseError(const std::string& message, int line, int column)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message),
      m_line(line), m_column(column)
{
}

namespace {

// Holds a reference to the text and a byte offset into it, so the text must outlive the parser.
// Each fault throws ParseError for the current offset.
class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text)
    {
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
    }

    Value document()
    {
        // The whole text must be one value with only whitespace around it; anything after it fails
        // with "text after the value".
        skip_space();
        Value v = value(0);
        skip_space();
        if (m_pos != m_text.size()) fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& message) const
    {
        int line = 1, column = 1;
        for (size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
                ++column; // count characters, not UTF-8 continuation bytes
            }
        }
        throw ParseError(message, line, column);
    }

    bool at_end() const { return m_pos >= m_text.size(); }
    // Returns NUL at the end, so each "expected" test below fails cleanly instead of reading past
    // the text.
    char peek() const { return at_end() ? '\0' : m_text[m_pos]; }

    // Only the four whitespace characters JSON allows are skipped; a form feed, for one, is not.
    void skip_space()
    {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++m_pos;
    }

    // Only the exact word is checked, so "trueX" reads true and then fails on the X back in the
    // caller.
    void expect_word(const char* word)
    {
        const std::string w(word);
        if (m_text.compare(m_pos, w.size(), w) != 0) fail("unknown word");
        m_pos += w.size();
    }

    // depth counts open containers: value(0) gives the outermost object or array depth 1, and a
    // container nested deeper than kMaxDepth fails.
    Value value(int depth)
    {
        if (at_end()) fail("a value is missing");
        switch (peek()) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return Value(string());
        case 't': expect_word("true"); return Value(true);
        case 'f': expect_word("false"); return Value(false);
        case 'n': expect_word("null"); return Value(nullptr);
        // Any other first character goes to number(), which reports "unexpected character" unless
        // it is a minus or a digit.
        default: return Value(number());
        }
    }

    Value object(int depth)
    {
        if (depth > kMaxDepth) fail("nested too deeply");
        ++m_pos; // {
        Object members;
        skip_space();
        // Only an object closed straight after '{' is empty; after a comma a key is required, so a
        // trailing comma fails.
        if (peek() == '}') {
            ++m_pos;
            return Value(std::move(members));
        }
        for (;;) {
            skip_space();
            if (peek() != '"') fail("a key in double quotes is expected");
            const size_t key_pos = m_pos;
            std::string key = string();
            // Each key is compared with all earlier ones; on a repeat the offset goes back to the
            // key's opening quote, so the fault points at the repeat.
            for (const Member& m : members)
                if (m.first == key) {
                    m_pos = key_pos;
                    fail("duplicate key \"" + key + "\"");
                }
            skip_space();
            if (peek() != ':') fail("':' is expected");
            ++m_pos;
            skip_space();
            // The member value gets the same depth; only object() and array() reached through
            // value() add one.
            Value v = value(depth);
            members.emplace_back(std::move(key), std::move(v));
            skip_space();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == '}') {
                ++m_pos;
                return Value(std::move(members));
            }
            fail("',' or '}' is expected");
        }
    }

    Value array(int depth)
    {
        if (depth > kMaxDepth) fail("nested too deeply");
        ++m_pos; // [
        Array items;
        skip_space();
        // As with objects, "[]" is empty, but "[1,]" fails because a value must follow each comma.
        if (peek() == ']') {
            ++m_pos;
            return Value(std::move(items));
        }
        for (;;) {
            skip_space();
            items.push_back(value(depth));
            skip_space();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == ']') {
                ++m_pos;
                return Value(std::move(items));
            }
            fail("',' or ']' is expected");
        }
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    double number()
    {
        // Follows the JSON number grammar: an optional minus, then a single 0 or digits starting
        // from 1 to 9, then an optional fraction and exponent. "01" reads 0 and leaves 1 to fail
        // in the caller, while "+1" and ".5" fail here.
        const size_t start = m_pos;
        if (peek() == '-') ++m_pos;
        if (peek() == '0') {
            ++m_pos;
        } else if (is_digit(peek())) {
            while (is_digit(peek())) ++m_pos;
        } else {
            fail("unexpected character");
        }
        if (peek() == '.') {
            ++m_pos;
            if (!is_digit(peek())) fail("a digit is expected after '.'");
            while (is_digit(peek())) ++m_pos;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-') ++m_pos;
            if (!is_digit(peek())) fail("a digit is expected in the exponent");
            while (is_digit(peek())) ++m_pos;
        }
        // strtod follows the C locale, which the program never changes.
        const double v = std::strtod(m_text.substr(start, m_pos - start).c_str(), nullptr);
        // A value too large for a double, such as 1e400, becomes infinite and fails at the
        // number's start; one too small just becomes zero or a tiny value.
        if (!std::isfinite(v)) {
            m_pos = start;
            fail("number out of range");
        }
        return v;
    }

    unsigned hex4()
    {
        // Reads exactly four hex digits, most significant first: "00e9" gives 0xE9.
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else fail("four hex digits are expected after \\u");
            v = v * 16 + d;
            ++m_pos;
        }
        return v;
    }

    // Standard UTF-8 encoding for code points up to 0x10FFFF: 0xE9 becomes the two bytes 0xC3
    // 0xA9.
    static void append_utf8(std::string& out, uint32_t cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // escape: where the backslash is, so that a fault points at the escape.
    uint32_t escaped_code_point(size_t escape)
    {
        // A lone low surrogate fails; any code point outside the surrogate ranges is returned as
        // read.
        const unsigned first = hex4();
        if (first >= 0xDC00 && first <= 0xDFFF) fail_at(escape, "a lone low surrogate");
        if (first < 0xD800 || first > 0xDBFF) return first;
        if (peek() != '\\' || m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != 'u')
            fail_at(escape, "a high surrogate without its low surrogate");
        m_pos += 2;
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF) fail_at(escape, "a high surrogate without its low surrogate");
        // Combines the pair: 0xD83D with 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // Moves the offset back before failing, so the reported line and column are those of pos.
    [[noreturn]] void fail_at(size_t pos, const std::string& message)
    {
        m_pos = pos;
        fail(message);
    }

    std::string string()
    {
        // start marks the opening quote, so that faults about the whole string point at it.
        const size_t start = m_pos;
        ++m_pos; // "
        std::string out;
        for (;;) {
            if (at_end()) {
                m_pos = start;
                fail("unterminated string");
            }
            const char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                break;
            }
            // Raw bytes below 0x20, tab and newline included, must be escaped inside a string.
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character inside a string");
            // Other bytes, UTF-8 sequences included, are copied as they are and checked together
            // at the end.
            if (c != '\\') {
                out += c;
                ++m_pos;
                continue;
            }
            const size_t escape = m_pos;
            ++m_pos;
            // At the end of the text peek() gives NUL, which falls to the unknown-escape fault.
            const char e = peek();
            ++m_pos;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': append_utf8(out, escaped_code_point(escape)); break;
            default: fail_at(escape, "unknown escape");
            }
        }
        if (!common::is_valid_text(out)) {
            m_pos = start;
            fail("a string that is not valid UTF-8 text (or holds a NUL)");
        }
        return out;
    }

    const std::string& m_text;
    size_t m_pos = 0;
};

void write_escaped(std::string& out, const std::string& valid)
{
    for (char c : valid) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += hex;
            } else {
                out += c;
            }
        }
    }
}

void write_string(std::string& out, const std::string& raw)
{
    // to_valid_text also replaces NUL, which JSON can carry: split there.
    out += '"';
    size_t from = 0;
    for (;;) {
        const size_t nul = raw.find('\0', from);
        write_escaped(out, common::to_valid_text(raw.substr(from, nul == std::string::npos ? nul : nul - from)));
        if (nul == std::string::npos) break;
        out += "\\u0000";
        from = nul + 1;
    }
    out += '"';
}

void write_number(std::string& out, double v)
{
    // A NaN or an infinity, which JSON cannot hold, is written as null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[40];
    // Whole numbers up to 2^53 in size print with no fraction or exponent, so 3.0 gives 3 and 1e15
    // gives 1000000000000000; negative zero prints as 0.
    if (std::floor(v) == v && std::fabs(v) <= 9007199254740992.0) {
        std::snprintf(text, sizeof text, "%.0f", v);
        out += (v == 0 && std::signbit(v)) ? "0" : text;
        return;
    }
    // Tries 15, 16 and then 17 significant digits and keeps the first text that strtod reads back
    // as the same double, so 0.1 stays 0.1.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    out += text;
}

// Writes compact JSON with no spaces and keeps members in their stored order.
void write_value(std::string& out, const Value& v)
{
    switch (v.type()) {
    case Value::Type::null: out += "null"; break;
    case Value::Type::boolean: out += v.as_bool() ? "true" : "false"; break;
    case Value::Type::number: write_number(out, v.as_number()); break;
    case Value::Type::string: write_string(out, v.as_string()); break;
    case Value::Type::array: {
        out += '[';
        bool first = true;
        for (const Value& item : v.as_array()) {
            if (!first) out += ',';
            first = false;
            write_value(out, item);
        }
        out += ']';
        break;
    }
    case Value::Type::object: {
        out += '{';
        bool first = true;
        for (const Member& m : v.as_object()) {
            if (!first) out += ',';
            first = false;
            write_string(out, m.first);
            out += ':';
            write_value(out, m.second);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

// The whole text must hold one value; any fault throws ParseError.
Value parse(const std::string& text) { return Parser(text).document(); }

std::string write(const Value& value)
{
    std::string out;
    write_value(out, value);
    return out;
}

} // namespace json
} // namespace qovi
