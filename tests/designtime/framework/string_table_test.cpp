// The framework's English/Chinese words and the older revision's fixed texts.
#include "string_table.h"
#include "test_component.h"

#include <gtest/gtest.h>

namespace {

// Windows language ids for Chinese (PRC) and English (US).
constexpr LANGID kChinese = 2052;
constexpr LANGID kEnglish = 1033;

struct TableCase {
    int id;
    const wchar_t *english;
    const wchar_t *chinese;
};

class StringTableEntry : public ::testing::TestWithParam<TableCase> {};

// Each entry gives its English text for 1033, its Chinese text for 2052, and the English text for
// any other language id.
TEST_P(StringTableEntry, GivesTheTextOfTheLanguage)
{
    const StringTable *table = StringTable::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Lookup(GetParam().id, kEnglish), CString(GetParam().english));
    EXPECT_EQ(table->Lookup(GetParam().id, kChinese), CString(GetParam().chinese));
    EXPECT_EQ(table->Lookup(GetParam().id, 0x0407), CString(GetParam().english)); // any other language
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StringTableEntry,
    ::testing::Values(TableCase{10000, L"Black", L"黑  色"}, TableCase{10001, L"DarkBlue", L"藏青色"},
                      TableCase{10013, L"Slivery", L"银  色"}, TableCase{10015, L"White", L"白  色"},
                      TableCase{10101, L"Cancel", L"取消"}, TableCase{10102, L"Esc", L"取消"},
                      TableCase{10103, L"   No Fill", L"   没有填充"}, TableCase{10108, L"   Other", L"   其他颜色"},
                      TableCase{10112, L"FontColor", L"字符颜色"},
                      TableCase{10114, L"Undefined strings", L"未知的字符型对象"},
                      TableCase{10117, L"Check over! No error", L"组态结果检查完毕!\n组态设置正确, 没有错误!"},
                      TableCase{5006, L"Arial", L"宋体"}, TableCase{5003, L"Configuration error!", L"组态错误"}));

// Ids outside the table give empty strings, including 10016, which lies between the colour block
// and the 10100 block.
TEST(StringTable, UnknownIdsAreEmpty)
{
    EXPECT_TRUE(GetString(12345).IsEmpty());
    EXPECT_TRUE(GetString(10016).IsEmpty());
    EXPECT_TRUE(StringTable::Instance()->Lookup(9999, kChinese).IsEmpty());
}

// GetString picks the text by the thread's UI language: Chinese gets the Chinese text, any other
// language the English.
TEST(StringTable, FollowsTheThreadsUserInterfaceLanguage)
{
    const bool chinese = ::GetThreadUILanguage() == kChinese;
    EXPECT_EQ(GetString(10101), CString(chinese ? L"取消" : L"Cancel"));
    EXPECT_EQ(GetString(10102), CString(chinese ? L"取消" : L"Esc"));
}

// Counts ids with English text over three ranges: 2 + 16 + 18 = 36, so every id in each range must
// be present.
TEST(StringTable, HoldsThe36BuiltInEntries)
{
    int present = 0;
    for (int id : {5003, 5006})
        if (!StringTable::Instance()->Lookup(id, kEnglish).IsEmpty())
            ++present;
    for (int id = 10000; id <= 10015; ++id)
        if (!StringTable::Instance()->Lookup(id, kEnglish).IsEmpty())
            ++present;
    for (int id = 10100; id <= 10117; ++id)
        if (!StringTable::Instance()->Lookup(id, kEnglish).IsEmpty())
            ++present;
    EXPECT_EQ(present, 36);
}

// Add takes the Chinese text before the English one and replaces an existing id in this separate
// table only; the shared Instance keeps "OK".
TEST(StringTable, AddReplacesAnEntry)
{
    StringTable table;
    table.Fill();
    table.Add(10100, L"好", L"Fine");
    EXPECT_EQ(table.Lookup(10100, kEnglish), CString(L"Fine"));
    EXPECT_EQ(table.Lookup(10100, kChinese), CString(L"好"));
    EXPECT_EQ(StringTable::Instance()->Lookup(10100, kEnglish), CString(L"OK"));
}

class FrameworkTextTest : public ::testing::Test {
protected:
    // The revision is process-wide, so teardown restores the table form for the tests that follow.
    void TearDown() override { fwtest::TestRevision().textsFromStringTable = true; }
};

using FrameworkTexts = FrameworkTextTest;

// With the table revision, FrameworkText gives exactly what GetString gives under the current UI
// language.
TEST_F(FrameworkTexts, TheTableRevisionUsesTheTable)
{
    fwtest::TestRevision().textsFromStringTable = true;
    for (int id : {10000, 10101, 10108, 10116, 5003, 5006})
        EXPECT_EQ(FrameworkText(id), GetString(id)) << id;
}

// The older revision returns these fixed Chinese texts whatever the thread's language. Several
// differ from the table's (no inner spaces, "!" on 5003), and an unknown id gives an empty string.
TEST_F(FrameworkTexts, TheOlderRevisionHasFixedChineseTexts)
{
    fwtest::TestRevision().textsFromStringTable = false;
    const struct {
        int id;
        const wchar_t *text;
    } cases[] = {
        {10000, L"黑色"},
        {10001, L"藏青色"},
        {10004, L"深红色"},
        {10013, L"银色"},
        {10015, L"白色"},
        {10102, L"取消"},
        {10103, L"   没有填充"},
        {10104, L"   没有边线"},
        {10105, L"标准"},
        {10106, L"常用"},
        {10107, L"灰度"},
        {10108, L"   其它颜色..."},
        {10113, L"没有错误"},
        {10114, L"未知的字符型对象"},
        {10115, L"未知对象"},
        {10116, L"QoviPro组态环境"},
        {10117, L"组态结果检查完毕!\n组态设置正确, 没有错误!"},
        {5003, L"组态错误!"},
        {5006, L"宋体"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FrameworkText(c.id), CString(c.text)) << c.id;
    EXPECT_TRUE(FrameworkText(12345).IsEmpty());
}

} // namespace
