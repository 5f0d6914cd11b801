#pragma once
// JSON as both stand-ins read their scenarios and write their output lines,
// on nlohmann/json. Objects keep their members in the order of the text.
//
// The reader is strict where a silent choice would hide a mistake in a
// scenario: a key given twice in one object is refused (naming the key and
// where it is), and so is nesting deeper than kMaxJsonDepth.
#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace qovi {
namespace common {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxJsonDepth = 128; // nested arrays and objects

class JsonInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole text must be one value; white space around it and a UTF-8 byte
// order mark at the start are allowed. Throws JsonInputError, whose message
// starts with "not JSON: " for text that is no JSON at all.
Json parse_json(const std::string &text);

// Compact form, non-ASCII characters as they are, bytes that are not UTF-8
// as U+FFFD, NaN and infinities as null.
std::string json_text(const Json &value);

// "an object", "a number", ... for messages.
const char *json_type_name(const Json &value);

} // namespace common
} // namespace qovi

// The value type's members are compiled once, in json_text.cpp, not again in
// every source that includes this: they were most of those sources' compile
// time.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
