// The script-method table the environment learns from the plug-in, against
// the method list both stacks are checked by.
#include "method_record_check.h"
#include "script_records.h"
#include "torbel_fixture.h"
#include "torbel_method_signatures.h"

namespace torbel_ui_test {
namespace {

SvrAddDrawObjPropMethodEventFn AddMethods()
{
    return Torbel().Get<SvrAddDrawObjPropMethodEventFn>("SvrAddDrawObjPropMethodEvent");
}

// The records are appended after what the list holds, each with its own
// number; the properties and events are left to the environment.
TEST(TorbelMethods, EighteenRecordsAppendedNumberForNumber)
{
    ASSERT_NE(Torbel().Handle(), nullptr);
    ASSERT_NE(AddMethods(), nullptr);
    DrawObjPropList properties;
    DrawObjMethodList methods;
    DrawObjEventList events;
    properties.SetSize(3);
    events.SetSize(2);
    methods.SetSize(2);
    methods[0].m_strName = L"Theirs";
    ASSERT_EQ(AddMethods()(&properties, &methods, &events), TRUE);
    EXPECT_EQ(properties.GetSize(), 3);
    EXPECT_EQ(events.GetSize(), 2);
    const auto &expected = torbel_methods::Signatures();
    ASSERT_EQ(expected.size(), 18u);
    ASSERT_EQ(methods.GetSize(), 2 + 18);
    EXPECT_EQ(methods[0].m_strName, CString(L"Theirs"));
    for (int i = 0; i < 18; ++i) {
        const DrawObjMethodInfo &info = methods[2 + i];
        const auto &want = expected[static_cast<size_t>(i)];
        ExpectMethodRecord(info, i, want);
        EXPECT_FALSE(info.m_strDescription.IsEmpty()) << want.name;
    }
    EXPECT_EQ(methods[2 + 0].m_strDescription, CString(L"返回根目录"));
    EXPECT_EQ(methods[2 + 14].m_strDescription,
              CString(L"排序（可对“名称”、“修改时间”、“大小”进行升序、降序排列显示）"));
    EXPECT_EQ(methods[2 + 17].m_strDescription, CString(L"刷新"));
}

TEST(TorbelMethods, NoMethodListIsRefused)
{
    ASSERT_NE(AddMethods(), nullptr);
    EXPECT_EQ(AddMethods()(nullptr, nullptr, nullptr), FALSE);
}

} // namespace
} // namespace torbel_ui_test
