// CString::Format through the Microsoft C runtime's wide printf. mingw-w64's
// own ISO printf (vswprintf under __USE_MINGW_ANSI_STDIO) reads %s as a
// narrow string; _vscwprintf and _vsnwprintf are imported from msvcrt.dll
// and read it as a wide one, as MFC code expects.
#include "mfc_private.h"

#include <cwchar>

bool qovi_mfc::FormatWide(const wchar_t *format, va_list args, std::wstring &out)
{
    out.clear();
    if (format == nullptr)
        return false;
    va_list measure;
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length < 0)
        return false;
    if (length == 0)
        return true;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    va_list write;
    va_copy(write, args);
    const int written = _vsnwprintf(&text[0], text.size(), format, write);
    va_end(write);
    if (written < 0)
        return false;
    text.resize(static_cast<size_t>(written));
    out = std::move(text);
    return true;
}

void CString::FormatV(PCXSTR format, va_list args)
{
    std::wstring text;
    qovi_mfc::FormatWide(format, args, text);
    m_text = std::move(text);
}

void CString::AppendFormatV(PCXSTR format, va_list args)
{
    std::wstring text;
    if (qovi_mfc::FormatWide(format, args, text))
        m_text += text;
}

void CString::FormatUnchecked(PCXSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormatUnchecked(PCXSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}
