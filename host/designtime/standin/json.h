#pragma once
// A small JSON (RFC 8259) value with a strict reader and a compact writer,
// for qoviset.exe's scenarios and output lines. Texts are UTF-8. Objects keep
// their members in order; the reader refuses duplicate keys.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qovi {
namespace json {

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;

class Value {
public:
    enum class Type { null, boolean, number, string, array, object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_type(Type::boolean), m_bool(b) {}
    Value(int n) : m_type(Type::number), m_number(n) {}
    Value(double n) : m_type(Type::number), m_number(n) {}
    Value(const char* s) : m_type(Type::string), m_string(s) {}
    Value(std::string s) : m_type(Type::string), m_string(std::move(s)) {}
    Value(Array a) : m_type(Type::array), m_array(std::move(a)) {}
    Value(Object o) : m_type(Type::object), m_object(std::move(o)) {}

    Type type() const { return m_type; }
    bool is_null() const { return m_type == Type::null; }
    bool is_bool() const { return m_type == Type::boolean; }
    bool is_number() const { return m_type == Type::number; }
    bool is_string() const { return m_type == Type::string; }
    bool is_array() const { return m_type == Type::array; }
    bool is_object() const { return m_type == Type::object; }
    // An integral number within int range.
    bool is_int() const;

    // The accessors throw std::logic_error for a value of another type.
    bool as_bool() const;
    double as_number() const;
    int as_int() const;
    const std::string& as_string() const;
    const Array& as_array() const;
    const Object& as_object() const;

    // The member of an object with this key, else null.
    const Value* find(const std::string& key) const;

private:
    Type m_type = Type::null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    Array m_array;
    Object m_object;
};

// "null", "boolean", ... for messages.
const char* type_name(Value::Type type);

class ParseError : public std::runtime_error {
public:
    ParseError(const std::string& message, int line, int column);
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    int m_line, m_column;
};

constexpr int kMaxDepth = 128; // nested arrays and objects

// The whole text must be one value (white space around it allowed; a UTF-8
// byte order mark at the start is skipped). Throws ParseError with the line
// and column (from 1) of the fault.
Value parse(const std::string& text);

// Compact form, non-ASCII characters as they are; integral numbers up to 2^53
// without a fraction, others in the shortest form that reads back the same
// double; NaN and infinities as null; invalid UTF-8 bytes as U+FFFD.
std::string write(const Value& value);

} // namespace json
} // namespace qovi
