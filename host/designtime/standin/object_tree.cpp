// ObjectTree find and replace over one text.
#include "object_tree.h"

#include <string>

namespace {

std::wstring to_wide(const CString &text)
{
    // Copies by length, so the result has exactly GetLength characters even if some are NUL.
    return std::wstring(text.GetString(), text.GetLength());
}

// Case folding one character at a time keeps the positions of the folded text
// those of the original.
std::wstring folded(std::wstring text)
{
    // CharLowerBuffW lowers in place and keeps the length; an empty text skips the call.
    if (!text.empty())
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool is_name_char(wchar_t c)
{
    // Every character from 0x80 up counts as part of a name, as do letters, digits, underscore and
    // dot, so in a.b neither a nor b stands alone.
    if (c >= 0x80)
        return true;
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'.';
}

bool stands_alone(const std::wstring &text, size_t pos, size_t length)
{
    // For text "ab+abc" and a length of 2, the match at 0 stands alone because '+' follows it; the
    // one at 3 does not, because 'c' follows.
    const bool free_before = pos == 0 || !is_name_char(text[pos - 1]);
    const bool free_after = pos + length >= text.size() || !is_name_char(text[pos + length]);
    return free_before && free_after;
}

// Positions of find in text, left to right and not overlapping; whole_names
// keeps only those that stand as a name of their own.
std::wstring replaced(const std::wstring &text, const std::wstring &haystack, const std::wstring &needle,
                      const std::wstring &replacement, bool whole_names, int &count)
{
    std::wstring out;
    size_t from = 0;
    // Searches haystack but copies pieces from text, so the two must share their length and
    // positions.
    size_t pos = haystack.find(needle);
    while (pos != std::wstring::npos) {
        if (whole_names && !stands_alone(haystack, pos, needle.size())) {
            // A rejected match moves on by one character, so a candidate starting inside it is
            // still tried; an accepted match resumes after its end.
            pos = haystack.find(needle, pos + 1);
            continue;
        }
        out.append(text, from, pos - from);
        out += replacement;
        ++count;
        from = pos + needle.size();
        pos = haystack.find(needle, from);
    }
    out.append(text, from, std::wstring::npos);
    return out;
}

} // namespace

namespace ObjectTree {

int replaceName(CString &text, const CString &oldName, const CString &newName)
{
    // An empty name replaces nothing and gives 0.
    if (oldName.IsEmpty())
        return 0;
    const std::wstring original = to_wide(text);
    int count = 0;
    // The old name matches in any case but only as a whole name; the new name is inserted as
    // given.
    const std::wstring result =
        replaced(original, folded(original), folded(to_wide(oldName)), to_wide(newName), true, count);
    // text is reassigned only when something was replaced.
    if (count > 0)
        text = CString(result.c_str(), static_cast<int>(result.size()));
    return count;
}

int replaceText(CString &text, const CString &find, const CString &replacement, const ObjectMatcher &matcher)
{
    if (find.IsEmpty())
        return 0;
    // With wholeText, either the whole text matches by findText's rules and is replaced once, or
    // it stays as it is.
    if (matcher.wholeText) {
        if (!findText(text, find, matcher))
            return 0;
        text = replacement;
        return 1;
    }
    const std::wstring original = to_wide(text);
    const std::wstring haystack = matcher.matchCase ? original : folded(original);
    const std::wstring needle = matcher.matchCase ? to_wide(find) : folded(to_wide(find));
    int count = 0;
    // Without wholeText, every occurrence is replaced with no whole-name test, ignoring case
    // unless matchCase is set.
    const std::wstring result = replaced(original, haystack, needle, to_wide(replacement), false, count);
    if (count > 0)
        text = CString(result.c_str(), static_cast<int>(result.size()));
    return count;
}

bool findText(const CString &text, const CString &find, const ObjectMatcher &matcher)
{
    if (find.IsEmpty())
        return false;
    const std::wstring haystack = matcher.matchCase ? to_wide(text) : folded(to_wide(text));
    const std::wstring needle = matcher.matchCase ? to_wide(find) : folded(to_wide(find));
    // With wholeText the whole text must equal find; otherwise find need only occur somewhere in
    // it.
    return matcher.wholeText ? haystack == needle : haystack.find(needle) != std::wstring::npos;
}

} // namespace ObjectTree
