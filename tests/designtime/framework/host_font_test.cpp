// SerializeHostFont: the font object's blob with its count, and the
// LOGFONTA records of streams from frameworks before 3.06.
#include "archive_bytes.h"
#include "host_font.h"
#include "test_environment.h"

#include <gtest/gtest.h>

#include <climits>

using fwtest::Bytes;
using fwtest::Concat;
using fwtest::FakeFont;
using fwtest::Le32;
using fwtest::LoadInto;
using fwtest::StoredBytes;

namespace {

const Bytes kBlob = {'Q', 'F', 'N', 'T', 9, 8, 7};

// Stores are written the same way whatever the flag says (the reader always
// takes a count), and the flag reaches the font object.
class HostFontStore : public ::testing::TestWithParam<bool> {};

TEST_P(HostFontStore, WritesTheCountThenTheBlob)
{
    FakeFont font(kBlob);
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 1;
    EXPECT_TRUE(SerializeHostFont(&archive, &font, 3.314317, GetParam()));
    archive << 2;
    EXPECT_EQ(StoredBytes(archive), Concat({Le32(1), Le32(7), kBlob, Le32(2)}));
    ASSERT_EQ(font.m_flags.size(), 1u);
    EXPECT_EQ(font.m_flags[0], GetParam() ? TRUE : FALSE);
}

TEST_P(HostFontStore, ReadsBackWhatItWrote)
{
    FakeFont written(kBlob);
    COwnerArchive archive(COwnerArchive::modeStore);
    SerializeHostFont(&archive, &written, 3.314317, GetParam());
    archive << 77;
    const Bytes stream = StoredBytes(archive);

    FakeFont read;
    COwnerArchive loader(COwnerArchive::modeStore);
    LoadInto(loader, stream);
    EXPECT_TRUE(SerializeHostFont(&loader, &read, 3.314317, GetParam()));
    ASSERT_EQ(read.m_loadedBlobs.size(), 1u);
    EXPECT_EQ(read.m_loadedBlobs[0], kBlob);
    int after = 0;
    loader >> after;
    EXPECT_EQ(after, 77);
}

INSTANTIATE_TEST_SUITE_P(Flag, HostFontStore, ::testing::Bool());

TEST(HostFont, EmptyBlobIsAZeroCount)
{
    FakeFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    SerializeHostFont(&archive, &font, 3.325166, true);
    EXPECT_EQ(StoredBytes(archive), Le32(0));
}

TEST(HostFont, NullFontDoesNothing)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    EXPECT_FALSE(SerializeHostFont(&archive, nullptr, 3.314317, true));
    EXPECT_EQ(archive.GetPosition(), 0);
    LoadInto(archive, Concat({Le32(1), {5}}));
    EXPECT_FALSE(SerializeHostFont(&archive, nullptr, 3.314317, true));
    EXPECT_EQ(archive.GetPosition(), 0);
}

Bytes LegacyRecord()
{
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    wcscpy_s(font.lfFaceName, L"宋体");
    return fwtest::Encode(font);
}

// Which form a load takes, by the stream's framework version and the flag.
struct LoadPathCase {
    double frameworkVersion;
    bool flag;
    bool legacy;
};

class HostFontLoadPath : public ::testing::TestWithParam<LoadPathCase> {};

TEST_P(HostFontLoadPath, PicksTheRecordOrTheBlob)
{
    const LoadPathCase c = GetParam();
    const Bytes stream = c.legacy ? LegacyRecord() : Concat({Le32(3), {1, 2, 3}});
    FakeFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Concat({stream, Le32(55)}));
    EXPECT_TRUE(SerializeHostFont(&archive, &font, c.frameworkVersion, c.flag));
    if (c.legacy) {
        EXPECT_EQ(font.m_setLogFontCalls, 1);
        EXPECT_EQ(font.m_setLogFontLanguage, -1);
        EXPECT_EQ(font.m_setLogFontMode, 1);
        EXPECT_EQ(font.m_logFont.lfHeight, -12);
        EXPECT_STREQ(font.m_logFont.lfFaceName, L"宋体");
        EXPECT_TRUE(font.m_loadedBlobs.empty());
    } else {
        EXPECT_EQ(font.m_setLogFontCalls, 0);
        ASSERT_EQ(font.m_loadedBlobs.size(), 1u);
        EXPECT_EQ(font.m_loadedBlobs[0], (Bytes{1, 2, 3}));
        EXPECT_EQ(font.m_flags.back(), c.flag ? TRUE : FALSE);
    }
    int after = 0;
    archive >> after;
    EXPECT_EQ(after, 55);
}

INSTANTIATE_TEST_SUITE_P(Versions, HostFontLoadPath,
                         ::testing::Values(LoadPathCase{3.05, true, true}, LoadPathCase{2.0, true, true},
                                           LoadPathCase{3.05, false, false}, LoadPathCase{3.06, true, false},
                                           LoadPathCase{3.314317, true, false},
                                           LoadPathCase{3.325166, false, false}));

TEST(HostFont, ShortLegacyRecordLeavesTheFont)
{
    Bytes record = LegacyRecord();
    record.resize(40);
    FakeFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, record);
    EXPECT_FALSE(SerializeHostFont(&archive, &font, 3.05, true));
    EXPECT_EQ(font.m_setLogFontCalls, 0);
    EXPECT_EQ(archive.GetPosition(), 0);
}

// A count from a damaged stream sizes nothing: the font is not touched, and
// the count is consumed so that the next field does not read it again.
class HostFontHostileCount : public ::testing::TestWithParam<int> {};

TEST_P(HostFontHostileCount, IsAFailedReadThatHandsTheFontNothing)
{
    FakeFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Concat({Le32(GetParam()), {1, 2}}));
    EXPECT_FALSE(SerializeHostFont(&archive, &font, 3.314317, true));
    EXPECT_TRUE(font.m_loadedBlobs.empty());
    EXPECT_EQ(archive.GetPosition(), 4);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostFontHostileCount, ::testing::Values(-1, INT_MIN, 0x7FFFFFFF, 3));

} // namespace
