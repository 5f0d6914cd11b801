// Font objects: faces per language, the blob the runtime reads, copies.
#include <gtest/gtest.h>

#include "common/host_font_blob.h"
#include "standin_test_support.h"

namespace qovi {
namespace designtime {
namespace {

using test::bytes_of;
using test::small_project;

// The LOGFONT is value-initialised to zeros and at most LF_FACESIZE - 1 characters are copied, so
// the face name always keeps a terminating zero. Every field not set here stays 0.
LOGFONT logfont(const wchar_t *face, int height, int weight, bool italic = false)
{
    LOGFONT f{};
    wcsncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = italic ? 1 : 0;
    return f;
}

// CreateFontObj's result is not checked; the pointer stays null if the call does not set it.
IDesignFont *new_font(StandInEnvironment &env)
{
    IDesignFont *font = nullptr;
    env.CreateFontObj(&font);
    return font;
}

// The 2052 face is set before the 1033 face, yet the blob lists 1033 first. Negative heights
// become positive pixel sizes (-11 gives 11), and the family is stored as UTF-8.
TEST(StandInFont, StoreWritesTheHostFontBlobOfEveryFace)
{
    StandInEnvironment env(small_project());
    IDesignFont *font = new_font(env);
    const LOGFONT chinese = logfont(L"微软雅黑", -16, 700, true);
    const LOGFONT english = logfont(L"Tahoma", -11, 400);
    font->SetLogFont(2052, &chinese, 1);
    font->SetLogFont(1033, &english, 1);

    CByteArray blob;
    ASSERT_TRUE(font->Serialize(blob, TRUE, TRUE));
    std::vector<common::FontFace> faces;
    ASSERT_TRUE(common::read_font_blob(blob.GetData(), static_cast<size_t>(blob.GetSize()), faces));
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].language, 1033);
    EXPECT_EQ(faces[0].family, "Tahoma");
    EXPECT_EQ(faces[0].pixel_size, 11);
    EXPECT_EQ(faces[1].language, 2052);
    EXPECT_EQ(faces[1].family, "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91"); // 微软雅黑
    EXPECT_EQ(faces[1].pixel_size, 16);
    EXPECT_EQ(faces[1].weight, 700);
    EXPECT_TRUE(faces[1].italic);
}

// logfont() leaves lfCharSet at 0, but the loaded font reports GB2312_CHARSET, so the character
// set is derived on load. Storing the loaded font again must give the same bytes.
TEST(StandInFont, LoadRestoresWhatStoreWrote)
{
    StandInEnvironment env(small_project(2052));
    IDesignFont *source = new_font(env);
    const LOGFONT face = logfont(L"黑体", -20, 600);
    source->SetLogFont(-1, &face, 1);
    CByteArray blob;
    ASSERT_TRUE(source->Serialize(blob, TRUE, FALSE));

    IDesignFont *target = new_font(env);
    ASSERT_TRUE(target->Serialize(blob, FALSE, FALSE));
    const LOGFONT *back = target->GetLogFont();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->lfFaceName, L"黑体");
    EXPECT_EQ(back->lfHeight, -20);
    EXPECT_EQ(back->lfWeight, 600);
    EXPECT_EQ(back->lfCharSet, GB2312_CHARSET);
    CByteArray again;
    target->Serialize(again, TRUE, FALSE);
    EXPECT_EQ(bytes_of(again), bytes_of(blob));
}

// Three blobs are refused: an empty one, one with a different leading tag, and one announcing five
// faces with no face data. After each refusal, storing must still give the bytes saved beforehand.
TEST(StandInFont, RefusedBlobLeavesTheFontAsItWas)
{
    StandInEnvironment env(small_project());
    IDesignFont *font = new_font(env);
    const LOGFONT face = logfont(L"Tahoma", -9, 400);
    font->SetLogFont(-1, &face, 1);
    CByteArray before;
    font->Serialize(before, TRUE, TRUE);

    const std::vector<std::vector<uint8_t>> refused = {
        {},
        {'Q', 'F', 'N', 'X', 1, 0, 0, 0, 0, 0, 0, 0},
        {'Q', 'F', 'N', 'T', 1, 0, 0, 0, 5, 0, 0, 0}, // five faces announced, none there
    };
    for (const std::vector<uint8_t> &bytes : refused) {
        CByteArray blob;
        for (uint8_t b : bytes)
            blob.Add(b);
        EXPECT_FALSE(font->Serialize(blob, FALSE, TRUE));
        CByteArray after;
        font->Serialize(after, TRUE, TRUE);
        EXPECT_EQ(bytes_of(after), bytes_of(before));
    }
}

// Only a 2052 face is set. Under UI 1033, GetLogFont falls back to the new font's own English
// face, Arial at height -12.
TEST(StandInFont, GetLogFontShowsTheFaceOfTheUiLanguage)
{
    for (int language : {1033, 2052}) {
        StandInEnvironment env(small_project(language));
        IDesignFont *font = new_font(env);
        const LOGFONT only_chinese = logfont(L"楷体", -14, 400);
        font->SetLogFont(2052, &only_chinese, 1);
        const LOGFONT *shown = font->GetLogFont();
        if (language == 2052) {
            EXPECT_STREQ(shown->lfFaceName, L"楷体");
        } else {
            EXPECT_STREQ(shown->lfFaceName, L"Arial"); // the new font's English face
            EXPECT_EQ(shown->lfHeight, -12);
        }
    }
}

// A new font already holds two faces, so setting 1041 adds a third at the end. A null LOGFONT then
// changes nothing.
TEST(StandInFont, SetLogFontForANewLanguageAddsAFace)
{
    StandInEnvironment env(small_project());
    auto *font = static_cast<StandInFont *>(new_font(env));
    const LOGFONT face = logfont(L"MS Gothic", -12, 400);
    font->SetLogFont(1041, &face, 1);
    ASSERT_EQ(font->faces().size(), 3u);
    EXPECT_EQ(font->faces()[2].language, 1041);
    font->SetLogFont(-1, nullptr, 1); // nothing to take
    EXPECT_EQ(font->faces()[2].family, "MS Gothic");
}

// After CopyFrom, both fonts store identical blobs. Copying from null or from itself leaves the
// font's bytes unchanged. EditFont(0) returns false and also leaves the bytes as they were.
TEST(StandInFont, CopyFromTakesEveryFaceAndEditFontChangesNothing)
{
    StandInEnvironment env(small_project());
    IDesignFont *a = new_font(env);
    IDesignFont *b = new_font(env);
    const LOGFONT face = logfont(L"Courier New", -13, 700);
    a->SetLogFont(-1, &face, 1);
    b->CopyFrom(a);
    CByteArray blob_a, blob_b;
    a->Serialize(blob_a, TRUE, TRUE);
    b->Serialize(blob_b, TRUE, TRUE);
    EXPECT_EQ(bytes_of(blob_b), bytes_of(blob_a));
    b->CopyFrom(nullptr);
    b->CopyFrom(b);
    CByteArray blob_c;
    b->Serialize(blob_c, TRUE, TRUE);
    EXPECT_EQ(bytes_of(blob_c), bytes_of(blob_a));

    EXPECT_FALSE(b->EditFont(0));
    CByteArray blob_d;
    b->Serialize(blob_d, TRUE, TRUE);
    EXPECT_EQ(bytes_of(blob_d), bytes_of(blob_a));
}

// A positive height of 15 becomes pixel size 15 and returns as -15. A 40-character family is cut
// to LF_FACESIZE - 1, which is 31 characters.
TEST(StandInFont, FaceConversionKeepsTheLogfontFields)
{
    LOGFONT f = logfont(L"宋体", 15, 300, true); // a positive (cell) height counts as pixels too
    f.lfUnderline = 1;
    f.lfStrikeOut = 1;
    const common::FontFace face = StandInFont::face_of(2052, f);
    EXPECT_EQ(face.pixel_size, 15);
    EXPECT_TRUE(face.underline);
    EXPECT_TRUE(face.strike_out);
    const LOGFONT back = StandInFont::logfont_of(face);
    EXPECT_EQ(back.lfHeight, -15);
    EXPECT_EQ(back.lfWeight, 300);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(back.lfStrikeOut, 1);
    EXPECT_STREQ(back.lfFaceName, L"宋体");

    common::FontFace long_name;
    long_name.family = std::string(40, 'x');
    EXPECT_EQ(wcslen(StandInFont::logfont_of(long_name).lfFaceName), 31u);
}

} // namespace
} // namespace designtime
} // namespace qovi
