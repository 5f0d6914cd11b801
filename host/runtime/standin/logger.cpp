// monitor_report and logger_printf: recorded, never printed (the scenario
// runner decides what to show).
#include "logger.h"

#include <cstdarg>

#include "format_text.h"
#include "standin_internal.h"

namespace {
// Turns a null argument into an empty string; constructing std::string from a null pointer is
// undefined.
std::string text_or_empty(const char *s)
{
    return s ? std::string(s) : std::string();
}
} // namespace

void monitor_report(int level, int code, const char *text, int flag)
{
    // The text is copied into the entry, so the caller's buffer need not outlive the call.
    qovi::standin::detail::record(qovi::standin::MonitorEntry{level, code, text_or_empty(text), flag});
}

void logger_printf(int level, const char *function, const char *file, int line, int reserved, int kind, const char *tag,
                   const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted once here, so the entry and its listener see the final text rather than the format
    // and arguments.
    std::string text = qovi::standin::detail::format_text_v(format, args);
    va_end(args);
    qovi::standin::detail::record(qovi::standin::LogEntry{level, text_or_empty(function), text_or_empty(file), line,
                                                          reserved, kind, text_or_empty(tag), std::move(text)});
}
