/*
 * Reads typed members of a parsed JSON object. required reports an absent member, is_whole and
 * is_int32 decide which numbers count, and each member getter combines the two. Every refusal
 * throws an InputError whose message names the member.
 */
#include "json_fields.h"

#include <QStringList>
#include <cmath>

namespace qovi_panel {
namespace {

QJsonValue required(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Only an absent member counts as missing. A member written as null passes here and then fails
    // the caller's type check.
    if (value.isUndefined())
        throw InputError(std::string("\"") + key + "\" is missing");
    return value;
}

} // namespace

bool is_whole(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double v = value.toDouble();
    // Rejects infinities and NaN. Accepts 3.0 as well as 3, since a parsed JSON number keeps no
    // such distinction.
    return std::isfinite(v) && v == std::trunc(v);
}

bool is_int32(const QJsonValue &value)
{
    // Both bounds are inclusive, so 2147483647 passes and 2147483648 fails.
    return is_whole(value) && value.toDouble() >= -2147483648.0 && value.toDouble() <= 2147483647.0;
}

void check_keys(const QJsonObject &object, std::initializer_list<const char *> allowed)
{
    for (const QString &key : object.keys()) {
        bool known = false;
        for (const char *name : allowed)
            known = known || key == QLatin1String(name);
        if (!known)
            throw InputError("unknown member \"" + key.toStdString() + "\"");
    }
}

int int_member(const QJsonObject &object, const char *key)
{
    const QJsonValue value = required(object, key);
    if (!is_int32(value))
        throw InputError(std::string("\"") + key + "\" must be a whole number in the range of int32");
    return static_cast<int>(value.toDouble());
}

int int_member_or(const QJsonObject &object, const char *key, int fallback)
{
    // An absent member gives the fallback, but a present member of the wrong type still throws
    // through int_member.
    return object.contains(QLatin1String(key)) ? int_member(object, key) : fallback;
}

long long whole_member(const QJsonObject &object, const char *key)
{
    const QJsonValue value = required(object, key);
    // Beyond 2^53 a double no longer holds every whole number.
    if (!is_whole(value) || std::fabs(value.toDouble()) > 9007199254740992.0)
        throw InputError(std::string("\"") + key + "\" must be a whole number");
    return static_cast<long long>(value.toDouble());
}

std::string string_member(const QJsonObject &object, const char *key)
{
    const QJsonValue value = required(object, key);
    if (!value.isString())
        throw InputError(std::string("\"") + key + "\" must be a text");
    return value.toString().toStdString();
}

} // namespace qovi_panel
