/*
 * Builds output lines as JSON objects and arrays and writes each one as a single line. LineWriter
 * also counts the lines, and the lines that carry an error, for the caller.
 */
#include "json_writer.h"

namespace qovi_panel {

using qovi::common::Json;
using qovi::common::json_text;

std::string json_string(std::string_view utf8)
{
    return json_text(Json(std::string(utf8)));
}

std::string json_real(double value)
{
    return json_text(Json(value));
}

JsonObject &JsonObject::add(std::string_view key, const JsonObject &value)
{
    m_json[std::string(key)] = value.m_json;
    return *this;
}

JsonObject &JsonObject::add(std::string_view key, const JsonArray &value)
{
    m_json[std::string(key)] = value.json();
    return *this;
}

JsonObject &JsonObject::append(const JsonObject &other)
{
    // A key that both objects have ends with the value from `other`.
    for (const auto &item : other.m_json.items())
        m_json[item.key()] = item.value();
    return *this;
}

void LineWriter::write(const JsonObject &line)
{
    const std::string text = line.text();
    ++m_lines;
    // The post-increment compares the count before this line, so only the first error line's text
    // is kept.
    if (line.json().contains("error") && m_error_lines++ == 0)
        m_first_error = text;
    std::fwrite(text.data(), 1, text.size(), m_stream);
    std::fputc('\n', m_stream);
    // Flushing after every line keeps this output in order with anything else written to the
    // stream.
    std::fflush(m_stream);
}

} // namespace qovi_panel
