// CString construction, access, search, edit and comparison.
#include <afx.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// A null pointer gives empty text. (text, count) takes the first count characters, and (character,
// count) repeats the character, where a count of 0 gives empty text.
TEST(CStringConstruct, FromWideText)
{
    EXPECT_STREQ(L"名称", CString(L"名称").GetString());
    EXPECT_TRUE(CString(static_cast<const wchar_t *>(nullptr)).IsEmpty());
    EXPECT_STREQ(L"ab", CString(L"abc", 2).GetString());
    EXPECT_STREQ(L"xxx", CString(L'x', 3).GetString());
    EXPECT_TRUE(CString(L'x', 0).IsEmpty());
}

// GetLength counts UTF-16 code units, so a character stored as a surrogate pair counts as 2.
TEST(CStringConstruct, CountsUtf16Units)
{
    EXPECT_EQ(2, CString(L"名称").GetLength());
    EXPECT_EQ(2, CString(L"\U0001F600").GetLength());
    EXPECT_EQ(0, CString().GetLength());
}

// With an explicit length the constructor copies past the zero, so the text has 3 units and index
// 2 is 'b'.
TEST(CStringConstruct, KeepsEmbeddedZeros)
{
    const CString text(L"a\0b", 3);
    EXPECT_EQ(3, text.GetLength());
    EXPECT_EQ(L'b', text.GetAt(2));
}

// Narrow text is converted through the process's ANSI code page. ASCII converts the same
// everywhere, but the last check holds only under code page 1252, so other code pages skip it.
TEST(CStringConstruct, NarrowTextIsInTheAnsiCodePage)
{
    EXPECT_STREQ(L"plain ascii", CString("plain ascii").GetString());
    EXPECT_STREQ(L"ab", CString("abc", 2).GetString());
    if (GetACP() != 1252)
        GTEST_SKIP() << "expects code page 1252, this process has " << GetACP();
    EXPECT_STREQ(L"caf\u00e9", CString("caf\xe9").GetString());
}

// An index equal to the length returns the terminating zero. Anything beyond that, or negative,
// throws std::out_of_range.
TEST(CStringAccess, GetAtAllowsTheTerminator)
{
    const CString text(L"名称");
    EXPECT_EQ(L'名', text[0]);
    EXPECT_EQ(L'称', text.GetAt(1));
    EXPECT_EQ(L'\0', text.GetAt(2));
    EXPECT_THROW(text.GetAt(3), std::out_of_range);
    EXPECT_THROW(text.GetAt(-1), std::out_of_range);
}

// Empty leaves a valid empty string, so the LPCWSTR cast yields "" rather than null.
TEST(CStringAccess, EmptyClearsTheText)
{
    CString text(L"abc");
    EXPECT_FALSE(text.IsEmpty());
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(text));
}

// GetBuffer(10) gives room for at least 10 characters, holding the current text. ReleaseBuffer
// with no length measures up to the first zero, here 4 characters.
TEST(CStringBuffer, WrittenTextGetsItsLengthOnRelease)
{
    CString text(L"ab");
    wchar_t *buffer = text.GetBuffer(10);
    EXPECT_STREQ(L"ab", buffer);
    wcscpy(buffer, L"名称和值");
    text.ReleaseBuffer();
    EXPECT_EQ(4, text.GetLength());
    EXPECT_STREQ(L"名称和值", text.GetString());
}

// ReleaseBuffer(2) sets the length to 2, cutting "abcdef" to "ab". A length of 50, past both the
// text and the requested buffer, is expected to leave "ab" unchanged.
TEST(CStringBuffer, ReleaseWithALengthCutsThere)
{
    CString text(L"abcdef");
    text.GetBuffer();
    text.ReleaseBuffer(2);
    EXPECT_STREQ(L"ab", text.GetString());
    text.GetBuffer(1);
    text.ReleaseBuffer(50);
    EXPECT_STREQ(L"ab", text.GetString());
}

// One Left, Right or Mid call on the 8-unit text "名称[3.32]", with its expected result.
struct SliceCase {
    const char *name;
    CString (*slice)(const CString &);
    const wchar_t *expected;
};

// Counts are clamped to the text: Left(-3) gives empty text, and Left(99) or Right(99) gives the
// whole text. Mid(6, 10) starts at '2' and stops at the end, giving "2]". A start past the end
// gives empty text, and Mid(-2, 1) starts from 0, giving "名".
const SliceCase kSliceCases[] = {
    {"left", [](const CString &s) { return s.Left(2); }, L"名称"},
    {"left_zero", [](const CString &s) { return s.Left(0); }, L""},
    {"left_negative", [](const CString &s) { return s.Left(-3); }, L""},
    {"left_past_end", [](const CString &s) { return s.Left(99); }, L"名称[3.32]"},
    {"right", [](const CString &s) { return s.Right(3); }, L"32]"},
    {"right_past_end", [](const CString &s) { return s.Right(99); }, L"名称[3.32]"},
    {"mid_to_end", [](const CString &s) { return s.Mid(2); }, L"[3.32]"},
    {"mid_count", [](const CString &s) { return s.Mid(3, 4); }, L"3.32"},
    {"mid_count_past_end", [](const CString &s) { return s.Mid(6, 10); }, L"2]"},
    {"mid_start_past_end", [](const CString &s) { return s.Mid(20); }, L""},
    {"mid_negative_start", [](const CString &s) { return s.Mid(-2, 1); }, L"名"},
};

class Slice : public testing::TestWithParam<SliceCase> {};

TEST_P(Slice, ClampsLikeMfc)
{
    EXPECT_STREQ(GetParam().expected, GetParam().slice(CString(L"名称[3.32]")).GetString());
}

INSTANTIATE_TEST_SUITE_P(CString, Slice, testing::ValuesIn(kSliceCases),
                         [](const testing::TestParamInfo<SliceCase> &info) { return info.param.name; });

// One Find or ReverseFind call, with the expected position, or -1 when the target is absent.
struct FindCase {
    const char *name;
    int (*find)(const CString &);
    int expected;
};

// Find(ch, start) begins at start: 'a' from 5 skips index 4 and finds 8, while a start of 9, the
// length, finds nothing. Text search from 4 finds the "ba" at 7. A negative start gives -1 here,
// an empty needle matches at the start itself (3), and ReverseFind gives the last 'a' (8).
const FindCase kFindCases[] = {
    {"char", [](const CString &s) { return s.Find(L'['); }, 2},
    {"char_from", [](const CString &s) { return s.Find(L'a', 5); }, 8},
    {"char_absent", [](const CString &s) { return s.Find(L'z'); }, -1},
    {"char_start_at_end", [](const CString &s) { return s.Find(L'a', 9); }, -1},
    {"text", [](const CString &s) { return s.Find(L"ba"); }, 3},
    {"text_from", [](const CString &s) { return s.Find(L"ba", 4); }, 7},
    {"text_absent", [](const CString &s) { return s.Find(L"bb"); }, -1},
    {"text_negative_start", [](const CString &s) { return s.Find(L"a", -1); }, -1},
    {"empty_text", [](const CString &s) { return s.Find(L"", 3); }, 3},
    {"reverse", [](const CString &s) { return s.ReverseFind(L'a'); }, 8},
    {"reverse_absent", [](const CString &s) { return s.ReverseFind(L'z'); }, -1},
    {"chinese", [](const CString &s) { return s.Find(L"称"); }, 1},
};

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, AnswersThePosition)
{
    // Positions: 名0 称1 [2 b3 a4 ]5 _6 b7 a8.
    EXPECT_EQ(GetParam().expected, GetParam().find(CString(L"名称[ba]_ba")));
}

INSTANTIATE_TEST_SUITE_P(CString, Find, testing::ValuesIn(kFindCases),
                         [](const testing::TestParamInfo<FindCase> &info) { return info.param.name; });

// One Replace call with the count of replacements it must return and the resulting text.
struct ReplaceCase {
    const char *name;
    const wchar_t *text;
    const wchar_t *from;
    const wchar_t *to;
    int count;
    const wchar_t *expected;
};

// Matches are taken left to right without overlap, so in "aaa" the first "aa" becomes "b" and the
// last "a" stays: 1 replacement. Inserted text is not searched again, so replacing a with aa in
// "aa" ends as "aaaa" after 2. An empty old string replaces nothing and returns 0.
const ReplaceCase kReplaceCases[] = {
    {"every_occurrence", L"a.b.c", L".", L"::", 2, L"a::b::c"},
    {"left_to_right_no_overlap", L"aaa", L"aa", L"b", 1, L"ba"},
    {"replacement_contains_old", L"aa", L"a", L"aa", 2, L"aaaa"},
    {"to_empty", L"x名x称x", L"x", L"", 3, L"名称"},
    {"absent", L"abc", L"z", L"y", 0, L"abc"},
    {"empty_old_changes_nothing", L"abc", L"", L"y", 0, L"abc"},
};

class Replace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, CountsAndRewrites)
{
    CString text(GetParam().text);
    EXPECT_EQ(GetParam().count, text.Replace(GetParam().from, GetParam().to));
    EXPECT_STREQ(GetParam().expected, text.GetString());
}

INSTANTIATE_TEST_SUITE_P(CString, Replace, testing::ValuesIn(kReplaceCases),
                         [](const testing::TestParamInfo<ReplaceCase> &info) { return info.param.name; });

// Replacing a character with itself is expected to report 0, even though '+' occurs twice.
TEST(CStringEdit, ReplaceCharacters)
{
    CString text(L"a-b-c");
    EXPECT_EQ(2, text.Replace(L'-', L'+'));
    EXPECT_STREQ(L"a+b+c", text.GetString());
    EXPECT_EQ(0, text.Replace(L'+', L'+'));
}

// One trim call, with its input and expected text.
struct TrimCase {
    const char *name;
    void (*trim)(CString &);
    const wchar_t *text;
    const wchar_t *expected;
};

// With no argument, spaces, tabs, CR and LF are removed from the ends. With a character, only runs
// of that character at the ends go, so the inner '*' stays. A string argument is a set, not a
// sequence: TrimLeft("ab") removes any mix of a and b, here "abba", and stops at 'X'.
const TrimCase kTrimCases[] = {
    {"both_white", [](CString &s) { s.Trim(); }, L" \t名称 \r\n", L"名称"},
    {"left_white", [](CString &s) { s.TrimLeft(); }, L"  a b  ", L"a b  "},
    {"right_white", [](CString &s) { s.TrimRight(); }, L"  a b  ", L"  a b"},
    {"all_white", [](CString &s) { s.Trim(); }, L" \t ", L""},
    {"char", [](CString &s) { s.Trim(L'*'); }, L"**a*b**", L"a*b"},
    {"left_char", [](CString &s) { s.TrimLeft(L'0'); }, L"0010", L"10"},
    {"right_char", [](CString &s) { s.TrimRight(L'0'); }, L"0010", L"001"},
    {"set", [](CString &s) { s.Trim(L"[]"); }, L"[[3.32]]", L"3.32"},
    {"left_set", [](CString &s) { s.TrimLeft(L"ab"); }, L"abbaXab", L"Xab"},
    {"right_set", [](CString &s) { s.TrimRight(L"ab"); }, L"abbaXab", L"abbaX"},
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesOnlyTheEnds)
{
    CString text(GetParam().text);
    GetParam().trim(text);
    EXPECT_STREQ(GetParam().expected, text.GetString());
}

INSTANTIATE_TEST_SUITE_P(CString, Trim, testing::ValuesIn(kTrimCases),
                         [](const testing::TestParamInfo<TrimCase> &info) { return info.param.name; });

// MakeUpper and MakeLower return the string itself, so the call chains. Digits, '_' and Chinese
// characters have no case and are left as they are.
TEST(CStringEdit, CaseMappingLeavesOtherCharactersAlone)
{
    CString text(L"Tag_1 名称");
    EXPECT_STREQ(L"TAG_1 名称", text.MakeUpper().GetString());
    EXPECT_STREQ(L"tag_1 名称", text.MakeLower().GetString());
}

// Expected signs of Compare and CompareNoCase for a against b.
struct CompareCase {
    const wchar_t *a;
    const wchar_t *b;
    int compare;
    int compareNoCase;
};

// Compare is case-sensitive and puts "ABC" before "abc" (-1), while CompareNoCase finds them
// equal. A prefix, including the empty string, sorts first.
const CompareCase kCompareCases[] = {
    {L"abc", L"abc", 0, 0},  {L"ABC", L"abc", -1, 0},  {L"abd", L"abc", 1, 1},
    {L"ab", L"abc", -1, -1}, {L"配方", L"配方", 0, 0}, {L"", L"a", -1, -1},
};

// Reduces any int to -1, 0 or 1 so that only the sign of a comparison is checked. For example, -32
// gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CStringCompare, SignsOfCompareAndCompareNoCase)
{
    for (const CompareCase &c : kCompareCases) {
        // Adds the case's position in the table, taken as a pointer difference, to any failure
        // message.
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCompareCases));
        EXPECT_EQ(c.compare, Sign(CString(c.a).Compare(c.b)));
        EXPECT_EQ(c.compareNoCase, Sign(CString(c.a).CompareNoCase(c.b)));
    }
}

// == and != accept a wide literal on either side as well as another CString. < is strict, so a < a
// is false, while <= and >= hold.
TEST(CStringCompare, OperatorsCompareTheText)
{
    const CString a(L"abc");
    EXPECT_TRUE(a == L"abc");
    EXPECT_TRUE(L"abc" == a);
    EXPECT_TRUE(a == CString(L"abc"));
    EXPECT_TRUE(a != L"abd");
    EXPECT_FALSE(a != CString(L"abc"));
    EXPECT_TRUE(a < CString(L"abd"));
    EXPECT_TRUE(CString(L"ab") < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(CString(L"b") > a);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(a >= a);
}

// std::map orders its keys with operator<, so they come out sorted by text, "GROUP" before "TAG1"
// before "TAG2", whatever order they were given in.
TEST(CStringCompare, OrdersMapKeys)
{
    std::map<CString, int> map{{L"TAG2", 2}, {L"TAG1", 1}, {L"GROUP", 0}};
    std::vector<CString> keys;
    for (const auto &entry : map)
        keys.push_back(entry.first);
    ASSERT_EQ(3u, keys.size());
    EXPECT_STREQ(L"GROUP", keys[0].GetString());
    EXPECT_STREQ(L"TAG1", keys[1].GetString());
    EXPECT_STREQ(L"TAG2", keys[2].GetString());
}

// += accepts wide text, a single character and a CString. + builds a new string with a character
// or literal on either side and leaves text itself unchanged, as the later checks show.
TEST(CStringConcat, PlusAndPlusEquals)
{
    CString text(L"名");
    text += L"称";
    text += L'[';
    text += CString(L"3.32");
    EXPECT_STREQ(L"名称[3.32", text.GetString());
    EXPECT_STREQ(L"名称[3.32]", (text + L']').GetString());
    EXPECT_STREQ(L"<名称[3.32", (L'<' + text).GetString());
    EXPECT_STREQ(L"x名称[3.32", (L"x" + text).GetString());
    EXPECT_STREQ(L"名称[3.32y", (text + L"y").GetString());
    EXPECT_STREQ(L"名称[3.32名称[3.32", (text + text).GetString());
}

// Assignment replaces the text. A narrow literal is converted to wide text, and a null pointer
// empties it.
TEST(CStringConcat, AssignmentReplacesTheText)
{
    CString text(L"old");
    text = L"新";
    EXPECT_STREQ(L"新", text.GetString());
    text = L'c';
    EXPECT_STREQ(L"c", text.GetString());
    text = "narrow";
    EXPECT_STREQ(L"narrow", text.GetString());
    text = static_cast<const wchar_t *>(nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
