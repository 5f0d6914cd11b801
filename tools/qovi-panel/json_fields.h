#pragma once
// Typed access to the members of a parsed scenario object. Every helper
// throws InputError with a message naming the member when it is missing or
// of the wrong type.
#include <QJsonObject>
#include <QJsonValue>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace qovi_panel {

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the value is a whole number in the range of int32.
bool is_int32(const QJsonValue &value);
// True when the value is a whole number (the JSON text may still have had ".0").
bool is_whole(const QJsonValue &value);

// Throws for members whose names are not in `allowed`.
void check_keys(const QJsonObject &object, std::initializer_list<const char *> allowed);

int int_member(const QJsonObject &object, const char *key);
int int_member_or(const QJsonObject &object, const char *key, int fallback);
long long whole_member(const QJsonObject &object, const char *key);
std::string string_member(const QJsonObject &object, const char *key);

} // namespace qovi_panel
