/*
 * Turns host activity into output lines. The HostEvents constructor registers monitor, log,
 * variable-write and GUI listeners, and each one writes one JSON line to out. The destructor sets
 * every listener back to null, so no listener runs after HostEvents is gone. Variable writes
 * become {"write": {...}} lines whose value is retyped from the recorded text.
 */
#include "host_events.h"

#include <cerrno>
#include <cstdlib>

#include "gui_events.h"
#include "qovihost_standin.h"

namespace qovi_panel {
namespace {

using namespace qovi::standin;

// The recorder keeps every value as text; written back with the type of the
// setter that was called.
JsonObject written_value(JsonObject line, const VariableWrite &write)
{
    const char *text = write.value.c_str();
    char *end = nullptr;
    // Cleared first because strtol sets errno only on failure; an overflowing integer text sets
    // ERANGE and is then kept as text.
    errno = 0;
    if (write.function == "Rtdb_SvrSetInt") {
        const long v = std::strtol(text, &end, 10);
        // The whole text must parse: "42" becomes the number 42, while "42x" or "" stays text.
        if (end != text && *end == '\0' && errno == 0)
            return line.add("value", static_cast<long long>(v));
    } else if (write.function == "Rtdb_SvrSetFloat") {
        const double v = std::strtod(text, &end);
        if (end != text && *end == '\0')
            return line.add("value", v);
    }
    return line.add("value", write.value);
}

JsonObject write_line(const VariableWrite &write)
{
    JsonObject detail;
    detail.add("variable", write.name);
    detail = written_value(detail, write);
    // Failed writes are recorded too; they must not read as done.
    if (write.name.empty())
        detail.add("id", write.id);
    // The result is added only when it is non-zero, so a line without "result" is a successful
    // write.
    if (write.result != 0)
        detail.add("result", write.result);
    return JsonObject().add("write", detail);
}

} // namespace

HostEvents::HostEvents(LineWriter &out)
{
    // The listeners capture out by reference, which is why the destructor must remove them before
    // out can go away.
    set_monitor_listener([&out](const MonitorEntry &entry) {
        out.write(JsonObject().add("monitor", entry.code).add("text", entry.text));
    });
    set_log_listener(
        [&out](const LogEntry &entry) { out.write(JsonObject().add("log", entry.text).add("tag", entry.tag)); });
    set_variable_write_listener([&out](const VariableWrite &write) { out.write(write_line(write)); });
    install_gui_listeners(out);
}

HostEvents::~HostEvents()
{
    set_monitor_listener(nullptr);
    set_log_listener(nullptr);
    set_variable_write_listener(nullptr);
    remove_gui_listeners();
}

} // namespace qovi_panel
