#include "kv_linguist.h"

#include "common/host_font_blob.h"
#include "common/host_multilang_text.h"
#include "kv_utils.h"
#include "standin_test.h"

using namespace qovi::standin;
using qovi::common::FontFace;

namespace {

// The stream form of a font: int32 byte count, then the blob.
std::vector<uint8_t> font_stream(const std::vector<FontFace> &faces)
{
    const std::vector<uint8_t> blob = qovi::common::write_font_blob(faces);
    std::vector<uint8_t> out;
    qovi::common::append_le_i32(out, static_cast<int32_t>(blob.size()));
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

FontFace face(int language, const char *family, int pixels, int weight, bool italic = false)
{
    FontFace f;
    f.language = language;
    f.family = family;
    f.pixel_size = pixels;
    f.weight = weight;
    f.italic = italic;
    return f;
}

class FontTest : public StandinTest {
protected:
    bool load(const std::vector<uint8_t> &stream)
    {
        Kv::utils::MemoryBuffer source(stream);
        return font.deserialize(&source);
    }
    Kv::linguist::qovi_font_c font;
};

TEST_F(FontTest, PicksTheFaceOfTheCurrentLanguage)
{
    ASSERT_TRUE(load(font_stream({face(1033, "Arial", 12, 400), face(2052, "宋体", 16, 700, true)})));
    EXPECT_EQ(language(), 1033);
    QFont f = font.get_current_lan_qfont();
    EXPECT_EQ(f.family(), "Arial");
    EXPECT_EQ(f.pixelSize(), 12);
    EXPECT_EQ(f.weight(), QFont::Normal);
    EXPECT_FALSE(f.italic());

    set_language(2052);
    f = font.get_current_lan_qfont();
    EXPECT_EQ(f.family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(f.pixelSize(), 16);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
}

TEST_F(FontTest, OtherLanguagesTakeTheFirstFaceAndNoFaceTheDefault)
{
    ASSERT_TRUE(load(font_stream({face(2052, "宋体", 16, 400), face(1041, "Gothic", 10, 400)})));
    EXPECT_EQ(font.get_current_lan_qfont().family(), QString::fromUtf8("宋体"));
    ASSERT_TRUE(load(font_stream({})));
    EXPECT_EQ(font.get_current_lan_qfont(), QFont());
}

TEST_F(FontTest, FlagsAndWeights)
{
    FontFace f = face(1033, "Mono", 9, 400);
    f.underline = true;
    f.strike_out = true;
    ASSERT_TRUE(load(font_stream({f})));
    EXPECT_TRUE(font.get_current_lan_qfont().underline());
    EXPECT_TRUE(font.get_current_lan_qfont().strikeOut());

    const struct {
        int windows, qt;
    } weights[] = {{0, 50},   {100, 25}, {300, 25}, {301, 50}, {400, 50}, {401, 63},
                   {600, 63}, {700, 75}, {701, 87}, {900, 87}, {1000, 87}};
    for (const auto &w : weights) {
        SCOPED_TRACE(w.windows);
        ASSERT_TRUE(load(font_stream({face(1033, "Mono", 9, w.windows)})));
        EXPECT_EQ(font.get_current_lan_qfont().weight(), w.qt);
    }
}

TEST_F(FontTest, RefusedStreamsKeepTheFont)
{
    ASSERT_TRUE(load(font_stream({face(1033, "Arial", 12, 400)})));
    std::vector<uint8_t> broken = font_stream({face(1033, "Other", 12, 400)});
    broken[4] = 'X'; // the blob's magic
    std::vector<uint8_t> too_long = font_stream({face(1033, "Other", 12, 400)});
    too_long[0] += 1;
    const std::vector<std::vector<uint8_t>> refused = {
        bytes_of({0xFF, 0xFF, 0xFF, 0xFF}), bytes_of({0x10, 0, 0, 0, 1, 2}), bytes_of({1, 0}), broken, too_long,
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(load(refused[i]));
        EXPECT_EQ(font.faces().size(), 1u);
        EXPECT_EQ(font.get_current_lan_qfont().family(), "Arial");
    }
    EXPECT_FALSE(font.deserialize(nullptr));
}

TEST_F(FontTest, ReadsOnlyItsOwnBytes)
{
    std::vector<uint8_t> stream = font_stream({face(1033, "Arial", 12, 400)});
    const size_t size = stream.size();
    stream.push_back(0x55);
    Kv::utils::MemoryBuffer source(stream);
    ASSERT_TRUE(font.deserialize(&source));
    EXPECT_EQ(source.position(), static_cast<int64_t>(size));
}

using MultiLanguageTextTest = StandinTest;

TEST_F(MultiLanguageTextTest, TextOfTheCurrentLanguage)
{
    const QString stored = QString::fromStdString(qovi::common::write_multilang_text({{1033, "Name"}, {2052, "名称"}}));
    const struct {
        int language;
        QString text;
    } cases[] = {{1033, "Name"}, {2052, QString::fromUtf8("名称")}, {1041, "Name"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        set_language(c.language);
        EXPECT_EQ(__linguist_get_lan_string_from_serialize(stored), c.text);
    }
    EXPECT_EQ(__linguist_get_lan_string_from_serialize(QString::fromUtf8("普通 text")), QString::fromUtf8("普通 text"));
    EXPECT_EQ(__linguist_get_lan_string_from_serialize(QString()), QString());
}

TEST_F(MultiLanguageTextTest, ResetRestoresEnglish)
{
    set_language(2052);
    reset();
    EXPECT_EQ(language(), 1033);
}

} // namespace
