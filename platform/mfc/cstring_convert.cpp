// Code-page conversions of CString and the ATL-style conversion objects.
#include "mfc_private.h"

#include "atlconv.h"

#include <cstring>
#include <cwchar>

namespace qovi_mfc {

// count -1: up to and without the terminating zero.
std::wstring MultiByteToWide(const char *bytes, int count, UINT codePage)
{
    // A null input gives an empty string; count -1 is resolved with strlen, so the terminator is
    // not converted and the result carries no trailing L'\0'.
    if (bytes == nullptr)
        return {};
    if (count < 0)
        count = static_cast<int>(std::strlen(bytes));
    if (count == 0)
        return {};
    // The first call, with no buffer, only measures; a failed or empty conversion gives an empty
    // result.
    const int needed = ::MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring text(static_cast<size_t>(needed), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes, count, &text[0], needed);
    return text;
}

std::string WideToMultiByte(const wchar_t *text, int count, UINT codePage)
{
    if (text == nullptr)
        return {};
    if (count < 0)
        count = static_cast<int>(std::wcslen(text));
    if (count == 0)
        return {};
    // This is the same two-pass measure and fill as MultiByteToWide, in the other direction.
    const int needed = ::WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string bytes(static_cast<size_t>(needed), '\0');
    ::WideCharToMultiByte(codePage, 0, text, count, &bytes[0], needed, nullptr, nullptr);
    return bytes;
}

} // namespace qovi_mfc

namespace qovi {

std::string ToUtf8(const CString &text)
{
    return ToCodePage(text, CP_UTF8);
}

CString FromUtf8(const char *bytes, int count)
{
    return FromCodePage(bytes, count, CP_UTF8);
}

std::string ToCodePage(const CString &text, UINT codePage)
{
    // Count -1 stops at the first L'\0' in the text.
    return qovi_mfc::WideToMultiByte(text.GetString(), -1, codePage);
}

CString FromCodePage(const char *bytes, int count, UINT codePage)
{
    const std::wstring wide = qovi_mfc::MultiByteToWide(bytes, count, codePage);
    // The converted length is passed explicitly, so zeros produced from the input are kept.
    return CString(wide.c_str(), static_cast<int>(wide.size()));
}

} // namespace qovi

// m_valid is false only for a null input, which tells null apart from empty text.
CA2W::CA2W(LPCSTR text, UINT codePage) : m_text(qovi_mfc::MultiByteToWide(text, -1, codePage)), m_valid(text != nullptr)
{
}

CW2A::CW2A(LPCWSTR text, UINT codePage)
    : m_text(qovi_mfc::WideToMultiByte(text, -1, codePage)), m_valid(text != nullptr)
{
}
