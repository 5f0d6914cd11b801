// The output form of qoviset.exe's lines.
#include "json.h"

#include <cmath>

namespace qovi {
namespace json {
namespace {

constexpr double kExactWhole = 9007199254740992.0; // 2^53

// Values are built by qoviset.exe itself, so the nesting stays shallow.
Value whole_numbers_as_integers(const Value &value)
{
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= kExactWhole)
            return Value(static_cast<long long>(d));
        return value;
    }
    if (value.is_array()) {
        Value out = Value::array();
        for (const Value &item : value)
            out.push_back(whole_numbers_as_integers(item));
        return out;
    }
    if (value.is_object()) {
        Value out = Value::object();
        for (const auto &member : value.items())
            out[member.key()] = whole_numbers_as_integers(member.value());
        return out;
    }
    return value;
}

} // namespace

std::string write(const Value &value)
{
    return common::json_text(whole_numbers_as_integers(value));
}

} // namespace json
} // namespace qovi
