/*
 * Reads typed members out of parsed scenario objects and turns every wrong or missing value into
 * an InputError naming the key. member is the lookup everything else builds on, required adds the
 * "missing" error, and the typed getters add a type check on top of that. Numbers are judged as
 * doubles, so 3.0 counts as whole, and each getter converts only after its range check has passed.
 */
#include "json_fields.h"

#include <cmath>

namespace qovi_panel {
namespace {

// The shared "missing" check for the typed getters; a member that is present but null still passes
// here and fails the caller's type check.
const Json &required(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        throw InputError(std::string("\"") + key + "\" is missing");
    return *value;
}

} // namespace

bool is_whole(const Json &value)
{
    if (!value.is_number())
        return false;
    const double v = value.get<double>();
    // NaN and infinities fail isfinite first; e.g. 2.5 truncates to 2.0 and is refused, while 7.0
    // passes.
    return std::isfinite(v) && v == std::trunc(v);
}

bool is_int32(const Json &value)
{
    // Both bounds are inclusive and exact in a double, so -2147483648 and 2147483647 pass and
    // 2147483648 fails.
    return is_whole(value) && value.get<double>() >= -2147483648.0 && value.get<double>() <= 2147483647.0;
}

const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void check_keys(const Json &object, std::initializer_list<const char *> allowed)
{
    // Every member must match a name in the list; an empty list rejects any object that has
    // members.
    for (const auto &item : object.items()) {
        bool known = false;
        for (const char *name : allowed)
            known = known || item.key() == name;
        if (!known)
            throw InputError("unknown member \"" + item.key() + "\"");
    }
}

int int_member(const Json &object, const char *key)
{
    const Json &value = required(object, key);
    if (!is_int32(value))
        throw InputError(std::string("\"") + key + "\" must be a whole number in the range of int32");
    // The cast cannot overflow, because is_int32 has already checked both the range and wholeness.
    return static_cast<int>(value.get<double>());
}

int int_member_or(const Json &object, const char *key, int fallback)
{
    // A member that is present but of the wrong type still throws; only its absence gives the
    // fallback.
    return member(object, key) ? int_member(object, key) : fallback;
}

long long whole_member(const Json &object, const char *key)
{
    const Json &value = required(object, key);
    // Beyond 2^53 a double no longer holds every whole number.
    if (!is_whole(value) || std::fabs(value.get<double>()) > 9007199254740992.0)
        throw InputError(std::string("\"") + key + "\" must be a whole number");
    // The cast is exact because the magnitude is at most 2^53, well inside long long.
    return static_cast<long long>(value.get<double>());
}

std::string string_member(const Json &object, const char *key)
{
    const Json &value = required(object, key);
    if (!value.is_string())
        throw InputError(std::string("\"") + key + "\" must be a text");
    return value.get<std::string>();
}

} // namespace qovi_panel
