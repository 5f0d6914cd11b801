#include "common/le_bytes.h"

#include <gtest/gtest.h>

#include "test_bytes.h"

using namespace qovi::common;
using qovi_common_test::bytes;

TEST(LeBytes, AppendGolden)
{
    std::vector<uint8_t> out;
    append_u8(out, 0xAB);
    append_le16(out, 0x1234);
    append_le32(out, 0xDEADBEEFu);
    append_le_i32(out, -2);
    append_le64(out, 0x0102030405060708ULL);
    append_le_double(out, 1.0);
    // Doubles are their IEEE 754 bits in little-endian order: 1.0 is 0x3FF0000000000000, written
    // as six zero bytes then F0 3F.
    append_le_double(out, -0.1);
    EXPECT_BYTES(bytes({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF, 0x08,
                        0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0xF0, 0x3F, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF}),
                 out);
}

TEST(LeBytes, LoadAndStore)
{
    const auto b = bytes({0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_EQ(INT32_MIN, load_le_i32(b.data()));
    EXPECT_EQ(INT32_MAX, load_le_i32(b.data() + 4));
    EXPECT_EQ(0x80000000u, load_le32(b.data()));
    // The same eight bytes read as 64 bits put the second word high: 0x7FFFFFFF80000000.
    EXPECT_EQ(0x7FFFFFFF80000000ULL, load_le64(b.data()));
    std::vector<uint8_t> out(4);
    store_le32(out.data(), 0x11223344u);
    EXPECT_BYTES(bytes({0x44, 0x33, 0x22, 0x11}), out);
    std::vector<uint8_t> d;
    append_le_double(d, 3.141592653589793);
    EXPECT_EQ(3.141592653589793, load_le_double(d.data()));
}

TEST(LeBytes, CheckedReadsStopAtTheEnd)
{
    const auto b = bytes({1, 2, 3, 4, 5});
    size_t pos = 2;
    uint32_t v32 = 99;
    // Four bytes from pos 2 would need index 5 of a 5-byte buffer, so the read fails and leaves
    // pos and v32 alone.
    EXPECT_FALSE(read_le32(b.data(), b.size(), pos, v32));
    EXPECT_EQ(2u, pos);
    EXPECT_EQ(99u, v32);
    uint16_t v16 = 0;
    EXPECT_TRUE(read_le16(b.data(), b.size(), pos, v16));
    EXPECT_EQ(0x0403, v16);
    EXPECT_EQ(4u, pos);
    uint8_t v8 = 0;
    EXPECT_TRUE(read_u8(b.data(), b.size(), pos, v8));
    EXPECT_EQ(5, v8);
    EXPECT_FALSE(read_u8(b.data(), b.size(), pos, v8));
    size_t beyond = 9;
    EXPECT_FALSE(read_u8(b.data(), b.size(), beyond, v8));
    EXPECT_EQ(9u, beyond);
    size_t zero = 0;
    double d = 0;
    EXPECT_FALSE(read_le_double(nullptr, 0, zero, d));
    int32_t i = 0;
    EXPECT_TRUE(read_le_i32(b.data(), b.size(), zero, i));
    EXPECT_EQ(0x04030201, i);
}
