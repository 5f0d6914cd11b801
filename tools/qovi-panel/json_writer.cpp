/*
 * Builds JSON text by hand. json_string, json_real and json_value encode single values. JsonObject
 * and JsonArray each keep an encoded body, and every add or push appends a comma and the next
 * encoded value. LineWriter prints one finished object per line. Nested objects and arrays are
 * encoded when added, so later changes to them do not reach the outer text.
 */
#include "json_writer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <cstdlib>

namespace qovi_panel {
namespace {

constexpr const char *replacement = "\\ufffd";

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8_sequence(std::string_view s, size_t i)
{
    // Reads bytes as unsigned so that 0x80 and above compare by their byte value rather than as
    // negative chars.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t n;
    unsigned min;
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // leads past 0xF4 would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    // Keeps the lead's payload bits. For n = 3 the mask is 0x7F >> 3 = 0x0F, so lead 0xE2
    // contributes 0x2, and each continuation byte then adds six bits.
    unsigned code = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return n;
}

void append_escaped(std::string &out, char c)
{
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        static const char digits[] = "0123456789abcdef";
        out += "\\u00";
        out += digits[(c >> 4) & 0xF];
        out += digits[c & 0xF];
        return;
    }
    out += c;
}

std::string json_array_value(const QJsonArray &array)
{
    std::string out = "[";
    for (int i = 0; i < array.size(); ++i) {
        if (i)
            out += ',';
        out += json_value(array.at(i));
    }
    return out + "]";
}

std::string json_object_value(const QJsonObject &object)
{
    std::string out = "{";
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!first)
            out += ',';
        first = false;
        out += json_string(it.key().toStdString()) + ":" + json_value(it.value());
    }
    return out + "}";
}

} // namespace

std::string json_string(std::string_view utf8)
{
    std::string out = "\"";
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = utf8_sequence(utf8, i);
        if (n == 0) {
            // An invalid byte becomes one escaped U+FFFD, and the scan moves on by a single byte.
            // A valid sequence right after a bad byte is therefore still kept.
            out += replacement;
            ++i;
        } else if (n == 1) {
            append_escaped(out, utf8[i]);
            ++i;
        } else {
            out.append(utf8.substr(i, n));
            i += n;
        }
    }
    return out + "\"";
}

std::string json_real(double value)
{
    if (!std::isfinite(value))
        return "null";
    char text[40];
    // The shortest form that reads back to the same double.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    std::string out(text);
    // Adds ".0" only when the text has neither a point nor an exponent, so 3.0 becomes "3.0" while
    // 1e20 stays "1e+20".
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

std::string json_value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double: {
        const double v = value.toDouble();
        // Exactly representable whole numbers are written as integers.
        if (v == std::trunc(v) && std::fabs(v) <= 9007199254740992.0)
            return std::to_string(static_cast<long long>(v));
        return json_real(v);
    }
    case QJsonValue::String:
        return json_string(value.toString().toStdString());
    case QJsonValue::Array:
        return json_array_value(value.toArray());
    case QJsonValue::Object:
        return json_object_value(value.toObject());
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return "null";
}

JsonObject &JsonObject::add_encoded(std::string_view key, const std::string &encoded)
{
    if (!m_body.empty())
        m_body += ',';
    m_body += json_string(key);
    m_body += ':';
    m_body += encoded;
    return *this;
}

JsonObject &JsonObject::add(std::string_view key, bool value) { return add_encoded(key, value ? "true" : "false"); }
JsonObject &JsonObject::add(std::string_view key, double value) { return add_encoded(key, json_real(value)); }
JsonObject &JsonObject::add(std::string_view key, std::string_view text) { return add_encoded(key, json_string(text)); }
JsonObject &JsonObject::add(std::string_view key, std::nullptr_t) { return add_encoded(key, "null"); }
JsonObject &JsonObject::add(std::string_view key, const QJsonValue &value) { return add_encoded(key, json_value(value)); }
JsonObject &JsonObject::add(std::string_view key, const JsonObject &value) { return add_encoded(key, value.text()); }
JsonObject &JsonObject::add(std::string_view key, const JsonArray &value) { return add_encoded(key, value.text()); }

JsonObject &JsonObject::append(const JsonObject &other)
{
    // The comma is added only when both sides have members, so appending an empty object, or
    // appending to one, leaves no stray comma.
    if (!m_body.empty() && !other.m_body.empty())
        m_body += ',';
    m_body += other.m_body;
    return *this;
}

JsonArray &JsonArray::push_encoded(const std::string &encoded)
{
    if (!m_body.empty())
        m_body += ',';
    m_body += encoded;
    return *this;
}

void LineWriter::write(const JsonObject &line)
{
    const std::string text = line.text() + "\n";
    std::fwrite(text.data(), 1, text.size(), m_stream);
    std::fflush(m_stream);
}

} // namespace qovi_panel
