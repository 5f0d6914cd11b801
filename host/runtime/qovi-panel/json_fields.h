#pragma once
// Typed access to the members of a parsed scenario object. Every helper
// throws InputError with a message naming the member when it is missing or
// of the wrong type.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "common/json_text.h"

namespace qovi_panel {

using Json = qovi::common::Json;

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the value is a whole number in the range of int32.
bool is_int32(const Json &value);
// True when the value is a whole number (the JSON text may still have had ".0").
bool is_whole(const Json &value);

// The member with this key, or nullptr (also for a value that is no object).
const Json *member(const Json &object, const char *key);

// Throws for members whose names are not in `allowed`.
void check_keys(const Json &object, std::initializer_list<const char *> allowed);

int int_member(const Json &object, const char *key);
int int_member_or(const Json &object, const char *key, int fallback);
long long whole_member(const Json &object, const char *key);
std::string string_member(const Json &object, const char *key);

} // namespace qovi_panel
