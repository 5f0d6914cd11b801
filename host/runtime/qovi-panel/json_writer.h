#pragma once
// qovi-panel's output lines, on nlohmann/json with members kept in the
// order they were added, so every line has a stable key order.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/json_text.h"

namespace qovi_panel {

// A JSON string literal of UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
std::string json_string(std::string_view utf8);
// A JSON number; a whole value keeps a ".0" so that readers see a real.
// Infinity and NaN, which JSON cannot hold, become null.
std::string json_real(double value);

class JsonArray;

class JsonObject {
public:
    // Numbers, texts, true/false, nullptr and parsed scenario values.
    template <class T>
    JsonObject &add(std::string_view key, const T &value)
    {
        m_json[std::string(key)] = qovi::common::Json(value);
        return *this;
    }
    JsonObject &add(std::string_view key, std::string_view text) { return add(key, std::string(text)); }
    JsonObject &add(std::string_view key, const JsonObject &value);
    JsonObject &add(std::string_view key, const JsonArray &value);

    // Adds the members of `other` after these.
    JsonObject &append(const JsonObject &other);

    bool empty() const { return m_json.empty(); }
    std::string text() const { return qovi::common::json_text(m_json); }
    const qovi::common::Json &json() const { return m_json; }

private:
    qovi::common::Json m_json = qovi::common::Json::object();
};

class JsonArray {
public:
    template <class T>
    JsonArray &push(const T &value)
    {
        m_json.push_back(qovi::common::Json(value));
        return *this;
    }
    JsonArray &push(std::string_view text) { return push(std::string(text)); }
    JsonArray &push(const JsonObject &value)
    {
        m_json.push_back(value.json());
        return *this;
    }

    std::string text() const { return qovi::common::json_text(m_json); }
    const qovi::common::Json &json() const { return m_json; }

private:
    qovi::common::Json m_json = qovi::common::Json::array();
};

// One JSON object per line, flushed at once so that lines printed by plug-in
// callbacks and step lines keep the order in which things happened. It
// counts the lines and those that carry an "error" member, for the run's
// exit status.
class LineWriter {
public:
    explicit LineWriter(std::FILE *stream) : m_stream(stream) {}
    void write(const JsonObject &line);

    int lines() const { return m_lines; }
    int error_lines() const { return m_error_lines; }
    // The text of the first line that carried an error; "" when none did.
    const std::string &first_error() const { return m_first_error; }

private:
    std::FILE *m_stream;
    int m_lines = 0;
    int m_error_lines = 0;
    std::string m_first_error;
};

} // namespace qovi_panel
