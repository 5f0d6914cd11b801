#pragma once
// Collects what the process writes with OutputDebugString while it lives: the
// debug-print exceptions reach a vectored handler before anything else.
#include <windows.h>

#include <string>
#include <vector>

namespace fwtest {

class DebugCapture {
public:
    DebugCapture() : m_handler(::AddVectoredExceptionHandler(1, &DebugCapture::Handler)) { Lines().clear(); }
    ~DebugCapture() { ::RemoveVectoredExceptionHandler(m_handler); }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    // Wide prints as they are; narrow ones (ASCII in these tests) widened.
    static std::vector<std::wstring>& Lines()
    {
        static std::vector<std::wstring> lines;
        return lines;
    }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD& record = *info->ExceptionRecord;
        if (record.NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
            Lines().emplace_back(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]));
            // Handled: no narrow copy follows.
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            const std::string narrow(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
            Lines().emplace_back(narrow.begin(), narrow.end());
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    PVOID m_handler;
};

} // namespace fwtest
