// CString::Format follows the Microsoft C runtime's wide printf: %s is a
// wide string, %S a narrow one, exponents have three digits.
#include <afx.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One Format call applied to a CString that already holds text, with the exact wide text expected.
struct FormatCase {
    const char *name;
    std::function<void(CString &)> format;
    const wchar_t *expected;
};

// %S and %hs take narrow strings and %ls a wide one. In star_width the width and precision come
// from int arguments placed before each value: 4 pads 7 to four columns, and 2 gives 1/3 as 0.33.
// In long_double_l, %.2lf prints 3.324 as 3.32.
const FormatCase kFormatCases[] = {
    {"wide_s_int_fixed", [](CString &s) { s.Format(L"%s|%d|%.2f", L"名称", 5, 1.5); }, L"名称|5|1.50"},
    {"narrow_S", [](CString &s) { s.Format(L"%S", "narrow"); }, L"narrow"},
    {"hs_and_ls", [](CString &s) { s.Format(L"%hs and %ls", "a", L"名"); }, L"a and 名"},
    {"signed", [](CString &s) { s.Format(L"%d %i", -42, 7); }, L"-42 7"},
    {"unsigned", [](CString &s) { s.Format(L"%u", 4000000000u); }, L"4000000000"},
    {"hex", [](CString &s) { s.Format(L"%x %X %08x %#x", 255, 255, 0xbeef, 16); }, L"ff FF 0000beef 0x10"},
    {"hex_colour", [](CString &s) { s.Format(L"%02X%02X%02X", 0x66, 0xFF, 0x9); }, L"66FF09"},
    {"general", [](CString &s) { s.Format(L"%g %g %g", 0.5, 100000.0, 1e20); }, L"0.5 100000 1e+020"},
    // msvcrt rounds a half away from zero (2.5 -> "3"), where ISO printf gives "2".
    {"precision", [](CString &s) { s.Format(L"%.3f %.0f %1.0f", 3.14159, 2.5, 7.0); }, L"3.142 3 7"},
    {"float_promoted", [](CString &s) { s.Format(L"%f", 1.5f); }, L"1.500000"},
    {"long_double_l", [](CString &s) { s.Format(L"%s[%.2lf]", L"自由绘制曲线构件", 3.324); },
     L"自由绘制曲线构件[3.32]"},
    {"width", [](CString &s) { s.Format(L"%8.3f|%-6d|%06d|%+d", 2.5, 42, 42, 3); }, L"   2.500|42    |000042|+3"},
    {"string_width", [](CString &s) { s.Format(L"%5s|%-5s|%.1s", L"ab", L"cd", L"名称"); }, L"   ab|cd   |名"},
    {"star_width", [](CString &s) { s.Format(L"%*d|%.*f", 4, 7, 2, 1.0 / 3); }, L"   7|0.33"},
    {"chars", [](CString &s) { s.Format(L"%c%C", L'名', 'A'); }, L"名A"},
    {"int64", [](CString &s) { s.Format(L"%I64d %lld", -9000000000LL, 9000000000LL); }, L"-9000000000 9000000000"},
    {"percent", [](CString &s) { s.Format(L"100%%"); }, L"100%"},
    {"cstring_argument", [](CString &s) { s.Format(L"<%s>", CString(L"对象")); }, L"<对象>"},
    {"empty_format", [](CString &s) { s.Format(L""); }, L""},
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

// Starting from "previous content" checks that Format replaces the text instead of appending. The
// length check catches leftover characters or a stray terminator that GetString alone would hide.
TEST_P(FormatTable, GivesMsvcrtWideText)
{
    CString text(L"previous content");
    GetParam().format(text);
    EXPECT_STREQ(GetParam().expected, text.GetString());
    EXPECT_EQ(static_cast<int>(wcslen(GetParam().expected)), text.GetLength());
}

INSTANTIATE_TEST_SUITE_P(CStringFormat, FormatTable, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

// Each AppendFormat adds its result after the existing text, so the Chinese prefix is kept.
TEST(CStringFormat, AppendFormatKeepsTheTextBefore)
{
    CString text(L"曲线");
    text.AppendFormat(L"%d", 3);
    text.AppendFormat(L"[%s]", L"x");
    EXPECT_STREQ(L"曲线3[x]", text.GetString());
}

// 10000 characters plus "-" and five digits make 10006. No part of a long result may be dropped.
TEST(CStringFormat, LongResultIsNotCut)
{
    const std::wstring longText(10000, L'字');
    CString text;
    text.Format(L"%s-%d", longText.c_str(), 12345);
    EXPECT_EQ(10006, text.GetLength());
    EXPECT_EQ(std::wstring(longText + L"-12345"), std::wstring(text.GetString()));
}

// Hands its variable arguments to FormatV as a va_list. va_end must come after FormatV has
// finished reading them.
void FormatThroughVaList(CString &text, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
}

TEST(CStringFormat, FormatVTakesAVaList)
{
    CString text;
    FormatThroughVaList(text, L"%s=%d", L"宽", 9);
    EXPECT_STREQ(L"宽=9", text.GetString());
}

// A null format is expected to leave empty text rather than fail.
TEST(CStringFormat, NullFormatGivesEmptyText)
{
    CString text(L"x");
    text.Format(static_cast<const wchar_t *>(nullptr));
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
