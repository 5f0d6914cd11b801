// SerializeHostFont: the font object's blob with its count, and the
// LOGFONTA records of streams from frameworks before 3.06.
#include "archive_bytes.h"
#include "environment.h"
#include "host_font.h"
#include "standin_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using fwtest::Bytes;
using fwtest::Concat;
using fwtest::Le32;
using fwtest::LoadInto;
using fwtest::StoredBytes;
using qovi::designtime::StandInEnvironment;
using qovi::designtime::StandInFont;

namespace {

const Bytes kBlob = {'Q', 'F', 'N', 'T', 9, 8, 7};

// A font object of the stand-in environment, and what was done to it.
class EnvironmentFont {
public:
    // blob: the bytes a store writes (none: the font's own blob).
    explicit EnvironmentFont(std::optional<Bytes> blob = std::nullopt)
    {
        IDesignFont *font = nullptr;
        EXPECT_TRUE(m_env.CreateFontObj(&font));
        m_font = m_env.font(1);
        if (m_font != nullptr)
            m_font->set_stored_blob(std::move(blob));
    }
    IDesignFont *get() { return m_font; }
    const std::vector<qovi::common::FontFace> &Faces() const { return m_font->faces(); }

    // The flags the font's Serialize calls were given, in order.
    std::vector<bool> Flags() const { return Args("IDesignFont::Serialize", 2); }
    const std::vector<Bytes> &LoadedBlobs() const { return m_font->loaded_blobs(); }
    size_t SetLogFontCalls() const { return m_env.calls_named("IDesignFont::SetLogFont"); }
    // SetLogFont's last language and mode.
    int SetLogFontArg(size_t index) const
    {
        return m_env.recorder().named("IDesignFont::SetLogFont").back().args.at(index).get<int>();
    }

private:
    std::vector<bool> Args(const char *name, size_t index) const
    {
        std::vector<bool> out;
        for (const auto &call : m_env.recorder().named(name))
            out.push_back(call.args.at(index).get<bool>());
        return out;
    }

    StandInEnvironment m_env;
    StandInFont *m_font = nullptr;
};

// Stores are written the same way whatever the flag says (the reader always
// takes a count), and the flag reaches the font object.
class HostFontStore : public ::testing::TestWithParam<bool> {};

TEST_P(HostFontStore, WritesTheCountThenTheBlob)
{
    EnvironmentFont font(kBlob);
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 1;
    EXPECT_TRUE(SerializeHostFont(&archive, font.get(), 3.314317, GetParam()));
    archive << 2;
    EXPECT_EQ(StoredBytes(archive), Concat({Le32(1), Le32(7), kBlob, Le32(2)}));
    EXPECT_EQ(font.Flags(), std::vector<bool>{GetParam()});
}

TEST_P(HostFontStore, ReadsBackWhatItWrote)
{
    EnvironmentFont written(kBlob);
    COwnerArchive archive(COwnerArchive::modeStore);
    SerializeHostFont(&archive, written.get(), 3.314317, GetParam());
    archive << 77;
    const Bytes stream = StoredBytes(archive);

    EnvironmentFont read;
    COwnerArchive loader(COwnerArchive::modeStore);
    LoadInto(loader, stream);
    EXPECT_TRUE(SerializeHostFont(&loader, read.get(), 3.314317, GetParam()));
    ASSERT_EQ(read.LoadedBlobs().size(), 1u);
    EXPECT_EQ(read.LoadedBlobs()[0], kBlob);
    int after = 0;
    loader >> after;
    EXPECT_EQ(after, 77);
}

INSTANTIATE_TEST_SUITE_P(Flag, HostFontStore, ::testing::Bool());

TEST(HostFont, EmptyBlobIsAZeroCount)
{
    EnvironmentFont font(Bytes{});
    COwnerArchive archive(COwnerArchive::modeStore);
    SerializeHostFont(&archive, font.get(), 3.325166, true);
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
    EnvironmentFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Concat({stream, Le32(55)}));
    EXPECT_TRUE(SerializeHostFont(&archive, font.get(), c.frameworkVersion, c.flag));
    if (c.legacy) {
        EXPECT_EQ(font.SetLogFontCalls(), 1u);
        EXPECT_EQ(font.SetLogFontArg(1), -1);
        EXPECT_EQ(font.SetLogFontArg(3), 1);
        // Every face of the font takes the record.
        ASSERT_FALSE(font.Faces().empty());
        for (const auto &face : font.Faces()) {
            EXPECT_EQ(face.pixel_size, 12);
            EXPECT_EQ(face.family, "\xE5\xAE\x8B\xE4\xBD\x93"); // 宋体
        }
        EXPECT_TRUE(font.LoadedBlobs().empty());
    } else {
        EXPECT_EQ(font.SetLogFontCalls(), 0u);
        ASSERT_EQ(font.LoadedBlobs().size(), 1u);
        EXPECT_EQ(font.LoadedBlobs()[0], (Bytes{1, 2, 3}));
        EXPECT_EQ(font.Flags().back(), c.flag);
    }
    int after = 0;
    archive >> after;
    EXPECT_EQ(after, 55);
}

INSTANTIATE_TEST_SUITE_P(Versions, HostFontLoadPath,
                         ::testing::Values(LoadPathCase{3.05, true, true}, LoadPathCase{2.0, true, true},
                                           LoadPathCase{3.05, false, false}, LoadPathCase{3.06, true, false},
                                           LoadPathCase{3.314317, true, false}, LoadPathCase{3.325166, false, false}));

TEST(HostFont, ShortLegacyRecordLeavesTheFont)
{
    Bytes record = LegacyRecord();
    record.resize(40);
    EnvironmentFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, record);
    EXPECT_FALSE(SerializeHostFont(&archive, font.get(), 3.05, true));
    EXPECT_EQ(font.SetLogFontCalls(), 0u);
    EXPECT_EQ(archive.GetPosition(), 0);
}

// A count from a damaged stream sizes nothing: the font is not touched, and
// the count is consumed so that the next field does not read it again.
class HostFontHostileCount : public ::testing::TestWithParam<int> {};

TEST_P(HostFontHostileCount, IsAFailedReadThatHandsTheFontNothing)
{
    EnvironmentFont font;
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Concat({Le32(GetParam()), {1, 2}}));
    EXPECT_FALSE(SerializeHostFont(&archive, font.get(), 3.314317, true));
    EXPECT_TRUE(font.LoadedBlobs().empty());
    EXPECT_EQ(archive.GetPosition(), 4);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostFontHostileCount, ::testing::Values(-1, INT_MIN, 0x7FFFFFFF, 3));

} // namespace
