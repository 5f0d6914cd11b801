#pragma once
// qoviset.exe's JSON values: nlohmann/json with members kept in order, read
// by the strict reader of common/json_text.h (duplicate keys refused).
#include <string>

#include "common/json_text.h"

namespace qovi {
namespace json {

using Value = common::Json;
using Array = Value::array_t;
using Object = Value::object_t;

// The form of qoviset.exe's output lines: compact, integral numbers up to
// 2^53 without a fraction (a count passed as a double still reads "3"),
// others in the shortest form that reads back the same double.
std::string write(const Value &value);

} // namespace json
} // namespace qovi
