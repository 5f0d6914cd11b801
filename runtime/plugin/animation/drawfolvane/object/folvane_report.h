#pragma once
// A fault report of the free curve: the monitor entry and the log line.
#include "logger.h"

namespace XYPictureDomain {

inline constexpr int kReportLevel = 10;
inline constexpr int kReportKind = 1; // a fault
inline constexpr int kNoticeKind = 4; // a state that paints nothing; not a fault

inline void report(int kind, int code, const char *monitorText, const char *logText, const char *function,
                   const char *file, int line)
{
    monitor_report(kReportLevel, code, monitorText, 1);
    logger_printf(kReportLevel, function, file, line, 0, kind, "Folvane", "%s", logText);
}

// `logText` differs from `monitorText` at one site only.
inline void reportFault(int code, const char *monitorText, const char *logText, const char *function, const char *file,
                        int line)
{
    report(kReportKind, code, monitorText, logText, function, file, line);
}

inline void reportFault(int code, const char *text, const char *function, const char *file, int line)
{
    reportFault(code, text, text, function, file, line);
}

} // namespace XYPictureDomain
