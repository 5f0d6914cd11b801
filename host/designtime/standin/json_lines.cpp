// Output lines of qoviset.exe.
#include "json_lines.h"

#include "text_convert.h"

namespace qovi {
namespace designtime {

void JsonLines::line(const json::Value &value)
{
    // The value and its newline go out in one fwrite and are then flushed.
    const std::string text = json::write(value) + "\n";
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}

void JsonLines::on_call(const RecordedCall &call)
{
    // Members are added in this order; "out" is added only when call.out is not empty, so the key
    // is absent rather than empty.
    json::Object body{{"name", call.name}, {"args", call.args}, {"ret", call.ret}};
    if (!call.out.empty())
        body.emplace_back("out", call.out);
    line(json::Object{{"call", std::move(body)}});
}

void JsonLines::on_fault(const CheckFault &fault)
{
    // The fault's wide name and message are converted to UTF-8 for the JSON text, and source goes
    // in as it is.
    line(json::Object{
        {"error",
         json::Object{{"name", utf8_of(fault.name)}, {"message", utf8_of(fault.message)}, {"source", fault.source}}}});
}

void JsonLines::debug(const std::string &utf8)
{
    line(json::Object{{"debug", utf8}});
}

} // namespace designtime
} // namespace qovi
