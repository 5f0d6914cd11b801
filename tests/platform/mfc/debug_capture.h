#pragma once
// Collects what the process writes with OutputDebugString while it lives.
// Wine raises only the narrow debug-print exception, so the text arrives in
// the ANSI code page: tests compare ASCII text.
#include <windows.h>

#include <string>

class DebugCapture {
public:
    DebugCapture() : m_handler(AddVectoredExceptionHandler(1, &DebugCapture::Handler)) { Text().clear(); }
    ~DebugCapture() { RemoveVectoredExceptionHandler(m_handler); }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    const std::string& text() const { return Text(); }

private:
    static std::string& Text()
    {
        static std::string text;
        return text;
    }

    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || record->NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        const auto length = static_cast<size_t>(record->ExceptionInformation[0]);
        const auto* bytes = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        // The count includes the terminating zero.
        Text().append(bytes, length > 0 && bytes[length - 1] == '\0' ? length - 1 : length);
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    PVOID m_handler;
};
