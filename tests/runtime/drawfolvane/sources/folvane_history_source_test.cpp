// The history source end to end: group-object records through DataSave_*,
// in batches, with the host's failures and their codes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cstring>
#include <string>
#include <vector>

#include "folvane_source_test_support.h"
#include "sources/folvane_sources.h"

namespace {

using namespace folvane_test;
namespace standin = qovi::standin;

// Exercises SvrAddXYDataFromGroupObject against the qovi standin's history store. Each test fills
// the group "plant" with timed records, loads them into curve 4, and checks the stored points
// along with what the standin recorded of opens, reads, cursors and monitor reports. Results
// follow one pattern: 0 on success, 2 for settings refused before any open, and 5 once the host
// fails after the cursor is open. Literal start and end times put 554 notices ahead of any other
// report. The last test calls ReadData directly; it is the callback that appends each record's
// variants to m_vecHistory as doubles.
constexpr const char *kStart = "2026-3-1 08:00:00";
constexpr const char *kEnd = "2026-3-1 09:00:00";

// Parses with the same "yyyy-M-d hh:mm:ss" pattern the literals use, so expected open times match
// the seconds the load computes from kStart and kEnd.
time_t secondsOf(const char *text)
{
    return static_cast<time_t>(QDateTime::fromString(text, "yyyy-M-d hh:mm:ss").toSecsSinceEpoch());
}

// The literal start and end texts name no variables.
const Entries kTimeNotices{{554, "SvrAddXYDataFromGroupObject函数，起始时间转换失败"},
                           {554, "SvrAddXYDataFromGroupObject函数，终点时间转换失败"}};

// The two time notices come first because both times are converted before any later check can
// report, so each expected list is the notices followed by the case's own entries.
Entries withTimeNotices(Entries more)
{
    Entries all = kTimeNotices;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

class HistorySource : public SourceTest {
protected:
    // Member types differ on purpose (float, int32, double, int16), so one group covers each
    // variant type that ReadData converts.
    void SetUp() override
    {
        SourceTest::SetUp();
        standin::define_group(
            "plant",
            {{"level", QOVI_VT_FLOAT}, {"count", QOVI_VT_INT32}, {"flow", QOVI_VT_DOUBLE}, {"code", QOVI_VT_INT16}});
    }

    // Records at one-second steps from the start: (i, 10 i, i / 4, -i).
    void addRecords(int n)
    {
        // Record i lands at kStart + i seconds, so any start at or before kStart covers every
        // record.
        const time_t start = secondsOf(kStart);
        for (int i = 0; i < n; ++i)
            standin::add_history_record("plant", start + i, {double(i), 10.0 * i, i / 4.0, -double(i)});
    }

    // Curve 4 throughout, with end "-1", which reaches the host as an open end (the open is
    // checked for end == -1), and an empty step, so X comes from a variable.
    int loadXY(int count = 0, const char *x = "count", const char *y = "flow", const char *end = "-1")
    {
        return m_object.SvrAddXYDataFromGroupObject(4, count, "plant", x, y, kStart, end, "");
    }

    // The group is padded with spaces and still loads, so the name is trimmed. X is empty, and X
    // values are generated as 0, step, 2·step and so on.
    int loadTrend(const char *y, const char *step = "2", int count = 0)
    {
        return m_object.SvrAddXYDataFromGroupObject(4, count, " plant ", "", y, kStart, "-1", step);
    }
};

TEST_F(HistorySource, TwoVariablesGiveXYPoints)
{
    addRecords(5);
    ASSERT_EQ(loadXY(), 0);
    // X is "count" (10 i) and Y is "flow" (i / 4), so five records give X 0..40 and Y 0..1 in
    // steps of 0.25.
    EXPECT_TRUE(stored(4, {0, 10, 20, 30, 40}, {0, 0.25f, 0.5f, 0.75f, 1}));
    ASSERT_EQ(standin::history_opens().size(), 1u);
    const standin::HistoryOpenCall &open = standin::history_opens()[0];
    EXPECT_EQ(open.group, "plant");
    EXPECT_EQ(open.names, (std::vector<std::string>{"count", "flow"}));
    EXPECT_EQ(open.start, secondsOf(kStart));
    EXPECT_EQ(open.end, -1);
    EXPECT_EQ(open.flags, 0);
    // Both the closed cursor and the empty m_vecHistory show that a successful load releases what
    // it used.
    EXPECT_EQ(standin::open_history_cursors(), 0);
    EXPECT_EQ(monitorEntries(), kTimeNotices);
    EXPECT_TRUE(m_object.m_vecHistory.empty());
}

TEST_F(HistorySource, StepReadsOneVariableAndGeneratesX)
{
    addRecords(4);
    ASSERT_EQ(loadTrend("code"), 0);
    // With step 2 and four records, X is generated as 0, 2, 4, 6, while Y is "code", which is -i.
    EXPECT_TRUE(stored(4, {0, 2, 4, 6}, {0, -1, -2, -3}));
    EXPECT_EQ(standin::history_opens()[0].names, (std::vector<std::string>{"code"}));
}

TEST_F(HistorySource, TimesFromVariablesAndAnEndTime)
{
    addRecords(3);
    standin::add_variable("from", standin::VariableType::text, kStart);
    standin::add_variable("to", standin::VariableType::text, kEnd);
    ASSERT_EQ(m_object.SvrAddXYDataFromGroupObject(4, 0, "plant", "level", "count", "from", "to", ""), 0);
    // Times taken from text variables convert without any 554 notice.
    EXPECT_TRUE(monitorEntries().empty());
    EXPECT_EQ(standin::history_opens()[0].start, secondsOf(kStart));
    EXPECT_EQ(standin::history_opens()[0].end, secondsOf(kEnd));
    EXPECT_TRUE(stored(4, {0, 1, 2}, {0, 10, 20}));
}

TEST_F(HistorySource, BadTimesGive2WithoutOpening)
{
    // Month 13 does not parse, so the start is rejected; the same happens to the end "tomorrow" in
    // the next load.
    EXPECT_EQ(m_object.SvrAddXYDataFromGroupObject(4, 0, "plant", "level", "count", "2026-13-1 00:00:00", "-1", ""), 2);
    EXPECT_EQ(loadXY(0, "count", "flow", "tomorrow"), 2);
    EXPECT_TRUE(standin::history_opens().empty());
    // Each of the two loads adds its own pair of notices, so the list holds the notices twice and
    // then nothing else.
    EXPECT_EQ(monitorEntries(), withTimeNotices(kTimeNotices));
}

TEST_F(HistorySource, BatchesArriveInOrder)
{
    addRecords(100);
    // Batches of 7 split 100 records into 14 full batches and a last one of 2, and the stored
    // series must still run in record order.
    standin::set_history_batch_size(7);
    ASSERT_EQ(loadXY(0, "level", "count"), 0);
    std::vector<float> x;
    std::vector<float> y;
    for (int i = 0; i < 100; ++i) {
        x.push_back(float(i));
        y.push_back(10.0f * i);
    }
    EXPECT_TRUE(stored(4, x, y));
}

TEST_F(HistorySource, NewestRecordsAreRead)
{
    addRecords(30000);
    standin::set_history_batch_size(1000);
    ASSERT_EQ(loadTrend("level"), 0);
    ASSERT_EQ(standin::history_reads().size(), 1u);
    // Count 0 reads the newest 20480 records. With 30000 records the first one read is 30000 −
    // 20480 = 9520, and a single read call covers all of them.
    EXPECT_EQ(standin::history_reads()[0].first, 9520);
    EXPECT_EQ(standin::history_reads()[0].count, 20480);
    ASSERT_EQ(store(4)->GetYData().size(), 20480u);
    EXPECT_EQ(store(4)->GetYData().front(), 9520.0f);
    EXPECT_EQ(store(4)->GetYData().back(), 29999.0f);

    standin::clear_records();
    // With count 3 only the newest three are read: first 29997, with "level" as X and "count" (10
    // i) as Y.
    ASSERT_EQ(loadXY(3, "level", "count"), 0);
    EXPECT_EQ(standin::history_reads()[0].first, 29997);
    EXPECT_TRUE(stored(4, {29997, 29998, 29999}, {299970, 299980, 299990}));
}

TEST_F(HistorySource, CountAboveTheRecordsClosesAndGives2)
{
    addRecords(3);
    // Count 4 against 3 records is refused with 550 after the open but before any read, and the
    // cursor is still closed.
    EXPECT_EQ(loadXY(4), 2);
    EXPECT_EQ(monitorEntries(), withTimeNotices({{550, "SvrAddXYDataFromGroupObject函数，Count超过了可供读取的数量"}}));
    EXPECT_TRUE(standin::history_reads().empty());
    EXPECT_EQ(standin::open_history_cursors(), 0);
    EXPECT_EQ(store(4), nullptr);
}

TEST_F(HistorySource, CountAboveTheRecordsWithAFailingClose)
{
    addRecords(3);
    standin::inject_history_failure(standin::HistoryOp::close);
    // A close that fails after the 550 refusal raises the result from 2 to 5 and adds 594 after
    // 550.
    EXPECT_EQ(loadXY(4), 5);
    EXPECT_EQ(monitorEntries(), withTimeNotices({{550, "SvrAddXYDataFromGroupObject函数，Count超过了可供读取的数量"},
                                                 {594, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败"}}));
}

TEST_F(HistorySource, HostFailuresAndTheirCodes)
{
    const struct {
        standin::HistoryOp op;
        int result;
        Entries reports;
    } cases[] = {
        {standin::HistoryOp::open, 5, {{592, "SvrAddXYDataFromGroupObject函数，DataSave_Open失败"}}},
        {standin::HistoryOp::read,
         5,
         {{593, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败"},
          {557, "SvrAddXYDataFromGroupObject函数，获取存盘数据失败"}}},
        {standin::HistoryOp::close, 5, {{594, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败"}}},
    };
    addRecords(5);
    for (const auto &c : cases) {
        // The case's operation number tells, in a failure message, which case it came from.
        SCOPED_TRACE(static_cast<int>(c.op));
        // Clears the standin's records so each case's reports are checked on their own.
        standin::clear_records();
        standin::inject_history_failure(c.op);
        EXPECT_EQ(loadXY(), c.result);
        // Turns the injection off before the reports are checked, so the next case starts with a
        // working host.
        standin::inject_history_failure(c.op, 0);
        EXPECT_EQ(monitorEntries(), withTimeNotices(c.reports));
        EXPECT_EQ(store(4), nullptr);
    }
}

TEST_F(HistorySource, NoRecordsInTheRangeGive557)
{
    addRecords(3);
    // A start in 2027 lies after every record, so the read finds nothing and reports 557 with
    // result 5.
    EXPECT_EQ(m_object.SvrAddXYDataFromGroupObject(4, 0, "plant", "level", "count", "2027-1-1 00:00:00", "-1", ""), 5);
    EXPECT_EQ(monitorEntries(), withTimeNotices({{557, "SvrAddXYDataFromGroupObject函数，获取存盘数据失败"}}));
}

TEST_F(HistorySource, UnknownMemberIsAnOpenFailure)
{
    addRecords(3);
    EXPECT_EQ(loadXY(0, "nothing"), 5);
    // An unknown member is refused by the open, reported as 592.
    EXPECT_EQ(monitorEntries().back().first, 592);
}

TEST_F(HistorySource, ValueOfAnUnknownTypeStopsTheRead)
{
    // Type 9 is none of the four types ReadData converts, so the read stops at Y of the first
    // record.
    standin::define_group("odd", {{"x", QOVI_VT_DOUBLE}, {"y", 9}});
    standin::add_history_record("odd", secondsOf(kStart), {1.0, 2.0});
    standin::add_history_record("odd", secondsOf(kStart) + 1, {3.0, 4.0});
    // X of the first record was kept, so the pairs are short: 5 without a further report.
    EXPECT_EQ(m_object.SvrAddXYDataFromGroupObject(4, 0, "odd", "x", "y", kStart, "-1", ""), 5);
    EXPECT_EQ(monitorEntries(), withTimeNotices({{593, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败"}}));
    EXPECT_EQ(store(4), nullptr);
    EXPECT_EQ(standin::open_history_cursors(), 0);
}

TEST_F(HistorySource, FailedLoadKeepsThePreviousData)
{
    addRecords(2);
    ASSERT_EQ(loadXY(), 0);
    standin::inject_history_failure(standin::HistoryOp::open);
    // The failed open leaves the store from the first load untouched.
    EXPECT_EQ(loadXY(), 5);
    EXPECT_TRUE(stored(4, {0, 10}, {0, 0.25f}));
}

struct SettingCase {
    int count;
    const char *group;
    const char *x;
    const char *y;
    const char *start;
    const char *step;
    Entries reports;
};

// Runs each SettingCase through the HistorySource fixture with its own bad field.
class HistorySourceSettings : public HistorySource, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(HistorySourceSettings, BadSettingReportsItsCodeAndGives2)
{
    const SettingCase &c = GetParam();
    addRecords(3);
    EXPECT_EQ(m_object.SvrAddXYDataFromGroupObject(4, c.count, c.group, c.x, c.y, c.start, "-1", c.step), 2);
    EXPECT_EQ(monitorEntries(), c.reports);
    // Every case here is refused before the open, so no open call is recorded.
    EXPECT_TRUE(standin::history_opens().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistorySourceSettings,
    ::testing::Values(
        SettingCase{
            20481, "plant", "level", "count", kStart, "", {{550, "SvrAddXYDataFromGroupObject函数，曲线点个数非法"}}},
        SettingCase{
            -5, "plant", "level", "count", kStart, "", {{550, "SvrAddXYDataFromGroupObject函数，曲线点个数非法"}}},
        SettingCase{0, " ", "level", "count", kStart, "", {{551, "SvrAddXYDataFromGroupObject函数，组对象非法"}}},
        SettingCase{0, "plant", "level", "", kStart, "", {{552, "SvrAddXYDataFromGroupObject函数，Y变量非法"}}},
        SettingCase{0, "plant", "level", "count", "", "", {{553, "SvrAddXYDataFromGroupObject函数，起始时间非法"}}},
        SettingCase{0, "plant", "level", "count", kStart, "-2",
                    withTimeNotices({{555, "SvrAddXYDataFromGroupObject函数，X步进值转换失败"}})},
        SettingCase{0, "plant", "", "count", kStart, "0",
                    withTimeNotices({{556, "SvrAddXYDataFromGroupObject函数，X变量值转换失败"}})}));

TEST_F(HistorySource, MissingEndIsLoggedOnly)
{
    // An empty end gives 2 after only the start notice. The end is reported to the log at level 1,
    // not to the monitor.
    EXPECT_EQ(loadXY(0, "level", "count", ""), 2);
    EXPECT_EQ(monitorEntries(), (Entries{kTimeNotices[0]}));
    EXPECT_EQ(folvane_test::logLines().back(),
              (LogLine{"SvrAddXYDataFromGroupObject", 1, "SvrAddXYDataFromGroupObject函数，终点时间非法"}));
}

// Fills the union member that matches the type, and falls back to f64 for double and any other
// type, so a test can retype an existing value without rebuilding it.
__tagQOVI_VARIANT variant(uint16_t type, double v)
{
    __tagQOVI_VARIANT out{};
    out.type = type;
    switch (type) {
    case QOVI_VT_INT16: out.value.i16 = static_cast<int16_t>(v); break;
    case QOVI_VT_INT32: out.value.i32 = static_cast<int32_t>(v); break;
    case QOVI_VT_FLOAT: out.value.f32 = static_cast<float>(v); break;
    default: out.value.f64 = v; break;
    }
    return out;
}

TEST_F(HistorySource, ReadDataAppendsEachTypeAsDouble)
{
    std::vector<__tagQOVI_VARIANT> values{variant(QOVI_VT_INT16, -32768), variant(QOVI_VT_INT32, 2147483647),
                                          variant(QOVI_VT_FLOAT, 0.1), variant(QOVI_VT_DOUBLE, 1e300)};
    // A value already in m_vecHistory shows that ReadData appends rather than replaces.
    m_object.m_vecHistory = {7};
    ASSERT_EQ(XYPictureDomain::ReadData(values.data(), 4, &m_object), 0);
    // The float 0.1 comes back as double(0.1f), not 0.1, so the conversion widens the stored
    // float.
    EXPECT_EQ(m_object.m_vecHistory, (std::vector<double>{7, -32768, 2147483647, double(0.1f), 1e300}));

    // Type 6 at index 1 stops the read: the value at index 0 has already been appended when -1 is
    // returned.
    values[1].type = 6;
    m_object.m_vecHistory.clear();
    EXPECT_EQ(XYPictureDomain::ReadData(values.data(), 4, &m_object), -1);
    EXPECT_EQ(m_object.m_vecHistory, (std::vector<double>{-32768}));
    // Null values, a zero count and a null object are each refused with -1.
    EXPECT_EQ(XYPictureDomain::ReadData(nullptr, 4, &m_object), -1);
    EXPECT_EQ(XYPictureDomain::ReadData(values.data(), 0, &m_object), -1);
    EXPECT_EQ(XYPictureDomain::ReadData(values.data(), 1, nullptr), -1);
}

} // namespace
