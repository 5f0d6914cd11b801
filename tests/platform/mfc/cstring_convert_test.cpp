// CString to and from byte encodings: UTF-8 for the property stream, code
// page 936 for font face names, and the ATL-style conversion objects.
#include <afx.h>
#include <atlconv.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const char kNameUtf8[] = "\xe5\x90\x8d\xe7\xa7\xb0"; // 名称
const char kNameGbk[] = "\xc3\xfb\xb3\xc6"; // 名称 in code page 936

// An empty CString converts to an empty std::string.
TEST(CStringUtf8, ChineseGivesItsUtf8Bytes)
{
    EXPECT_EQ(std::string(kNameUtf8), qovi::ToUtf8(L"名称"));
    EXPECT_EQ(std::string(), qovi::ToUtf8(CString()));
}

class Utf8RoundTrip : public testing::TestWithParam<const wchar_t *> {};

// Going to UTF-8 and back must give the same text and the same length in UTF-16 units. The emoji
// checks that surrogate pairs survive, and the empty string checks zero bytes. The byte count is
// passed, so no terminator is relied on.
TEST_P(Utf8RoundTrip, ComesBackUnchanged)
{
    const CString original(GetParam());
    const std::string bytes = qovi::ToUtf8(original);
    const CString back = qovi::FromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_STREQ(original.GetString(), back.GetString());
    EXPECT_EQ(original.GetLength(), back.GetLength());
}

INSTANTIATE_TEST_SUITE_P(CString, Utf8RoundTrip,
                         testing::Values(L"名称", L"自由绘制曲线构件[3.32]", L"plain ASCII", L"混合 mixed \U0001F600 ∑",
                                         L""));

// The count limits how many bytes are read: 3 gives only the first character, and no count reads
// to the terminator. An explicit count keeps an embedded zero as a character, giving length 3. A
// null pointer or a count of 0 gives empty text.
TEST(CStringUtf8, CountSelectsTheBytes)
{
    EXPECT_STREQ(L"名", qovi::FromUtf8(kNameUtf8, 3).GetString());
    EXPECT_STREQ(L"名称", qovi::FromUtf8(kNameUtf8).GetString());
    EXPECT_EQ(3, qovi::FromUtf8("a\0b", 3).GetLength());
    EXPECT_TRUE(qovi::FromUtf8(nullptr).IsEmpty());
    EXPECT_TRUE(qovi::FromUtf8(kNameUtf8, 0).IsEmpty());
}

// A byte that cannot start a sequence becomes U+FFFD, and decoding resumes at the next byte, so a
// and b both survive.
TEST(CStringUtf8, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_STREQ(L"a\xfffd"
                 L"b",
                 qovi::FromUtf8("a\xff"
                                "b")
                     .GetString());
    // A sequence cut short at the end of the count.
    EXPECT_STREQ(L"\xfffd", qovi::FromUtf8(kNameUtf8, 2).GetString());
}

// A count of -1 reads to the terminator. The last check encodes to code page 936 and decodes
// again, which must return the same text.
TEST(CStringCodePage, Gbk936BothWays)
{
    EXPECT_EQ(std::string(kNameGbk), qovi::ToCodePage(L"名称", 936));
    EXPECT_STREQ(L"名称", qovi::FromCodePage(kNameGbk, -1, 936).GetString());
    EXPECT_STREQ(L"宋体", qovi::FromCodePage(qovi::ToCodePage(L"宋体", 936).c_str(), -1, 936).GetString());
}

TEST(AtlConversion, ConvertsInTheGivenCodePage)
{
    EXPECT_STREQ(L"名称", CA2W(kNameGbk, 936));
    EXPECT_STREQ(L"名称", CA2W(kNameUtf8, CP_UTF8));
    EXPECT_STREQ(kNameUtf8, CW2A(L"名称", CP_UTF8));
    EXPECT_STREQ(kNameGbk, CW2A(L"名称", 936));
    EXPECT_STREQ(L"", CA2W(""));
}

// A null input gives a null result, not an empty string.
TEST(AtlConversion, NullStaysNull)
{
    EXPECT_EQ(nullptr, static_cast<LPWSTR>(CA2W(nullptr)));
    EXPECT_EQ(nullptr, static_cast<LPSTR>(CW2A(nullptr)));
}

// With no code page given, CA2W must agree with CString's narrow constructor. Reading the same
// bytes as UTF-8 is expected to differ, which holds only when the ANSI code page is not UTF-8,
// hence the skip.
TEST(AtlConversion, NarrowDefaultsToTheAnsiCodePageLikeCString)
{
    const char narrow[] = "Ab\xe9\xc3\xfb";
    EXPECT_STREQ(static_cast<LPWSTR>(CA2W(narrow)), CString(narrow).GetString());
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "the ANSI code page is UTF-8 here";
    EXPECT_STRNE(static_cast<LPWSTR>(CA2W(narrow, CP_UTF8)), CString(narrow).GetString());
}

} // namespace
