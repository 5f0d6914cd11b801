#include "datasave.h"

#include <cstring>
#include <stdexcept>

#include "standin_test.h"

using namespace qovi::standin;

namespace {

// Gathers what the callback receives: each batch's value count, all values in order, the answer
// the callback returns, and optionally a handle to close during the first call.
struct Delivery {
    std::vector<int> batch_sizes;
    std::vector<__tagQOVI_VARIANT> values;
    int answer = 0;
    void **close_on_first = nullptr;
};

// A nonzero return from here stops the read; closing the handle here tests a cursor that
// disappears in the middle of a read.
int collect(__tagQOVI_VARIANT *values, int n, void *user)
{
    auto *d = static_cast<Delivery *>(user);
    d->batch_sizes.push_back(n);
    d->values.insert(d->values.end(), values, values + n);
    if (d->close_on_first) {
        DataSave_Close(d->close_on_first);
        d->close_on_first = nullptr;
    }
    return d->answer;
}

// Maps the four numeric types to double; any other type gives -1e300, which never matches an
// expected value.
double as_double(const __tagQOVI_VARIANT &v)
{
    switch (v.type) {
    case QOVI_VT_INT16: return v.value.i16;
    case QOVI_VT_INT32: return v.value.i32;
    case QOVI_VT_FLOAT: return v.value.f32;
    case QOVI_VT_DOUBLE: return v.value.f64;
    }
    return -1e300;
}

class GroupHistoryTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // One member of each numeric type, so a delivered type can be checked against the member
        // it came from.
        define_group("tank", {{"a", QOVI_VT_INT16}, {"b", QOVI_VT_INT32}, {"c", QOVI_VT_FLOAT}, {"d", QOVI_VT_DOUBLE}});
        // Added out of time order: the history keeps them by time.
        add_history_record("tank", 300, {3, 30, 3.5, 0.3});
        add_history_record("tank", 100, {1, 10, 1.5, 0.1});
        add_history_record("tank", 200, {2, 20, 2.5, 0.2});
    }

    // end -1 is the default and means the selection has no upper time bound.
    void open(std::vector<const char *> names, time_t start = 0, time_t end = -1)
    {
        ASSERT_EQ(DataSave_Open(&handle, "tank", names.data(), static_cast<int>(names.size()), start, end, 0), 0);
        ASSERT_NE(handle, nullptr);
    }

    void TearDown() override
    {
        // Closes any handle a test left open, so no cursor outlives its test.
        if (handle)
            DataSave_Close(&handle);
        StandinTest::TearDown();
    }

    void *handle = nullptr;
};

TEST_F(GroupHistoryTest, OpenSelectsRecordsWithinTheTimes)
{
    const struct {
        time_t start, end;
        std::vector<double> values;
    } cases[] = {
        {0, -1, {1, 2, 3}}, {150, 250, {2}}, {200, 300, {2, 3}}, {100, 100, {1}}, {301, -1, {}}, {0, 99, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        open({"a"}, c.start, c.end);
        const int total = DataSave_GetCount(handle);
        ASSERT_EQ(total, static_cast<int>(c.values.size()));
        Delivery d;
        ASSERT_EQ(DataSave_Read(handle, 0, total, collect, &d), 0);
        std::vector<double> got;
        for (const auto &v : d.values)
            got.push_back(as_double(v));
        EXPECT_EQ(got, c.values);
        ASSERT_EQ(DataSave_Close(&handle), 0);
    }
}

TEST_F(GroupHistoryTest, ValuesComeInTheCallersNameOrderWithTheirTypes)
{
    open({"d", "a", "c"});
    Delivery d;
    // Index 1 is time 200, because records are ordered by time, so d gives 0.2, a gives 2 and c
    // gives 2.5, in the order asked for.
    ASSERT_EQ(DataSave_Read(handle, 1, 1, collect, &d), 0);
    ASSERT_EQ(d.values.size(), 3u);
    EXPECT_EQ(d.values[0].type, QOVI_VT_DOUBLE);
    EXPECT_EQ(d.values[0].value.f64, 0.2);
    EXPECT_EQ(d.values[1].type, QOVI_VT_INT16);
    EXPECT_EQ(d.values[1].value.i16, 2);
    EXPECT_EQ(d.values[2].type, QOVI_VT_FLOAT);
    EXPECT_EQ(d.values[2].value.f32, 2.5f);
}

// Each variant is 16 bytes: the type in the first two bytes, little-endian, with 3 for INT32 here,
// and the value at offset 8. Record 2 is time 300, so b is 30.
TEST_F(GroupHistoryTest, VariantLayoutIsTypeAtZeroValueAtEight)
{
    open({"b"});
    Delivery d;
    ASSERT_EQ(DataSave_Read(handle, 2, 1, collect, &d), 0);
    ASSERT_EQ(d.values.size(), 1u);
    uint8_t raw[16];
    std::memcpy(raw, &d.values[0], sizeof raw);
    EXPECT_EQ(raw[0] | (raw[1] << 8), 3);
    int32_t value = 0;
    std::memcpy(&value, raw + 8, 4);
    EXPECT_EQ(value, 30);
}

TEST_F(GroupHistoryTest, ReadDeliversWholeRecordsInBatches)
{
    define_group("long", {{"x", QOVI_VT_INT32}, {"y", QOVI_VT_DOUBLE}});
    for (int i = 0; i < 130; ++i)
        add_history_record("long", 1000 + i, {static_cast<double>(i), i * 0.5});
    const char *names[] = {"x", "y"};
    ASSERT_EQ(DataSave_Open(&handle, "long", names, 2, 0, -1, 0), 0);
    ASSERT_EQ(DataSave_GetCount(handle), 130);

    Delivery d;
    ASSERT_EQ(DataSave_Read(handle, 0, 130, collect, &d), 0);
    // Batches count records: 130 records of 2 values, taken 64 records at a time, give 128, 128
    // and then 4 values.
    EXPECT_EQ(d.batch_sizes, (std::vector<int>{128, 128, 4}));
    ASSERT_EQ(d.values.size(), 260u);
    // Values 258 and 259 belong to the last record, i = 129: x is 129 and y is 129 * 0.5 = 64.5.
    EXPECT_EQ(d.values[258].value.i32, 129);
    EXPECT_EQ(d.values[259].value.f64, 64.5);

    set_history_batch_size(50);
    Delivery second;
    ASSERT_EQ(DataSave_Read(handle, 10, 120, collect, &second), 0);
    // With a batch size of 50, reading 120 records from record 10 gives 50, 50 and 20 records,
    // which is 100, 100 and 40 values.
    EXPECT_EQ(second.batch_sizes, (std::vector<int>{100, 100, 40}));
    EXPECT_EQ(second.values[0].value.i32, 10);
}

TEST_F(GroupHistoryTest, ReadRefusesRangesOutsideTheRecords)
{
    open({"a"});
    Delivery d;
    // Records 2..3 go past the 3 records, so this is a bad range; a negative first or count, or a
    // null callback, is a bad argument; the callback is never called.
    EXPECT_EQ(DataSave_Read(handle, 2, 2, collect, &d), history_bad_range);
    EXPECT_EQ(DataSave_Read(handle, -1, 1, collect, &d), history_bad_argument);
    EXPECT_EQ(DataSave_Read(handle, 0, -1, collect, &d), history_bad_argument);
    EXPECT_EQ(DataSave_Read(handle, 0, 1, nullptr, &d), history_bad_argument);
    EXPECT_TRUE(d.batch_sizes.empty());
    // A count of 0 starting at the end is accepted and calls nothing.
    EXPECT_EQ(DataSave_Read(handle, 3, 0, collect, &d), 0);
    EXPECT_TRUE(d.batch_sizes.empty());
}

TEST_F(GroupHistoryTest, CallbackAnswerStopsTheRead)
{
    // A batch size of 1 gives each record its own callback, so the -1 answer stops the read after
    // exactly one.
    set_history_batch_size(1);
    open({"a"});
    Delivery d;
    d.answer = -1;
    EXPECT_EQ(DataSave_Read(handle, 0, 3, collect, &d), history_callback_stop);
    EXPECT_EQ(d.batch_sizes.size(), 1u);
}

TEST_F(GroupHistoryTest, CallbackMayCloseTheHandle)
{
    set_history_batch_size(1);
    open({"a"});
    Delivery d;
    d.close_on_first = &handle;
    // The callback closes the cursor, so Read finds the handle gone, returns
    // history_unknown_handle and delivers nothing more.
    EXPECT_EQ(DataSave_Read(handle, 0, 3, collect, &d), history_unknown_handle);
    EXPECT_EQ(d.batch_sizes.size(), 1u);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(open_history_cursors(), 0);
}

TEST_F(GroupHistoryTest, HandleLifecycle)
{
    open({"a"});
    void *kept = handle;
    EXPECT_EQ(open_history_cursors(), 1);
    ASSERT_EQ(DataSave_Close(&handle), 0);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(open_history_cursors(), 0);

    Delivery d;
    // A stale handle gives a negative count and is unknown to Read and Close; closing through a
    // nulled pointer is also unknown, while a null pointer-to-handle is a bad argument.
    EXPECT_LT(DataSave_GetCount(kept), 0);
    EXPECT_EQ(DataSave_Read(kept, 0, 1, collect, &d), history_unknown_handle);
    EXPECT_EQ(DataSave_Close(&kept), history_unknown_handle);
    EXPECT_EQ(DataSave_Close(&handle), history_unknown_handle);
    EXPECT_EQ(DataSave_Close(nullptr), history_bad_argument);
    EXPECT_TRUE(d.batch_sizes.empty());
}

TEST_F(GroupHistoryTest, OpenRefusesUnknownGroupsMembersAndBadArguments)
{
    const char *good[] = {"a"};
    const char *bad[] = {"a", "zz"};
    // An unknown or null group gives history_unknown_group, a name outside the group gives
    // history_unknown_member, and no names, a null name array or a null out pointer give
    // history_bad_argument; none of them opens a cursor.
    EXPECT_EQ(DataSave_Open(&handle, "none", good, 1, 0, -1, 0), history_unknown_group);
    EXPECT_EQ(DataSave_Open(&handle, nullptr, good, 1, 0, -1, 0), history_unknown_group);
    EXPECT_EQ(DataSave_Open(&handle, "tank", bad, 2, 0, -1, 0), history_unknown_member);
    EXPECT_EQ(DataSave_Open(&handle, "tank", good, 0, 0, -1, 0), history_bad_argument);
    EXPECT_EQ(DataSave_Open(&handle, "tank", nullptr, 1, 0, -1, 0), history_bad_argument);
    EXPECT_EQ(DataSave_Open(nullptr, "tank", good, 1, 0, -1, 0), history_bad_argument);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(open_history_cursors(), 0);
}

TEST_F(GroupHistoryTest, OpensAndReadsAreRecorded)
{
    // The log keeps the names in the caller's order and the times as passed, -1 included.
    open({"c", "a"}, 150, -1);
    Delivery d;
    DataSave_Read(handle, 0, 2, collect, &d);
    ASSERT_EQ(history_opens().size(), 1u);
    EXPECT_EQ(history_opens()[0].group, "tank");
    EXPECT_EQ(history_opens()[0].names, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(history_opens()[0].start, 150);
    EXPECT_EQ(history_opens()[0].end, -1);
    ASSERT_EQ(history_reads().size(), 1u);
    EXPECT_EQ(history_reads()[0].first, 0);
    EXPECT_EQ(history_reads()[0].count, 2);
    EXPECT_EQ(history_reads()[0].result, 0);
}

TEST_F(GroupHistoryTest, InjectedFailures)
{
    // An injected open failure returns its code and leaves the handle null; injecting 0 clears it.
    inject_history_failure(HistoryOp::open, -31);
    const char *names[] = {"a"};
    EXPECT_EQ(DataSave_Open(&handle, "tank", names, 1, 0, -1, 0), -31);
    EXPECT_EQ(handle, nullptr);
    inject_history_failure(HistoryOp::open, 0);
    open({"a"});

    // The injected count replaces GetCount's answer until it is cleared, with no change to the
    // records.
    inject_history_count(20480);
    EXPECT_EQ(DataSave_GetCount(handle), 20480);
    clear_history_count();
    EXPECT_EQ(DataSave_GetCount(handle), 3);

    // A read failure injected without a code returns history_injected, and the callback is not
    // called.
    inject_history_failure(HistoryOp::read);
    Delivery d;
    EXPECT_EQ(DataSave_Read(handle, 0, 1, collect, &d), history_injected);
    EXPECT_TRUE(d.batch_sizes.empty());

    // An injected close failure leaves both the handle and its cursor in place; once it is
    // cleared, the close succeeds.
    inject_history_failure(HistoryOp::close, -33);
    void *before = handle;
    EXPECT_EQ(DataSave_Close(&handle), -33);
    EXPECT_EQ(handle, before);
    EXPECT_EQ(open_history_cursors(), 1);
    inject_history_failure(HistoryOp::close, 0);
    EXPECT_EQ(DataSave_Close(&handle), 0);
}

TEST_F(GroupHistoryTest, ResetReleasesOpenCursors)
{
    open({"a"});
    // reset() drops open cursors, so the handle becomes stale; nulling it keeps TearDown from
    // closing it.
    reset();
    EXPECT_EQ(open_history_cursors(), 0);
    EXPECT_LT(DataSave_GetCount(handle), 0);
    handle = nullptr;
}

TEST_F(GroupHistoryTest, SetupRefusesBadRecords)
{
    // A record must give one value per member, to an existing group, and each value must fit its
    // type: 40000 is too large for INT16 and 1e39 too large for a float. A group needs a name and
    // at least one member.
    EXPECT_THROW(add_history_record("tank", 1, {1, 2}), std::invalid_argument);
    EXPECT_THROW(add_history_record("none", 1, {1}), std::invalid_argument);
    EXPECT_THROW(add_history_record("tank", 1, {40000, 1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(add_history_record("tank", 1, {1, 1, 1e39, 1}), std::invalid_argument);
    EXPECT_THROW(define_group("", {{"a", QOVI_VT_INT16}}), std::invalid_argument);
    EXPECT_THROW(define_group("g", {}), std::invalid_argument);
}

TEST_F(GroupHistoryTest, OtherTypeCodesAreDeliveredAsStored)
{
    // Type code 8 is not one of the four numeric types; it is stored and handed back unchanged.
    define_group("odd", {{"s", 8}});
    add_history_record("odd", 5, {1});
    const char *names[] = {"s"};
    ASSERT_EQ(DataSave_Open(&handle, "odd", names, 1, 0, -1, 0), 0);
    Delivery d;
    ASSERT_EQ(DataSave_Read(handle, 0, 1, collect, &d), 0);
    ASSERT_EQ(d.values.size(), 1u);
    EXPECT_EQ(d.values[0].type, 8);
}

} // namespace
