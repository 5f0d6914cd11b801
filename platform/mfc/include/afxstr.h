#pragma once
// CString: the wide (UTF-16) string of the layer, with the MFC member set the
// components use. Storage is a std::wstring; embedded zeros are kept, but
// comparisons and conversions stop at the first zero, as the C functions
// behind MFC's CString do.
#include <windows.h>

#include <cstdarg>
#include <string>
#include <type_traits>

class CString;

namespace qovi_mfc_detail {
// Format's arguments go through C varargs. A CString object cannot (it is not
// trivially copyable), so it is passed as its character pointer.
inline const wchar_t *FormatArg(const CString &text);
template <class T>
inline T FormatArg(T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T> || std::is_null_pointer_v<T>,
                  "CString::Format takes numbers, pointers and CString only");
    return value;
}
} // namespace qovi_mfc_detail

class CString {
public:
    using XCHAR = wchar_t;
    using PXSTR = wchar_t *;
    using PCXSTR = const wchar_t *;
    using YCHAR = char;
    using PCYSTR = const char *;

    CString() = default;
    CString(const CString &) = default;
    CString(CString &&) noexcept = default;
    CString(PCXSTR text);
    CString(PCXSTR text, int length);
    // Narrow text is taken in the ANSI code page, as MFC's Unicode CString does.
    CString(PCYSTR text);
    CString(PCYSTR text, int length);
    explicit CString(XCHAR ch, int repeat = 1);
    ~CString() = default;

    CString &operator=(const CString &) = default;
    CString &operator=(CString &&) noexcept = default;
    CString &operator=(PCXSTR text);
    CString &operator=(PCYSTR text);
    CString &operator=(XCHAR ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    PCXSTR GetString() const { return m_text.c_str(); }
    operator PCXSTR() const { return m_text.c_str(); }

    // Index 0..GetLength(); GetLength() gives the terminating zero.
    // Anything else throws std::out_of_range.
    XCHAR GetAt(int index) const;
    XCHAR operator[](int index) const { return GetAt(index); }

    // The buffer holds at least minLength characters plus a terminator and
    // starts with the current text; ReleaseBuffer fixes the new length
    // (-1: up to the first zero).
    PXSTR GetBuffer();
    PXSTR GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Counts and positions outside the text are clamped, as in MFC.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(PCXSTR sub, int start = 0) const;
    int Find(XCHAR ch, int start = 0) const;
    int ReverseFind(XCHAR ch) const;

    int Replace(PCXSTR oldText, PCXSTR newText);
    int Replace(XCHAR oldCh, XCHAR newCh);

    CString &Trim();
    CString &Trim(XCHAR target);
    CString &Trim(PCXSTR targets);
    CString &TrimLeft();
    CString &TrimLeft(XCHAR target);
    CString &TrimLeft(PCXSTR targets);
    CString &TrimRight();
    CString &TrimRight(XCHAR target);
    CString &TrimRight(PCXSTR targets);

    CString &MakeUpper();
    CString &MakeLower();

    int Compare(PCXSTR other) const;
    int CompareNoCase(PCXSTR other) const;

    // printf formatting with the Microsoft C runtime's wide rules: %s and %ls
    // take a wide string, %S and %hs a narrow one.
    template <class... Args>
    void Format(PCXSTR format, const Args &...args)
    {
        FormatUnchecked(format, qovi_mfc_detail::FormatArg(args)...);
    }
    template <class... Args>
    void AppendFormat(PCXSTR format, const Args &...args)
    {
        AppendFormatUnchecked(format, qovi_mfc_detail::FormatArg(args)...);
    }
    void FormatV(PCXSTR format, va_list args);
    void AppendFormatV(PCXSTR format, va_list args);

    // String resource from AfxGetResourceHandle() (or the given module).
    // FALSE, and the text unchanged, when there is no such (non-empty) string.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE module, UINT id);

    CString &operator+=(const CString &other);
    CString &operator+=(PCXSTR text);
    CString &operator+=(XCHAR ch);

private:
    void FormatUnchecked(PCXSTR format, ...);
    void AppendFormatUnchecked(PCXSTR format, ...);

    std::wstring m_text;
};

inline const wchar_t *qovi_mfc_detail::FormatArg(const CString &text)
{
    return text.GetString();
}

CString operator+(const CString &a, const CString &b);
CString operator+(const CString &a, CString::PCXSTR b);
CString operator+(CString::PCXSTR a, const CString &b);
CString operator+(const CString &a, CString::XCHAR b);
CString operator+(CString::XCHAR a, const CString &b);

bool operator==(const CString &a, const CString &b);
bool operator==(const CString &a, CString::PCXSTR b);
bool operator==(CString::PCXSTR a, const CString &b);
bool operator!=(const CString &a, const CString &b);
bool operator!=(const CString &a, CString::PCXSTR b);
bool operator!=(CString::PCXSTR a, const CString &b);
bool operator<(const CString &a, const CString &b);
bool operator<(const CString &a, CString::PCXSTR b);
bool operator<(CString::PCXSTR a, const CString &b);
bool operator>(const CString &a, const CString &b);
bool operator<=(const CString &a, const CString &b);
bool operator>=(const CString &a, const CString &b);

// Explicit conversions for byte streams (the property stream stores UTF-8).
// Both stop at the first zero when the count is -1. Invalid input becomes
// U+FFFD, as the Win32 converters do.
namespace qovi {
std::string ToUtf8(const CString &text);
CString FromUtf8(const char *bytes, int count = -1);
std::string ToCodePage(const CString &text, UINT codePage);
CString FromCodePage(const char *bytes, int count, UINT codePage);
} // namespace qovi
