// CString construction, access, search, edit and comparison.
#include "mfc_private.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <stdexcept>

namespace {

// A null pointer or a length of zero or less gives an empty string; otherwise the length is kept
// as given and exactly that many characters are read.
int ClampedLength(const wchar_t *text, int length)
{
    if (text == nullptr || length <= 0)
        return 0;
    return length;
}

// The zero test is needed because std::wcschr also finds the set's own terminator, so without it
// L'\0' would count as a member of every set, even an empty one.
bool IsInSet(wchar_t ch, const wchar_t *set)
{
    return ch != L'\0' && std::wcschr(set, ch) != nullptr;
}

template <class Pred>
void TrimLeftWhile(std::wstring &text, Pred pred)
{
    // This is the first character that fails pred, so the erase drops only the leading run; a
    // string where every character matches becomes empty.
    const auto first = std::find_if_not(text.begin(), text.end(), pred);
    text.erase(text.begin(), first);
}

template <class Pred>
void TrimRightWhile(std::wstring &text, Pred pred)
{
    // last.base() points one past the last character that fails pred, so the erase keeps
    // everything up to it; for L"ab  " with IsSpace, base() lands on index 2 and two characters
    // go.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), pred);
    text.erase(last.base(), text.end());
}

bool IsSpace(wchar_t ch)
{
    return std::iswspace(ch) != 0;
}

// Null becomes an empty literal, so callers can pass the result straight to the standard string
// and wide-character functions.
const wchar_t *NonNull(const wchar_t *text)
{
    return text == nullptr ? L"" : text;
}

} // namespace

CString::CString(PCXSTR text) : m_text(NonNull(text)) {}

CString::CString(PCXSTR text, int length) : m_text(NonNull(text), ClampedLength(text, length)) {}

// The narrow text is converted with the ANSI code page, and count -1 reads up to its terminator.
CString::CString(PCYSTR text) : m_text(text == nullptr ? std::wstring() : qovi_mfc::MultiByteToWide(text, -1, CP_ACP))
{
}

CString::CString(PCYSTR text, int length)
    : m_text(text == nullptr || length <= 0 ? std::wstring() : qovi_mfc::MultiByteToWide(text, length, CP_ACP))
{
}

// A negative repeat is raised to zero, which gives an empty string.
CString::CString(XCHAR ch, int repeat) : m_text(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString &CString::operator=(PCXSTR text)
{
    m_text = NonNull(text);
    return *this;
}

CString &CString::operator=(PCYSTR text)
{
    return *this = CString(text);
}

CString &CString::operator=(XCHAR ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString::XCHAR CString::GetAt(int index) const
{
    // The test allows an index equal to the length, which answers the terminating L'\0' from
    // c_str().
    if (index < 0 || index > GetLength())
        throw std::out_of_range("CString::GetAt: index outside the text");
    return m_text.c_str()[index];
}

CString::PXSTR CString::GetBuffer()
{
    return &m_text[0];
}

CString::PXSTR CString::GetBuffer(int minLength)
{
    // This only grows the text: a shorter request leaves it as it is, and new room is filled with
    // L'\0'.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength), L'\0');
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first L'\0' written into the buffer; for example,
    // GetBuffer(10) on L"ab", then writing L"abc" and a zero, then ReleaseBuffer() leaves L"abc".
    if (newLength < 0)
        newLength = static_cast<int>(std::wcslen(m_text.c_str()));
    // The new length never exceeds the current size, so a larger request just keeps the text.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString CString::Left(int count) const
{
    // Out-of-range counts are clamped, so Left(-1) is empty and Left(100) on a five-character
    // string copies all five.
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.c_str(), count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.c_str() + (GetLength() - count), count);
}

CString CString::Mid(int first) const
{
    // Passing the full length as the count lets the clamp in the two-argument form take everything
    // from first to the end.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is clamped before count, so the count's limit of GetLength() - first is never
    // negative; Mid(2, 100) on L"hello" gives first 2, count 3 and L"llo".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.c_str() + first, count);
}

int CString::Find(PCXSTR sub, int start) const
{
    // start may equal the length; there only an empty sub matches, and wcsstr then answers that
    // position.
    if (sub == nullptr || start < 0 || start > GetLength())
        return -1;
    const wchar_t *hit = std::wcsstr(m_text.c_str() + start, sub);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_text.c_str());
}

int CString::Find(XCHAR ch, int start) const
{
    // Unlike the substring form, a start equal to the length gives -1.
    if (start < 0 || start >= GetLength())
        return -1;
    const wchar_t *hit = std::wcschr(m_text.c_str() + start, ch);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_text.c_str());
}

int CString::ReverseFind(XCHAR ch) const
{
    // wcsrchr also finds the terminator, so searching for L'\0' answers the length.
    const wchar_t *hit = std::wcsrchr(m_text.c_str(), ch);
    return hit == nullptr ? -1 : static_cast<int>(hit - m_text.c_str());
}

int CString::Replace(PCXSTR oldText, PCXSTR newText)
{
    // An empty oldText would match at every position, so it is refused with a count of zero.
    if (oldText == nullptr || *oldText == L'\0')
        return 0;
    const std::wstring from(oldText);
    const std::wstring to(NonNull(newText));
    int count = 0;
    // Each new search begins after the inserted text, so replacements are never rescanned;
    // replacing L"x" by L"xx" in L"x" gives L"xx" and a count of 1 instead of looping.
    for (size_t pos = m_text.find(from); pos != std::wstring::npos; pos = m_text.find(from, pos + to.size())) {
        m_text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Replace(XCHAR oldCh, XCHAR newCh)
{
    // Equal characters change nothing and report zero replacements, even where the character
    // occurs.
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (wchar_t &ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

CString &CString::Trim()
{
    return TrimRight().TrimLeft();
}
CString &CString::Trim(XCHAR target)
{
    return TrimRight(target).TrimLeft(target);
}
CString &CString::Trim(PCXSTR targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString &CString::TrimLeft()
{
    TrimLeftWhile(m_text, IsSpace);
    return *this;
}

CString &CString::TrimLeft(XCHAR target)
{
    TrimLeftWhile(m_text, [target](wchar_t ch) { return ch == target; });
    return *this;
}

CString &CString::TrimLeft(PCXSTR targets)
{
    // A null set is treated as empty, so nothing is trimmed.
    const wchar_t *set = NonNull(targets);
    TrimLeftWhile(m_text, [set](wchar_t ch) { return IsInSet(ch, set); });
    return *this;
}

CString &CString::TrimRight()
{
    TrimRightWhile(m_text, IsSpace);
    return *this;
}

CString &CString::TrimRight(XCHAR target)
{
    TrimRightWhile(m_text, [target](wchar_t ch) { return ch == target; });
    return *this;
}

CString &CString::TrimRight(PCXSTR targets)
{
    const wchar_t *set = NonNull(targets);
    TrimRightWhile(m_text, [set](wchar_t ch) { return IsInSet(ch, set); });
    return *this;
}

// The C runtime's case mapping, as MFC's CString uses.
CString &CString::MakeUpper()
{
    // Each character is mapped on its own under the current C locale, so the length never changes.
    for (wchar_t &ch : m_text)
        ch = static_cast<wchar_t>(std::towupper(ch));
    return *this;
}

CString &CString::MakeLower()
{
    for (wchar_t &ch : m_text)
        ch = static_cast<wchar_t>(std::towlower(ch));
    return *this;
}

int CString::Compare(PCXSTR other) const
{
    // A null argument compares as an empty string, and the sign of wcscmp is the result.
    return std::wcscmp(m_text.c_str(), NonNull(other));
}

int CString::CompareNoCase(PCXSTR other) const
{
    // _wcsicmp is the Microsoft C runtime's case-insensitive comparison.
    return _wcsicmp(m_text.c_str(), NonNull(other));
}

CString &CString::operator+=(const CString &other)
{
    m_text += other.m_text;
    return *this;
}

CString &CString::operator+=(PCXSTR text)
{
    m_text += NonNull(text);
    return *this;
}

CString &CString::operator+=(XCHAR ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString &a, const CString &b)
{
    // Each sum copies the left operand and appends the right one, leaving both inputs unchanged.
    return CString(a) += b;
}
CString operator+(const CString &a, CString::PCXSTR b)
{
    return CString(a) += b;
}
CString operator+(CString::PCXSTR a, const CString &b)
{
    return CString(a) += b;
}
CString operator+(const CString &a, CString::XCHAR b)
{
    return CString(a) += b;
}
CString operator+(CString::XCHAR a, const CString &b)
{
    return CString(a) += b;
}

bool operator==(const CString &a, const CString &b)
{
    return a.Compare(b) == 0;
}
bool operator==(const CString &a, CString::PCXSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(CString::PCXSTR a, const CString &b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString &a, const CString &b)
{
    return !(a == b);
}
bool operator!=(const CString &a, CString::PCXSTR b)
{
    return !(a == b);
}
bool operator!=(CString::PCXSTR a, const CString &b)
{
    return !(a == b);
}
bool operator<(const CString &a, const CString &b)
{
    return a.Compare(b) < 0;
}
bool operator<(const CString &a, CString::PCXSTR b)
{
    return a.Compare(b) < 0;
}
bool operator<(CString::PCXSTR a, const CString &b)
{
    // The comparison runs on b, so its sign is reversed: a < b holds when b compares greater than
    // a.
    return b.Compare(a) > 0;
}
bool operator>(const CString &a, const CString &b)
{
    // The remaining orderings are built on operator<, so they agree with Compare.
    return b < a;
}
bool operator<=(const CString &a, const CString &b)
{
    return !(b < a);
}
bool operator>=(const CString &a, const CString &b)
{
    return !(a < b);
}
