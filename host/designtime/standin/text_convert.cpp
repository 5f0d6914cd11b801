// Text conversions through the Win32 converters.
#include "text_convert.h"

namespace qovi {
namespace designtime {

std::string utf8_of(const std::wstring &text)
{
    // An empty text returns at once, as the converter does not take a zero length.
    if (text.empty())
        return {};
    // The first call, with no buffer, gives the byte count needed and the second fills a string of
    // that size; a failed conversion gives 0, so an empty string.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string utf8_of(LPCWSTR text)
{
    // A null pointer gives an empty string.
    return text ? utf8_of(std::wstring(text)) : std::string();
}

std::wstring wide_of(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    // Same two-call pattern as utf8_of, counting wide characters this time.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

CString cstring_of(const std::string &utf8)
{
    const std::wstring w = wide_of(utf8);
    return CString(w.c_str(), static_cast<int>(w.size()));
}

bool same_name(const std::wstring &a, const std::wstring &b)
{
    // An ordinal comparison with case ignored, independent of locale: "Font" and "FONT" are the
    // same name.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

} // namespace designtime
} // namespace qovi
