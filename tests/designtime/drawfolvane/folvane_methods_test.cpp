// The script-method table the environment learns from the plug-in, against
// the method list both stacks are checked by.
#include "folvane_fixture.h"
#include "folvane_method_signatures.h"
#include "method_record_check.h"
#include "script_records.h"

namespace folvane_ui_test {
namespace {

std::wstring StringResourceIn(UINT id, WORD language)
{
    // Type 6 is the Win32 string-table resource type, and each block holds 16 strings under name
    // id/16+1. For example, id 155 is in block 10 at entry 11.
    HRSRC block = ::FindResourceExW(Module().Handle(), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), language);
    if (block == nullptr)
        return L"<none>";
    const wchar_t *p = static_cast<const wchar_t *>(::LockResource(::LoadResource(Module().Handle(), block)));
    // Each entry is a length word followed by that many characters, so skipping one entry moves 1
    // + length characters.
    for (UINT i = 0; i < id % 16; ++i)
        p += 1 + *p;
    // The characters after the length word; an entry of length 0 gives an empty string.
    return std::wstring(p + 1, *p);
}

class FolvaneMethods : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Module().SvrAddDrawObjPropMethodEvent, nullptr);
        // Whatever the lists held before is replaced.
        m_properties.SetSize(3);
        // The sizes are set above the 46 the plug-in fills in, so the size checks in the test
        // prove the lists were reset rather than appended to.
        m_methods.SetSize(50);
        m_events.SetSize(2);
        ASSERT_EQ(Module().SvrAddDrawObjPropMethodEvent(&m_properties, &m_methods, &m_events), TRUE);
    }

    DrawObjPropList m_properties;
    DrawObjMethodList m_methods;
    DrawObjEventList m_events;
};

TEST_F(FolvaneMethods, NumberForNumberAndArgumentForArgument)
{
    const auto &expected = folvane_methods::Signatures();
    ASSERT_EQ(expected.size(), 46u);
    // The methods must come back in the same order and count as the signature list, because
    // records are compared index by index below.
    ASSERT_EQ(m_methods.GetSize(), 46);
    EXPECT_EQ(m_properties.GetSize(), 0);
    EXPECT_EQ(m_events.GetSize(), 0);
    // Each record is checked against the signature at the same index, with the index passed along
    // for failure messages.
    for (int i = 0; i < 46; ++i)
        ExpectMethodRecord(m_methods[i], i, expected[static_cast<size_t>(i)]);
}

// The program runs with the Chinese resources.
TEST_F(FolvaneMethods, DescriptionsOfTheResourceLanguage)
{
    // The descriptions come from the thread's UI language, so any other language would make every
    // case below fail for the wrong reason.
    ASSERT_EQ(::GetThreadUILanguage(), 2052);
    const struct {
        int method;
        const wchar_t *text;
    } cases[] = {
        {0, L"清除曲线数据"},
        {13, L"从CSV表格格式的字符串中加载数据"},
        {14, L"设置矩形、椭圆等封闭图形的填充色"},
        {20, L"以(x1,y1)为起点，以(x2,y2)为终点"},
        {42, L"设置图形绘制模式，0：自动刷新，1：手动刷新"},
        {43, L"手动刷新一次图形，图形很多建议使用"},
        {45, L"以(x1,y1)为起点，以(x2,y2)为终点的宽线"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m_methods[c.method].m_strDescription, CString(c.text)) << c.method;
    // Beyond the sampled cases, all 46 methods need some description.
    for (int i = 0; i < 46; ++i)
        EXPECT_FALSE(m_methods[i].m_strDescription.IsEmpty()) << i;
}

// With English resources, 5034-5039 are empty and 5040 on fall back to the
// Chinese table, which is the only one that holds them.
TEST(FolvaneMethodResources, EnglishTableHoldsTheFirstIdsOnly)
{
    const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    EXPECT_EQ(StringResourceIn(155, english), L"Clear curve data");
    EXPECT_EQ(StringResourceIn(168, english), L"Load curve data from character string variable in CSV table format");
    // Ids 5024 to 5039 share block 315, which the English table has, so these entries exist but
    // are empty. Id 5040 opens block 316, which the English table lacks.
    for (UINT id = 5034; id <= 5039; ++id)
        EXPECT_EQ(StringResourceIn(id, english), L"") << id;
    EXPECT_EQ(StringResourceIn(5040, english), L"<none>");
    const WORD chinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    // Ids 5063 and 5066 both fall in block 317 of the Chinese table, where one entry is empty and
    // the other holds text.
    EXPECT_EQ(StringResourceIn(5063, chinese), L"");
    EXPECT_EQ(StringResourceIn(5066, chinese), L"以(x1,y1)为起点，以(x2,y2)为终点的宽线");
}

TEST(FolvaneMethodList, NoMethodListIsRefused)
{
    DrawObjPropList properties;
    properties.SetSize(1);
    // With no method list the call fails, but the property list is still emptied.
    EXPECT_EQ(Module().SvrAddDrawObjPropMethodEvent(&properties, nullptr, nullptr), FALSE);
    EXPECT_EQ(properties.GetSize(), 0);
}

} // namespace
} // namespace folvane_ui_test
