// Visibility/blink word, blink colours, plain table entries, operation log and
// ownership of connections and event records.
#include <gtest/gtest.h>

#include <memory>

#include "drawobj_test_support.h"
#include "script_host.h"

namespace {

using drawobj_test::FakeConnection;
using drawobj_test::HostTest;
using qovi::standin::operation_logs;

struct VisibleRow {
    int word;
    unsigned setVisible;
    int afterVisible;
};

class VisibilityWord : public ::testing::TestWithParam<VisibleRow> {};

TEST_P(VisibilityWord, SetVisibleKeepsTheTensDigit)
{
    CDrawObj object;
    // SvrSetObjVisible writes only the ones digit and keeps the tens. Any nonzero argument stores
    // 1, so 5 on word 0 gives 1, and 0 on word 11 gives 10.
    object.m_nVisibleBlink = GetParam().word;
    object.SvrSetObjVisible(GetParam().setVisible);
    EXPECT_EQ(object.m_nVisibleBlink, GetParam().afterVisible);
    // Both visibility getters return the ones digit of the stored word.
    EXPECT_EQ(object.SvrGetObjVisible(), GetParam().afterVisible % 10);
    EXPECT_EQ(object.get_draw_object_visible(), GetParam().afterVisible % 10);
}

INSTANTIATE_TEST_SUITE_P(Words, VisibilityWord,
                         ::testing::Values(VisibleRow{11, 0, 10}, VisibleRow{10, 1, 11}, VisibleRow{1, 0, 0},
                                           VisibleRow{0, 5, 1}, VisibleRow{11, 1, 11}));

struct BlinkRow {
    int word;
    bool on;
    int after;
};

class BlinkWord : public ::testing::TestWithParam<BlinkRow> {};

TEST_P(BlinkWord, SetBlinkKeepsTheOnesDigit)
{
    CDrawObj object;
    object.m_nVisibleBlink = GetParam().word;
    // SvrSetBlinkState writes the tens digit as 1 or 0 and keeps the ones. For example, false on
    // 11 gives 1, and true on 0 gives 10.
    object.SvrSetBlinkState(GetParam().on);
    EXPECT_EQ(object.m_nVisibleBlink, GetParam().after);
    EXPECT_EQ(object.SvrGetBlinkState(), GetParam().on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Words, BlinkWord,
                         ::testing::Values(BlinkRow{11, false, 1}, BlinkRow{10, false, 0}, BlinkRow{1, true, 11},
                                           BlinkRow{0, true, 10}, BlinkRow{11, true, 11}));

struct CheckDrawRow {
    const char *label;
    CRect rect;
    int word;
    int expected;
};

class CheckDraw : public ::testing::TestWithParam<CheckDrawRow> {};

TEST_P(CheckDraw, EmptyRectOrBlinkOff)
{
    CDrawObj object;
    object.m_rect = GetParam().rect;
    object.m_nVisibleBlink = GetParam().word;
    // For these rows, mfCheckDraw answers 0 only when the rectangle has both width and height and
    // the tens digit is 1. A zero width, a zero height or blink off gives 1.
    EXPECT_EQ(object.mfCheckDraw(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckDraw,
                         ::testing::Values(CheckDrawRow{"BlinkOn", {0, 0, 10, 10}, 11, 0},
                                           CheckDrawRow{"BlinkOff", {0, 0, 10, 10}, 1, 1},
                                           CheckDrawRow{"ZeroWidth", {5, 0, 5, 10}, 11, 1},
                                           CheckDrawRow{"ZeroHeight", {0, 5, 10, 5}, 11, 1}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(StoredWords, OldVisibleAndFirstFresh)
{
    CDrawObj object;
    object.m_nOldVisible = 7;
    EXPECT_EQ(object.SvrGetOldVisible(), 7);
    // A fresh object reports first-fresh as 1 until SvrSetFirstFresh(0) clears it.
    EXPECT_EQ(object.SvrGetFirstFresh(), 1);
    object.SvrSetFirstFresh(0);
    EXPECT_EQ(object.SvrGetFirstFresh(), 0);
}

TEST(BlinkColours, RestoreThenSaveRoundTrip)
{
    CDrawObj object;
    // Sets the pen colour, brush colour, border and fill. The third argument, 77, shows up in none
    // of the members checked here.
    object.RestoreBlinkColor(0x123456, 0x654321, 77, 1, 2);
    EXPECT_EQ(object.m_logPen.lopnColor, 0x123456u);
    EXPECT_EQ(object.m_logBrush.lbColor, 0x654321u);
    EXPECT_EQ(object.m_bBorder, 1);
    EXPECT_EQ(object.m_bFill, 2);
    int pen = 0, brush = 0, third = -5;
    unsigned border = 9, fill = 9;
    // SaveBlinkColor writes the pen, brush, border and fill back out. The third out-parameter
    // keeps the caller's -5.
    object.SaveBlinkColor(pen, brush, third, border, fill);
    EXPECT_EQ(pen, 0x123456);
    EXPECT_EQ(brush, 0x654321);
    EXPECT_EQ(third, -5);
    EXPECT_EQ(border, 1u);
    EXPECT_EQ(fill, 2u);
}

TEST(PlainEntries, TableAnswers)
{
    CDrawObj object;
    object.m_nAniFlag = 0x5;
    // get_ani_flag adds bit 0x200 to the stored flag, so 0x5 reads as 0x205.
    EXPECT_EQ(object.get_ani_flag(), 0x205);
    // The type id, object type and enabled state answer fixed values, whatever members are set
    // here.
    EXPECT_EQ(object.SvrGetTypeID(), 0x5000);
    EXPECT_EQ(object.GetObjType(), 0);
    EXPECT_EQ(object.get_draw_object_enabled(), 1);
    object.m_nAccessRight = 3;
    EXPECT_EQ(object.get_access_right(), 3);
    // The dispatch array getter returns the address of the member itself, not a copy.
    EXPECT_EQ(object.get_event_dispatch_array(), &object.m_arrayEvent);
    object.m_strName = "阀门";
    EXPECT_STREQ(object.get_draw_object_name(), "阀门");

    Script::IHost host;
    object.set_draw_object_host(&host);
    EXPECT_EQ(object.get_draw_object_host(), &host);
    EXPECT_EQ(object.m_pHost, &host);
    CDrawObj proxy;
    object.set_proxy(&proxy);
    EXPECT_EQ(object.m_pProxy, &proxy);

    // Any nonzero m_bOperationLog reads as 1 through the getter.
    object.m_bOperationLog = 5;
    EXPECT_EQ(object.get_draw_object_operation_log_on(), 1);
}

TEST(PlainEntries, RunFuncAnswersOneAndLeavesTheRecord)
{
    CDrawObj object;
    ScriptCallRecord record;
    record.method = 3;
    // SvrRunFunc answers 1 without marking the record handled or changing its method.
    EXPECT_EQ(object.SvrRunFunc(&record), 1);
    EXPECT_EQ(record.handled, 0);
    EXPECT_EQ(record.method, 3);
}

TEST(PlainEntries, ObjectTextIsEmptyAndOffsetChangesNothing)
{
    CDrawObj object;
    object.m_rect = CRect(1, 2, 3, 4);
    Kv::utils::String text("old");
    // GetObjText overwrites the given string with an empty one. SetObjText stores nothing, so the
    // text is still empty after it.
    object.GetObjText(text);
    EXPECT_EQ(text.str(), "");
    object.SetObjText(Kv::utils::String("new"));
    object.GetObjText(text);
    EXPECT_EQ(text.str(), "");
    // SvrOffset leaves m_rect where it was.
    object.SvrOffset(10, 20);
    EXPECT_EQ(object.m_rect, CRect(1, 2, 3, 4));
}

// --- operation log -------------------------------------------------------------

const auto kAction = static_cast<qovi_gui_run_and_draw_obj_action::qovi_operation_log_action>(5);
// The entry matching the current language is what gets printed. With 2052 set by the fixture, that
// is "启动泵".
const char *const kStoredLogText = "@QML1|1033:Start pump|2052:启动泵";

class OperationLog : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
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
    object.m_strLogInfo = "打开阀门";
    EXPECT_EQ(object.get_draw_object_log_info(), "打开阀门");
}

TEST_F(OperationLog, WithoutProxyAndLogOffPrintsNothing)
{
    object.m_strLogInfo = kStoredLogText;
    // The log flag keeps its default and no proxy is set, so nothing is printed.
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
    // The entry names the proxy and carries the proxy's text, not the object's "own text".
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
    // The proxy's flag is off, so the object's own flag being on prints nothing.
    object.SvrCommitOperationLog(kAction);
    EXPECT_TRUE(operation_logs().empty());
}

// --- ownership -------------------------------------------------------------------

class Ownership : public HostTest {};

TEST_F(Ownership, DestructorDeletesConnectionsEventsAndSecondRect)
{
    int destroyed = 0;
    const auto before = qovi::standin::event_dispatch_counts();
    {
        // The object is made through the class registry and held by a unique_ptr to the base type.
        // Leaving the scope destroys it through the base, and cast gives the CDrawObj view to
        // fill.
        auto object = std::unique_ptr<rtti::object_c>(CDrawObj::get_static_class().new_instance());
        auto *drawObj = static_cast<CDrawObj *>(object->cast(CDrawObj::get_static_class()));
        drawObj->m_arrayAnimate.Add(new FakeConnection(1, &destroyed));
        // A null entry sits between the two connections, and destruction passes over it, so
        // exactly two FakeConnections report being destroyed.
        drawObj->m_arrayAnimate.Add(nullptr);
        drawObj->m_arrayAnimate.Add(new FakeConnection(0, &destroyed));
        drawObj->m_arrayEvent.push_back(new CEventDispatch());
        drawObj->m_arrayEvent.push_back(new CEventDispatch());
        drawObj->m_pSizeRect = std::make_unique<CRect>(1, 2, 3, 4);
    }
    const auto after = qovi::standin::event_dispatch_counts();
    EXPECT_EQ(destroyed, 2);
    // Counts are compared as differences from the snapshot taken before the scope, so only the two
    // records made here count.
    EXPECT_EQ(after.constructed - before.constructed, 2);
    EXPECT_EQ(after.destroyed - before.destroyed, 2);
}

} // namespace
