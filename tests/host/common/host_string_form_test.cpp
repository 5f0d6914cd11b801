/*
 * Pins the string form used inside byte streams: a little-endian 32-bit byte count, then the bytes
 * as given, with no terminator and no UTF-8 check. read_host_string reads at pos and moves pos
 * past the string only on ok. On short_read or bad_count, pos and the output string stay as they
 * were, so several strings can be read in sequence and reading stops at the first failure.
 */
#include "common/host_string_form.h"

#include <gtest/gtest.h>

#include "test_bytes.h"

using namespace qovi::common;
using qovi_common_test::bytes;

TEST(HostStringForm, Golden)
{
    std::vector<uint8_t> out;
    append_host_string(out, "Ab");
    append_host_string(out, "");
    append_host_string(out, "\xE5\x90\x8D"); // 名
    // The empty string is four zero bytes, and the three-byte character's count is 3, so counts
    // are in bytes, not characters.
    EXPECT_BYTES(
        bytes({0x02, 0x00, 0x00, 0x00, 0x41, 0x62, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xE5, 0x90, 0x8D}),
        out);
}

TEST(HostStringForm, ReadsBackInOrder)
{
    std::vector<uint8_t> data;
    append_host_string(data, "first");
    // The explicit length keeps the NUL, which the form stores like any other byte.
    append_host_string(data, std::string("nul\0inside", 10));
    append_host_string(data, "");
    size_t pos = 0;
    std::string s;
    ASSERT_EQ(StringReadStatus::ok, read_host_string(data.data(), data.size(), pos, s));
    EXPECT_EQ("first", s);
    ASSERT_EQ(StringReadStatus::ok, read_host_string(data.data(), data.size(), pos, s));
    EXPECT_EQ(std::string("nul\0inside", 10), s);
    ASSERT_EQ(StringReadStatus::ok, read_host_string(data.data(), data.size(), pos, s));
    EXPECT_EQ("", s);
    EXPECT_EQ(data.size(), pos);
    // At the end there is no count left to read, so a further read reports short_read.
    EXPECT_EQ(StringReadStatus::short_read, read_host_string(data.data(), data.size(), pos, s));
}

TEST(HostStringForm, TruncationAtEveryOffsetLeavesStateUnchanged)
{
    std::vector<uint8_t> data;
    append_host_string(data, "truncate me");
    for (size_t n = 0; n < data.size(); ++n) {
        size_t pos = 0;
        std::string s = "unchanged";
        EXPECT_EQ(StringReadStatus::short_read, read_host_string(data.data(), n, pos, s)) << n;
        EXPECT_EQ(0u, pos);
        EXPECT_EQ("unchanged", s);
    }
}

TEST(HostStringForm, HostileCounts)
{
    std::string s = "unchanged";
    size_t pos = 0;
    // A count with the sign bit set reads as negative and is bad_count even when bytes follow;
    // 0x80000000 is INT32_MIN.
    const auto negative = bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'});
    EXPECT_EQ(StringReadStatus::bad_count, read_host_string(negative.data(), negative.size(), pos, s));
    const auto min = bytes({0x00, 0x00, 0x00, 0x80});
    EXPECT_EQ(StringReadStatus::bad_count, read_host_string(min.data(), min.size(), pos, s));
    // The largest count with 3 bytes behind it: refused without allocating 2 GiB.
    const auto huge = bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'});
    EXPECT_EQ(StringReadStatus::short_read, read_host_string(huge.data(), huge.size(), pos, s));
    // A count of 4 with 3 bytes behind it is one too large.
    const auto one_more = bytes({0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c'});
    EXPECT_EQ(StringReadStatus::short_read, read_host_string(one_more.data(), one_more.size(), pos, s));
    EXPECT_EQ(0u, pos);
    EXPECT_EQ("unchanged", s);

    // A position already past the buffer's end is refused and not moved.
    size_t past_end = 100;
    EXPECT_EQ(StringReadStatus::short_read, read_host_string(huge.data(), huge.size(), past_end, s));
    EXPECT_EQ(100u, past_end);
    size_t zero = 0;
    EXPECT_EQ(StringReadStatus::short_read, read_host_string(nullptr, 0, zero, s));
}

TEST(HostStringForm, ReadsAtAnOffset)
{
    // From pos 2 the count 1 and 'z' take five bytes, so pos ends at 7 and the trailing 0xCC is
    // left for the next read.
    auto data = bytes({0xAA, 0xBB, 0x01, 0x00, 0x00, 0x00, 'z', 0xCC});
    size_t pos = 2;
    std::string s;
    ASSERT_EQ(StringReadStatus::ok, read_host_string(data.data(), data.size(), pos, s));
    EXPECT_EQ("z", s);
    EXPECT_EQ(7u, pos);
}
