#pragma once
#include "qovi_export.h"

// Monitor reports and log lines; the host ignores nothing but gives no result.
extern "C++" {
QOVI_HOST_API void monitor_report(int level, int code, const char *text, int flag);
QOVI_HOST_API void logger_printf(int level, const char *function, const char *file, int line, int reserved, int kind,
                                 const char *tag, const char *format, ...) __attribute__((format(printf, 8, 9)));
}
