#pragma once
// Compact JSON output with members kept in the order they were added, so
// every line qovi-panel prints has a stable key order.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

class QJsonValue;

namespace qovi_panel {

// A JSON string literal of UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
std::string json_string(std::string_view utf8);
// A JSON number; a whole value keeps a ".0" so that readers see a real.
// Infinity and NaN, which JSON cannot hold, become null.
std::string json_real(double value);
// A parsed scenario value written back: whole numbers without a fraction.
std::string json_value(const QJsonValue &value);

class JsonArray;

class JsonObject {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    JsonObject &add(std::string_view key, T value)
    {
        return add_encoded(key, std::to_string(value));
    }
    JsonObject &add(std::string_view key, bool value);
    JsonObject &add(std::string_view key, double value);
    JsonObject &add(std::string_view key, std::string_view text);
    JsonObject &add(std::string_view key, const char *text) { return add(key, std::string_view(text)); }
    JsonObject &add(std::string_view key, std::nullptr_t);
    JsonObject &add(std::string_view key, const QJsonValue &value);
    JsonObject &add(std::string_view key, const JsonObject &value);
    JsonObject &add(std::string_view key, const JsonArray &value);

    // Adds the members of `other` after these.
    JsonObject &append(const JsonObject &other);

    bool empty() const { return m_body.empty(); }
    std::string text() const { return "{" + m_body + "}"; }

private:
    JsonObject &add_encoded(std::string_view key, const std::string &encoded);
    std::string m_body;
};

class JsonArray {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    JsonArray &push(T value)
    {
        return push_encoded(std::to_string(value));
    }
    JsonArray &push(double value) { return push_encoded(json_real(value)); }
    JsonArray &push(std::string_view text) { return push_encoded(json_string(text)); }
    JsonArray &push(std::nullptr_t) { return push_encoded("null"); }
    JsonArray &push(const JsonObject &value) { return push_encoded(value.text()); }

    std::string text() const { return "[" + m_body + "]"; }

private:
    JsonArray &push_encoded(const std::string &encoded);
    std::string m_body;
};

// One JSON object per line, flushed at once so that lines printed by plug-in
// callbacks and step lines keep the order in which things happened.
class LineWriter {
public:
    explicit LineWriter(std::FILE *stream) : m_stream(stream) {}
    void write(const JsonObject &line);

private:
    std::FILE *m_stream;
};

} // namespace qovi_panel
