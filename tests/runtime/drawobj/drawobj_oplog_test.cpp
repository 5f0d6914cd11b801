// The operation log: the stored text in the current language, and who prints
// it with or without a proxy.
#include <gtest/gtest.h>

#include "drawobj_test_support.h"
#include "script_host.h"

namespace {

using drawobj_test::HostTest;
using qovi::standin::operation_logs;

// The action is made by casting 5, so each test can check that the printed entry carries 5 in its
// action field.
const auto kAction = static_cast<qovi_gui_run_and_draw_obj_action::qovi_operation_log_action>(5);
// One stored text holds one entry per code, and the getter returns the entry whose code matches
// the current language. Set to 2052 it gives "启动泵", and set to 1033 it gives "Start pump".
const char *const kStoredLogText = "@QML1|1033:Start pump|2052:启动泵";

class OperationLog : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Every test starts with language 2052, so a read of kStoredLogText yields the 2052 entry
        // unless the test switches language first.
        qovi::standin::set_language(2052);
    }
    CDrawObj object;
    CDrawObj proxy;
};

TEST_F(OperationLog, LogInfoInTheCurrentLanguage)
{
    object.m_strLogInfo = kStoredLogText;
    EXPECT_EQ(object.get_draw_object_log_info(), "启动泵");
    qovi::standin::set_language(1033);
    EXPECT_EQ(object.get_draw_object_log_info(), "Start pump");
}

TEST_F(OperationLog, PlainTextKeepsItsUtf8)
{
    // A text without the stored-entry form comes back unchanged and stays UTF-8.
    object.m_strLogInfo = "打开阀门";
    EXPECT_EQ(object.get_draw_object_log_info(), "打开阀门");
}

TEST_F(OperationLog, WithoutProxyAndLogOffPrintsNothing)
{
    object.m_strLogInfo = kStoredLogText;
    // m_bOperationLog is left at its default, and without a proxy that default prints nothing.
    object.SvrCommitOperationLog(kAction);
    EXPECT_TRUE(operation_logs().empty());
}

TEST_F(OperationLog, WithoutProxyPrintsItsOwnText)
{
    object.m_bOperationLog = 1;
    object.m_strLogInfo = kStoredLogText;
    object.SvrCommitOperationLog(kAction);
    ASSERT_EQ(operation_logs().size(), 1u);
    EXPECT_EQ(operation_logs()[0].object, &object);
    EXPECT_EQ(operation_logs()[0].action, 5);
    EXPECT_EQ(operation_logs()[0].text, "启动泵");
}

TEST_F(OperationLog, ProxyDecidesAndPrintsInItsName)
{
    proxy.m_bOperationLog = 1;
    proxy.m_strLogInfo = kStoredLogText;
    object.m_strLogInfo = "own text";
    object.set_proxy(&proxy);
    // The object's own flag is off and its own text differs, yet one entry is printed naming the
    // proxy with the proxy's text. Both the switch and the text come from the proxy.
    object.SvrCommitOperationLog(kAction);
    ASSERT_EQ(operation_logs().size(), 1u);
    EXPECT_EQ(operation_logs()[0].object, &proxy);
    EXPECT_EQ(operation_logs()[0].text, "启动泵");
}

TEST_F(OperationLog, ProxyWithLogOffSilencesTheObject)
{
    proxy.m_strLogInfo = kStoredLogText;
    object.m_bOperationLog = 1;
    object.m_strLogInfo = kStoredLogText;
    object.set_proxy(&proxy);
    // The object's own flag is on, but the proxy's is off and nothing is printed. Once a proxy is
    // set, the object's own flag is not what decides.
    object.SvrCommitOperationLog(kAction);
    EXPECT_TRUE(operation_logs().empty());
}

} // namespace
