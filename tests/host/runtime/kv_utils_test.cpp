#include "kv_utils.h"

#include <cstring>
#include <limits>

#include "afx_qt.h"
#include "standin_test.h"

using namespace qovi::standin;
using Kv::utils::MemoryBuffer;

namespace {

class MemoryBufferFromTest : public StandinTest {
protected:
    MemoryBuffer source{bytes_of({1, 2, 3, 4, 5})};
    MemoryBuffer target{bytes_of({9, 9})};
};

TEST_F(MemoryBufferFromTest, CountsAtTheEdges)
{
    ASSERT_TRUE(source.read(std::vector<uint8_t>(1).data(), 1)); // 4 bytes left
    const struct {
        int64_t n;
        bool ok;
        std::vector<uint8_t> content;
        int64_t source_position;
    } cases[] = {
        {-1, false, {9, 9}, 1}, {std::numeric_limits<int64_t>::min(), false, {9, 9}, 1},
        {5, false, {9, 9}, 1},  {std::numeric_limits<int64_t>::max(), false, {9, 9}, 1},
        {0, true, {}, 1},       {4, true, {2, 3, 4, 5}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        MemoryBuffer t = target;
        MemoryBuffer s = source;
        EXPECT_EQ(t.from(&s, c.n), c.ok);
        EXPECT_EQ(std::vector<uint8_t>(t.data(), t.data() + t.length()), c.content);
        EXPECT_EQ(s.position(), c.source_position);
    }
    EXPECT_FALSE(target.from(nullptr, 0));
}

TEST_F(MemoryBufferFromTest, TakenBytesReadFromTheStart)
{
    ASSERT_TRUE(target.from(&source, 3));
    uint8_t out[3] = {};
    ASSERT_TRUE(target.read(out, 3));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), bytes_of({1, 2, 3}));
    EXPECT_FALSE(target.read(out, 1));
    EXPECT_EQ(target.position(), 3);
}

TEST_F(MemoryBufferFromTest, ReadAndSetLength)
{
    uint8_t out[8] = {};
    EXPECT_FALSE(source.read(out, 6));
    EXPECT_FALSE(source.read(out, -1));
    EXPECT_EQ(source.position(), 0);
    EXPECT_TRUE(source.read(out, 0));
    ASSERT_TRUE(source.read(out, 4));
    source.set_length(2);
    EXPECT_EQ(source.length(), 2);
    EXPECT_EQ(source.position(), 2);
    source.set_length(-5);
    EXPECT_EQ(source.length(), 0);
}

// String and CString share the host string form.
template <class T>
class HostStringTest : public StandinTest {
};
using HostStringTypes = testing::Types<Kv::utils::String, CString>;
TYPED_TEST_SUITE(HostStringTest, HostStringTypes);

TYPED_TEST(HostStringTest, GoldenBytes)
{
    const struct {
        std::vector<uint8_t> bytes;
        const char *text;
    } cases[] = {
        {bytes_of({2, 0, 0, 0, 0x41, 0x62}), "Ab"},
        {bytes_of({0, 0, 0, 0}), ""},
        {bytes_of({3, 0, 0, 0, 0xE5, 0x90, 0x8D}), "名"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> stream = c.bytes;
        stream.push_back(0x7E); // the next item must stay unread
        MemoryBuffer source(stream);
        TypeParam s("old");
        ASSERT_TRUE(s.deserialize(&source));
        EXPECT_EQ(s.str(), c.text);
        EXPECT_EQ(source.position(), static_cast<int64_t>(c.bytes.size()));
    }
}

TYPED_TEST(HostStringTest, RoundTripsWhatTheWriterWrites)
{
    std::vector<uint8_t> stream;
    qovi::common::append_host_string(stream, "曲线1");
    qovi::common::append_host_string(stream, std::string(300, 'x'));
    MemoryBuffer source(stream);
    TypeParam a, b;
    ASSERT_TRUE(a.deserialize(&source));
    ASSERT_TRUE(b.deserialize(&source));
    EXPECT_EQ(a.str(), "曲线1");
    EXPECT_EQ(b.str(), std::string(300, 'x'));
}

TYPED_TEST(HostStringTest, NegativeCountThrowsBlockError)
{
    MemoryBuffer source(bytes_of({0xFF, 0xFF, 0xFF, 0xFF, 0x41}));
    TypeParam s("old");
    EXPECT_THROW(s.deserialize(&source), Kv::utils::deserialize_block_error);
    EXPECT_EQ(s.str(), "old");
}

TYPED_TEST(HostStringTest, CountBeyondTheBytesFailsAfterTheCount)
{
    const struct {
        std::vector<uint8_t> bytes;
        int64_t position;
    } cases[] = {
        {bytes_of({3, 0, 0, 0, 0x41, 0x42}), 4},
        {bytes_of({0xFF, 0xFF, 0xFF, 0x7F}), 4},
        {bytes_of({1, 0}), 0},
        {{}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.size());
        MemoryBuffer source(c.bytes);
        TypeParam s("old");
        EXPECT_FALSE(s.deserialize(&source));
        EXPECT_EQ(s.str(), "old");
        EXPECT_EQ(source.position(), c.position);
    }
    TypeParam s;
    EXPECT_FALSE(s.deserialize(nullptr));
}

TEST(StringFormatTest, FormatsLikePrintf)
{
    EXPECT_EQ(Kv::utils::String::format("曲线%d", 3).str(), "曲线3");
    EXPECT_EQ(Kv::utils::String::format("%g,%g", -1.5, 1e300).str(), "-1.5,1e+300");
    const std::string long_text(100000, 'a');
    EXPECT_EQ(Kv::utils::String::format("%s", long_text.c_str()).length(), 64u * 1024u);
    CString c("x");
    c.Format("%s-%s", c.c_str(), "y");
    EXPECT_EQ(c.str(), "x-y");
}

TEST(StringTrimTest, TrimsAsciiWhitespaceOnly)
{
    const struct {
        const char *text, *left, *right;
    } cases[] = {
        {"  a b \t\r\n", "a b \t\r\n", "  a b"},
        {"", "", ""},
        {" \t ", "", ""},
        {"\xE3\x80\x80x", "\xE3\x80\x80x", "\xE3\x80\x80x"}, // an ideographic space is not ASCII
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Kv::utils::String l(c.text), r(c.text);
        EXPECT_EQ(l.trim_left().str(), c.left);
        EXPECT_EQ(r.trim_right().str(), c.right);
    }
    Kv::utils::String both("  x  ");
    EXPECT_EQ(both.trim_left().trim_right().str(), "x");
}

TEST(DeserializeBlockErrorTest, IsARuntimeErrorWithItsMessage)
{
    try {
        throw Kv::utils::deserialize_block_error("bad block");
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "bad block");
    }
}

} // namespace
