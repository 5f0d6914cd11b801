#pragma once
// Collects what the process writes with OutputDebugString while it lives: the
// debug-print exceptions reach a vectored handler before anything else, and
// each one is taken there, so nothing else prints it.
#include <windows.h>

#include <string>
#include <vector>

namespace qovi_test {

class DebugCapture {
public:
    DebugCapture() : m_handler(::AddVectoredExceptionHandler(1, &DebugCapture::Handler)) { Lines().clear(); }
    ~DebugCapture() { ::RemoveVectoredExceptionHandler(m_handler); }
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    // One entry a print: wide prints as they are, narrow ones widened byte
    // by byte. Wine may raise only the narrow exception for a wide print, in
    // the ANSI code page: tests compare ASCII text.
    static std::vector<std::wstring> &Lines()
    {
        static std::vector<std::wstring> lines;
        return lines;
    }

    // Every print so far run together, narrowed back byte by byte.
    std::string text() const
    {
        std::string all;
        for (const std::wstring &line : Lines())
            for (wchar_t c : line)
                all.push_back(static_cast<char>(c));
        return all;
    }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS *info)
    {
        const EXCEPTION_RECORD &record = *info->ExceptionRecord;
        if (record.NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
            Lines().emplace_back(reinterpret_cast<const wchar_t *>(record.ExceptionInformation[1]));
            return EXCEPTION_CONTINUE_EXECUTION; // no narrow copy follows
        }
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            const auto length = static_cast<size_t>(record.ExceptionInformation[0]);
            const auto *bytes = reinterpret_cast<const char *>(record.ExceptionInformation[1]);
            // The count includes the terminating zero.
            const std::string narrow(bytes, length > 0 && bytes[length - 1] == '\0' ? length - 1 : length);
            Lines().emplace_back(narrow.begin(), narrow.end());
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    PVOID m_handler;
};

} // namespace qovi_test
