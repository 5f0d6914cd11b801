// TRACE and ASSERT output.
#include "mfc_private.h"

#include <cstdio>
#include <cstdlib>

void AfxTraceUnchecked(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text;
    // Nothing is written when formatting fails; va_end has already run either way.
    const bool formatted = qovi_mfc::FormatWide(format, args, text);
    va_end(args);
    if (formatted)
        ::OutputDebugStringW(text.c_str());
}

void AfxAssertFailedLine(LPCSTR file, int line)
{
    char text[512];
    // A null file prints as "?"; snprintf truncates any message longer than the 512-byte buffer.
    std::snprintf(text, sizeof text, "%s(%d): assertion failed\n", file != nullptr ? file : "?", line);
    ::OutputDebugStringA(text);
    std::fputs(text, stderr);
    std::abort();
}
