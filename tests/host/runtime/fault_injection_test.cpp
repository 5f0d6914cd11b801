/*
 * Tests FaultyBuffer, a byte buffer whose reads fail once they would touch byte K. A failed read
 * either returns false or throws deserialize_block_error or std::runtime_error, depending on the
 * mode. Failed reads leave the position where it was and are counted, while a read past the end of
 * the data is a plain short read and is not counted. The last test checks that the host string
 * readers pass each kind of failure on to their caller.
 */
#include "fault_injection.h"

#include <stdexcept>

#include "afx_qt.h"
#include "standin_test.h"

using namespace qovi::standin;
using Mode = FaultyBuffer::Mode;

namespace {

std::vector<uint8_t> ten_bytes()
{
    return bytes_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Reads n bytes and tells how the read ended.
std::string outcome(FaultyBuffer &b, int64_t n)
{
    uint8_t out[16] = {};
    try {
        return b.read(out, n) ? "ok" : "false";
    } catch (const Kv::utils::deserialize_block_error &) {
        return "block_error";
    } catch (const std::runtime_error &) {
        return "runtime_error";
    }
}

TEST(FaultyBufferTest, FaultsOnceAReadTouchesByteK)
{
    const struct {
        Mode mode;
        const char *fault;
    } modes[] = {{Mode::fail_read, "false"},
                 {Mode::throw_block_error, "block_error"},
                 {Mode::throw_runtime_error, "runtime_error"}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.fault);
        FaultyBuffer b(ten_bytes(), 4, m.mode);
        EXPECT_EQ(outcome(b, 2), "ok");
        // The read covers bytes 2..4 and fails; the position stays at 2, after the first read.
        EXPECT_EQ(outcome(b, 3), m.fault); // bytes 2..4 touch byte 4
        EXPECT_EQ(b.position(), 2);
        EXPECT_EQ(outcome(b, 2), "ok"); // bytes 2..3 stay below it
        // The position is now 4, so even a one-byte read touches byte K.
        EXPECT_EQ(outcome(b, 1), m.fault);
        // A zero-length read touches no byte and succeeds even at K.
        EXPECT_EQ(outcome(b, 0), "ok");
        EXPECT_EQ(b.position(), 4);
        EXPECT_EQ(b.faults(), 2);
        EXPECT_EQ(b.length(), 10);
    }
}

TEST(FaultyBufferTest, BeyondTheDataIsAShortRead)
{
    FaultyBuffer b(ten_bytes(), 100, Mode::throw_runtime_error);
    // K is 100, beyond the 10 bytes, so reading 11 bytes is a short read that returns false and is
    // not counted; reading exactly 10 still succeeds.
    EXPECT_EQ(outcome(b, 11), "false");
    EXPECT_EQ(outcome(b, 10), "ok");
    EXPECT_EQ(b.faults(), 0);
}

TEST(FaultyBufferTest, DeliversTheBytesBeforeK)
{
    // With K at 5, reading bytes 0..4 stops just short of K and delivers all five.
    FaultyBuffer b(ten_bytes(), 5, Mode::fail_read);
    uint8_t out[5] = {};
    ASSERT_TRUE(b.read(out, 5));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), bytes_of({0, 1, 2, 3, 4}));
}

TEST(FaultyBufferTest, FaultsPassThroughTheHostStringReaders)
{
    std::vector<uint8_t> stream;
    qovi::common::append_host_string(stream, "abcdef");
    {
        // Each reader fails at K = 6, so K lies inside the bytes that append_host_string wrote.
        FaultyBuffer b(stream, 6, Mode::throw_block_error);
        Kv::utils::String s;
        EXPECT_THROW(s.deserialize(&b), Kv::utils::deserialize_block_error);
    }
    {
        FaultyBuffer b(stream, 6, Mode::throw_runtime_error);
        CString s;
        EXPECT_THROW(s.deserialize(&b), std::runtime_error);
    }
    {
        FaultyBuffer b(stream, 6, Mode::fail_read);
        CString s("old");
        // A read that fails by returning false leaves the CString with its previous value.
        EXPECT_FALSE(s.deserialize(&b));
        EXPECT_EQ(s.str(), "old");
    }
}

} // namespace
