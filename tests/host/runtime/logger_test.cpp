#include "logger.h"

#include "standin_test.h"

using namespace qovi::standin;

namespace {

using LoggerTest = StandinTest;

TEST_F(LoggerTest, MonitorReportsAreRecorded)
{
    monitor_report(10, 542, "SvrRunFunc函数，函数句柄为NULL", 1);
    monitor_report(10, 3, nullptr, 1);
    ASSERT_EQ(monitor_reports().size(), 2u);
    EXPECT_EQ(monitor_reports()[0].level, 10);
    EXPECT_EQ(monitor_reports()[0].code, 542);
    EXPECT_EQ(monitor_reports()[0].text, "SvrRunFunc函数，函数句柄为NULL");
    EXPECT_EQ(monitor_reports()[0].flag, 1);
    EXPECT_EQ(monitor_reports()[1].text, "");
}

TEST_F(LoggerTest, LogLinesAreFormatted)
{
    logger_printf(10, "MulDiv", "qoviDrawPubInter", 52, 4, 2, "DrawObj", "height = %d", 0);
    logger_printf(10, nullptr, nullptr, 0, 0, 1, nullptr, "%u,%s", 7u, "此属性不是构件的公共属性");
    ASSERT_EQ(log_lines().size(), 2u);
    const LogEntry &e = log_lines()[0];
    EXPECT_EQ(e.function, "MulDiv");
    EXPECT_EQ(e.file, "qoviDrawPubInter");
    EXPECT_EQ(e.line, 52);
    EXPECT_EQ(e.reserved, 4);
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.tag, "DrawObj");
    EXPECT_EQ(e.text, "height = 0");
    EXPECT_EQ(log_lines()[1].text, "7,此属性不是构件的公共属性");
    EXPECT_EQ(log_lines()[1].function, "");
}

TEST_F(LoggerTest, ListenerMayLogFromInsideItself)
{
    std::vector<int> heard;
    set_monitor_listener([&heard](const MonitorEntry &e) {
        heard.push_back(e.code);
        if (e.code == 1)
            for (int i = 0; i < 100; ++i) // enough to move the recorder's storage
                monitor_report(10, 2, "inner", 1);
    });
    monitor_report(10, 1, "outer", 1);
    EXPECT_EQ(heard.size(), 101u);
    EXPECT_EQ(heard.front(), 1);
    EXPECT_EQ(monitor_reports().size(), 101u);
    EXPECT_EQ(monitor_reports().front().text, "outer");
}

TEST_F(LoggerTest, ClearRecordsKeepsTheSetup)
{
    const int id = add_variable("v", VariableType::integer, 1);
    monitor_report(10, 1, "x", 1);
    clear_records();
    EXPECT_TRUE(monitor_reports().empty());
    EXPECT_EQ(variable(id).integer, 1);
}

} // namespace
