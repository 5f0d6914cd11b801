#include "gui.h"

#include <cstring>

#include "kv_utils.h"
#include "standin_test.h"

using namespace qovi::standin;

namespace {

using GuiServicesTest = StandinTest;

TEST_F(GuiServicesTest, OperationLogLinesAreRecorded)
{
    auto *object = reinterpret_cast<draw_object_c *>(0x1234);
    std::vector<std::string> heard;
    set_operation_log_listener([&heard](const OperationLogEntry &e) { heard.push_back(e.text); });
    __gui_operation_log_print(object, static_cast<qovi_gui_run_and_draw_obj_action::qovi_operation_log_action>(5),
                              "输入 7");
    __gui_operation_log_print(nullptr, {}, nullptr);
    ASSERT_EQ(operation_logs().size(), 2u);
    EXPECT_EQ(operation_logs()[0].object, object);
    EXPECT_EQ(operation_logs()[0].action, 5);
    EXPECT_EQ(operation_logs()[0].text, "输入 7");
    EXPECT_EQ(operation_logs()[1].text, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"输入 7", ""}));
}

TEST_F(GuiServicesTest, VersionAnswersOrLeavesThePresets)
{
    int major = 4, minor = -1, build = -1, revision = -1;
    std::string text;
    __gui_get_qoviset_version(&major, &minor, &build, &revision, &text);
    EXPECT_EQ((std::vector<int>{major, minor, build, revision}), (std::vector<int>{3, 3, 2, 5883}));
    EXPECT_EQ(text, "3.3.2.5883");

    QovisetVersion old;
    old.major = 3;
    old.minor = 2;
    old.build = 5;
    old.revision = 1840;
    set_qoviset_version(old);
    __gui_get_qoviset_version(&major, &minor, &build, &revision, nullptr);
    EXPECT_EQ((std::vector<int>{major, minor, build, revision}), (std::vector<int>{3, 2, 5, 1840}));

    QovisetVersion silent;
    silent.leave_untouched = true;
    set_qoviset_version(silent);
    major = 4;
    minor = 0;
    __gui_get_qoviset_version(&major, &minor, &build, &revision, &text);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 0);
}

TEST_F(GuiServicesTest, KeyboardPlaysTheScriptedOperator)
{
    char buffer[1024] = "5";
    push_keyboard_reply(1, "7");
    EXPECT_EQ(__gui_input_dialog_open(1, buffer, 1, "设定", nullptr, "0,10", 0, 0, 0, 0), 1);
    EXPECT_STREQ(buffer, "7");

    ASSERT_EQ(gui_calls().size(), 1u);
    const GuiCall &call = gui_calls()[0];
    EXPECT_EQ(call.function, "__gui_input_dialog_open");
    EXPECT_EQ(call.numbers, (std::vector<int64_t>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(call.texts, (std::vector<std::string>{"5", "设定", "", "0,10"}));
    EXPECT_EQ(call.text_present, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(call.reply, "7");
    EXPECT_EQ(call.result, 1);
}

TEST_F(GuiServicesTest, KeyboardFailureAndUnscriptedConfirm)
{
    char buffer[1024] = "abc";
    push_keyboard_failure();
    EXPECT_EQ(__gui_input_dialog_open(0, buffer, 0, "", nullptr, nullptr, 0, 0, 0, 0), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(__gui_input_dialog_open(0, buffer, 0, "", nullptr, nullptr, 0, 0, 0, 0), 1);
    EXPECT_STREQ(buffer, "abc");
    push_keyboard_reply(0, "ignored");
    EXPECT_EQ(__gui_input_dialog_open(0, buffer, 0, "", nullptr, nullptr, 0, 0, 0, 0), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(__gui_input_dialog_open(0, nullptr, 0, "", nullptr, nullptr, 0, 0, 0, 0), 0);
}

TEST_F(GuiServicesTest, KeyboardReplyStaysInsideTheBuffer)
{
    char area[1100];
    std::memset(area, 'Z', sizeof area);
    area[0] = '\0';
    push_keyboard_reply(1, std::string(2000, 'x'));
    ASSERT_EQ(__gui_input_dialog_open(0, area, 0, "", nullptr, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(std::strlen(area), 1023u);
    EXPECT_EQ(area[1024], 'Z');
}

TEST_F(GuiServicesTest, CustomedInputSharesTheOperator)
{
    char buffer[1024] = "1";
    push_keyboard_reply(1, "2");
    EXPECT_EQ(__gui_open_customed_input("kb", buffer, customed_input_info::keyboard_wnd_grid_index(3), 10, 20), 1);
    EXPECT_STREQ(buffer, "2");
    EXPECT_EQ(gui_calls().back().numbers, (std::vector<int64_t>{3, 10, 20}));
}

TEST_F(GuiServicesTest, SyncTextsArePerConnectionFirstInFirstOut)
{
    int a = 0, b = 0;
    push_sync_text(&a, "1");
    push_sync_text(&b, "x");
    push_sync_text(&a, "2");
    const char *t = __gui_sync_variable(&a);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, "1");
    EXPECT_STREQ(__gui_sync_variable(&b), "x");
    EXPECT_STREQ(__gui_sync_variable(&a), "2");
    EXPECT_EQ(__gui_sync_variable(&a), nullptr);
    EXPECT_EQ(__gui_sync_variable(&b), nullptr);
    ASSERT_EQ(gui_calls().size(), 5u);
    EXPECT_EQ(gui_calls()[0].subject, &a);
    EXPECT_EQ(gui_calls()[0].reply, "1");
    EXPECT_EQ(gui_calls()[3].result, 0);
}

TEST_F(GuiServicesTest, WindowCaptureAndStopCallsFormOneOrderedLog)
{
    std::vector<std::string> heard;
    set_gui_listener([&heard](const GuiCall &c) { heard.push_back(c.function); });
    __gui_wnd_open(static_cast<uint16_t>(70000));
    __gui_screen_capture("", "", 3, 0, 0, 0, 0);
    __gui_operation_stop(0);
    __gui_wnd_close(2);
    const std::vector<std::string> order = {"__gui_wnd_open", "__gui_screen_capture", "__gui_operation_stop",
                                            "__gui_wnd_close"};
    EXPECT_EQ(heard, order);
    ASSERT_EQ(gui_calls().size(), 4u);
    EXPECT_EQ(gui_calls()[0].numbers, (std::vector<int64_t>{70000 & 0xFFFF}));
    EXPECT_EQ(gui_calls()[1].numbers, (std::vector<int64_t>{3, 0, 0, 0, 0}));
    EXPECT_EQ(gui_calls()[1].texts, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(gui_calls()[3].numbers, (std::vector<int64_t>{2}));
}

// Event records: int32 code + host string action.
std::vector<uint8_t> event_record(int32_t code, const std::string &action)
{
    std::vector<uint8_t> out;
    qovi::common::append_le_i32(out, code);
    qovi::common::append_host_string(out, action);
    return out;
}

using EventDispatchTest = StandinTest;

TEST_F(EventDispatchTest, ReadsRecordsAndCountsLives)
{
    std::vector<uint8_t> stream = event_record(7, "open");
    const std::vector<uint8_t> second = event_record(-2, "");
    stream.insert(stream.end(), second.begin(), second.end());
    Kv::utils::MemoryBuffer source(stream);
    {
        CEventDispatch a, b;
        ASSERT_TRUE(a.deserialize(&source));
        ASSERT_TRUE(b.deserialize(&source));
        EXPECT_EQ(a.event_code(), 7);
        EXPECT_EQ(a.action(), "open");
        EXPECT_EQ(b.event_code(), -2);
        EXPECT_FALSE(b.deserialize(&source));
        EXPECT_EQ(b.event_code(), -2);
        EXPECT_EQ(event_dispatch_counts().constructed, 2);
        EXPECT_EQ(event_dispatch_counts().destroyed, 0);
    }
    EXPECT_EQ(event_dispatch_counts().destroyed, 2);
}

TEST_F(EventDispatchTest, ShortOrRefusedRecordsFail)
{
    std::vector<uint8_t> cut = event_record(1, "abc");
    cut.pop_back();
    const std::vector<std::vector<uint8_t>> cases = {bytes_of({1, 0}), cut};
    for (const auto &bytes : cases) {
        Kv::utils::MemoryBuffer source(bytes);
        CEventDispatch e;
        EXPECT_FALSE(e.deserialize(&source));
        EXPECT_EQ(e.event_code(), 0);
    }
    Kv::utils::MemoryBuffer negative(bytes_of({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    CEventDispatch e;
    EXPECT_THROW(e.deserialize(&negative), Kv::utils::deserialize_block_error);
    EXPECT_FALSE(e.deserialize(nullptr));
}

TEST_F(EventDispatchTest, InjectedFailureAtRecordK)
{
    std::vector<uint8_t> stream;
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> r = event_record(i, "a");
        stream.insert(stream.end(), r.begin(), r.end());
    }
    Kv::utils::MemoryBuffer source(stream);
    set_event_dispatch_fail_at(2);
    std::vector<bool> results;
    for (int i = 0; i < 4; ++i) {
        CEventDispatch e;
        results.push_back(e.deserialize(&source));
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, true}));
}

} // namespace
