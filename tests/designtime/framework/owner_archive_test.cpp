// COwnerArchive: the space rule, every encoding, short reads and counts that
// come from a damaged stream.
#include "archive_bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using fwtest::Bytes;
using fwtest::Encode;
using fwtest::Le32;
using fwtest::LoadInto;
using fwtest::StoredBytes;

namespace {

// ---- space rule --------------------------------------------------------------

TEST(ArchiveSpace, FirstSmallWriteGrowsByTheStepAndFlushTrims)
{
    // A 4-byte write into an empty buffer grows it by the whole step of 16534 bytes; Flush then
    // cuts the buffer to the bytes written and sets the position back to 0.
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 7;
    EXPECT_EQ(archive.GetBufferSize(), 16534);
    EXPECT_EQ(archive.GetPosition(), 4);
    archive.Flush();
    EXPECT_EQ(archive.GetBufferSize(), 4);
    EXPECT_EQ(archive.GetPosition(), 0);
}

// A write bigger than the step grows the buffer to exactly the size it needs, without spare bytes.
TEST(ArchiveSpace, LargeWriteGrowsToWhatItNeeds)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    const Bytes block(20000, 0xAB);
    EXPECT_TRUE(archive.Write(block.data(), 20000));
    EXPECT_EQ(archive.GetBufferSize(), 20000);
    EXPECT_EQ(archive.GetPosition(), 20000);
}

// Filling the step exactly leaves no spare byte, so the next 1-byte write adds another step: 33068
// bytes, position 16535.
TEST(ArchiveSpace, GrowsAgainOnlyWhenTheSpareBytesAreUsedUp)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    const Bytes block(16534, 1);
    archive.Write(block.data(), 16534);
    EXPECT_EQ(archive.GetBufferSize(), 16534);
    archive << BYTE(2);
    EXPECT_EQ(archive.GetBufferSize(), 2 * 16534);
    EXPECT_EQ(archive.GetPosition(), 16535);
}

// The first Flush cuts the buffer to 8; a Flush at position 0 keeps those 8 bytes rather than
// cutting the buffer to nothing.
TEST(ArchiveSpace, FlushAtPositionZeroKeepsTheBuffer)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 1 << 2;
    archive.Flush(); // 8 bytes, position 0
    archive.Flush();
    EXPECT_EQ(archive.GetBufferSize(), 8);
}

// In load mode EnsureSpace only checks the n bytes against those left after the position: 10 fits,
// while 11 and -1 fail, and neither the buffer nor the position moves.
TEST(ArchiveSpace, LoadingTestsWithoutChangingAnything)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Bytes(10, 0));
    EXPECT_TRUE(archive.EnsureSpace(10));
    EXPECT_FALSE(archive.EnsureSpace(11));
    EXPECT_FALSE(archive.EnsureSpace(-1));
    EXPECT_FALSE(archive.EnsureSpace(INT_MAX)); // position + n would wrap in 32 bits
    EXPECT_EQ(archive.GetBufferSize(), 10);
    EXPECT_EQ(archive.GetPosition(), 0);
}

// ---- modes -------------------------------------------------------------------

TEST(ArchiveMode, ReadingAfterWritingStartsAtTheFirstByteWritten)
{
    // Reading after writing switches the mode and flushes, which cuts the buffer to the 8 bytes
    // written and reads from position 0.
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 11 << 22;
    int first = 0;
    int second = 0;
    archive >> first >> second;
    EXPECT_FALSE(archive.IsStoring());
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 22);
    EXPECT_EQ(archive.GetBufferSize(), 8);
}

// Two byte reads leave the position at 2; switching to store flushes, so the 9 is written at
// position 0 and only that byte is stored.
TEST(ArchiveMode, WritingAfterReadingCutsAtThePositionAndRestarts)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, {1, 2, 3, 4, 5, 6});
    BYTE skipped = 0;
    archive >> skipped >> skipped; // position 2
    archive << BYTE(9);
    EXPECT_TRUE(archive.IsStoring());
    EXPECT_EQ(StoredBytes(archive), (Bytes{9}));
}

// Setting the mode it already has keeps the position at 4; only the switch to load flushes, giving
// position 0 and a 4-byte buffer.
TEST(ArchiveMode, SetStoreModeFlushesOnlyOnAChange)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << 1;
    archive.SetStoreMode(COwnerArchive::modeStore);
    EXPECT_EQ(archive.GetPosition(), 4);
    archive.SetStoreMode(COwnerArchive::modeLoad);
    EXPECT_EQ(archive.GetPosition(), 0);
    EXPECT_EQ(archive.GetBufferSize(), 4);
}

// ---- encodings ---------------------------------------------------------------

struct EncodingCase {
    // what names the case; the name generator below turns its spaces into underscores.
    const char *what;
    Bytes bytes;
    Bytes expected;
};

class ArchiveEncoding : public ::testing::TestWithParam<EncodingCase> {};

// The encoding runs when the values are instantiated, so each test only compares the bytes it got
// with those expected.
TEST_P(ArchiveEncoding, WritesTheBytesOfTheLayout)
{
    EXPECT_EQ(GetParam().bytes, GetParam().expected);
}

// Numbers are little-endian with their own width, a bool takes one byte, and a text is a 4-byte
// count of bytes and then those bytes with no terminator; the text with an inner zero stops there,
// so its count is 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ArchiveEncoding,
    ::testing::Values(EncodingCase{"signed byte", Encode(static_cast<signed char>(-2)), {0xFE}},
                      EncodingCase{"byte", Encode(BYTE(0x7F)), {0x7F}}, EncodingCase{"bool true", Encode(true), {0x01}},
                      EncodingCase{"bool false", Encode(false), {0x00}},
                      EncodingCase{"word", Encode(WORD(0x1234)), {0x34, 0x12}},
                      EncodingCase{"int", Encode(-2), {0xFE, 0xFF, 0xFF, 0xFF}},
                      EncodingCase{"uint", Encode(0x80000001u), {0x01, 0x00, 0x00, 0x80}},
                      EncodingCase{"long", Encode(LONG(-332001)), Le32(-332001)},
                      EncodingCase{"colour", Encode(COLORREF(RGB(0xFF, 0, 0))), {0xFF, 0x00, 0x00, 0x00}},
                      EncodingCase{"float", Encode(200.0f), {0x00, 0x00, 0x48, 0x43}},
                      EncodingCase{"double", Encode(3.314317), {0x5A, 0x9D, 0x9C, 0xA1, 0xB8, 0x83, 0x0A, 0x40}},
                      EncodingCase{"minus one", Encode(-1.0), {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},
                      EncodingCase{
                          "chinese text", Encode(CString(L"名称")), {6, 0, 0, 0, 0xE5, 0x90, 0x8D, 0xE7, 0xA7, 0xB0}},
                      EncodingCase{"empty text", Encode(CString()), {0, 0, 0, 0}},
                      EncodingCase{"text up to its zero", Encode(CString(L"ab\0cd", 5)), {2, 0, 0, 0, 'a', 'b'}}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) {
        // gtest only accepts letters, digits and underscores in parameter names, so the spaces of
        // what are replaced.
        std::string name = info.param.what;
        for (char &c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// Writes a value and reads it back on one archive; the read switches the archive to load, and that
// flush starts the read at byte 0.
template <class Value>
Value RoundTrip(const Value &value)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << value;
    Value back{};
    archive >> back;
    return back;
}

// Each value is at or near the edge of its width (-128, 255, INT_MIN, 0xFFFFFFFF), so a wrong
// width or sign shows up.
TEST(ArchiveRoundTrip, EveryValueReadsBackAsWritten)
{
    EXPECT_EQ(RoundTrip(static_cast<signed char>(-128)), -128);
    EXPECT_EQ(RoundTrip(BYTE(255)), 255);
    EXPECT_EQ(RoundTrip(WORD(0xFFFE)), 0xFFFE);
    EXPECT_EQ(RoundTrip(INT_MIN), INT_MIN);
    EXPECT_EQ(RoundTrip(UINT(0xFFFFFFFF)), 0xFFFFFFFFu);
    EXPECT_EQ(RoundTrip(LONG(-7)), -7);
    EXPECT_EQ(RoundTrip(DWORD(0x00C0FFEE)), 0x00C0FFEEu);
    EXPECT_EQ(RoundTrip(-0.125f), -0.125f);
    EXPECT_EQ(RoundTrip(3.325166), 3.325166);
    EXPECT_EQ(RoundTrip(CString(L"曲线1 Curve")), CString(L"曲线1 Curve"));
}

// The value starts as the opposite of what is expected, so a read that left it alone would fail;
// every byte is read and consumed, and only 1 gives true.
TEST(ArchiveRead, BoolIsTrueOnlyForTheByteOne)
{
    const struct {
        BYTE byte;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {2, false}, {0xFF, false}};
    for (const auto &c : cases) {
        COwnerArchive archive(COwnerArchive::modeStore);
        LoadInto(archive, {c.byte});
        bool value = !c.expected;
        archive >> value;
        EXPECT_EQ(value, c.expected) << int(c.byte);
        EXPECT_EQ(archive.GetPosition(), 1);
    }
}

// The count says 3 bytes ('a', 0, 'b'); the text stops at the zero and becomes "a", but all three
// counted bytes are consumed, so the position is 7 and 0x2A is left.
TEST(ArchiveRead, TextStopsAtItsFirstZeroByte)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, {3, 0, 0, 0, 'a', 0, 'b', 0x2A});
    CString text = L"old";
    archive >> text;
    EXPECT_EQ(text, CString(L"a"));
    EXPECT_EQ(archive.GetPosition(), 7);
}

// ---- short reads ---------------------------------------------------------------

TEST(ArchiveShortRead, LeavesFieldAndPositionAndANarrowerReadTakesTheRest)
{
    // Three bytes cannot hold an int or a double, so both reads leave their fields and the
    // position at 0.
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, {0x11, 0x22, 0x33});
    int wide = 99;
    double wider = 1.5;
    archive >> wide >> wider;
    EXPECT_EQ(wide, 99);
    EXPECT_EQ(wider, 1.5);
    EXPECT_EQ(archive.GetPosition(), 0);

    // A byte and then a little-endian WORD fit the three bytes: 0x11, then 0x22,0x33 read as
    // 0x3322.
    BYTE first = 0;
    WORD rest = 0;
    archive >> first >> rest;
    EXPECT_EQ(first, 0x11);
    EXPECT_EQ(rest, 0x3322);
    EXPECT_EQ(archive.GetPosition(), 3);

    // With no bytes left the float keeps 4.0.
    float past = 4.0f;
    archive >> past;
    EXPECT_EQ(past, 4.0f);
}

// 15 bytes are one short of LOGPEN's 16 (a UINT, a POINT of two LONGs and a COLORREF), so Read
// copies none of them and the pen keeps its fields.
TEST(ArchiveShortRead, RawReadOfARecordFailsWhole)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, Bytes(15, 0x55));
    LOGPEN pen{PS_DASH, {3, 4}, RGB(1, 2, 3)};
    EXPECT_FALSE(archive.Read(&pen, sizeof pen));
    EXPECT_EQ(pen.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(pen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(archive.GetPosition(), 0);
}

// A text the stream cannot hold (its count is not there, or it counts more
// bytes than are left) reads as empty, or keeps its value when the component
// keeps its texts. A count that is not there is not consumed.
TEST(ArchiveShortRead, TextTheStreamCannotHoldIsEmptyOrKept)
{
    // Empty, 1-byte and 3-byte streams have no whole count, so nothing is consumed; a count of 5
    // with 2 bytes after it is consumed, so the position is 4.
    const struct {
        Bytes stream;
        int position;
    } streams[] = {{{}, 0}, {{1}, 0}, {{1, 0, 0}, 0}, {{5, 0, 0, 0, 'a', 'b'}, 4}};
    // The same streams run under both rules, so only the text's value differs between them, never
    // the position.
    for (const COwnerArchive::UnreadText rule : {COwnerArchive::UnreadText::Empty, COwnerArchive::UnreadText::Kept}) {
        for (const auto &c : streams) {
            COwnerArchive archive(COwnerArchive::modeStore);
            LoadInto(archive, c.stream);
            archive.SetUnreadText(rule);
            CString text = L"old";
            archive >> text;
            const bool kept = rule == COwnerArchive::UnreadText::Kept;
            EXPECT_EQ(text, kept ? CString(L"old") : CString()) << c.stream.size() << (kept ? " kept" : " empty");
            EXPECT_EQ(archive.GetPosition(), c.position) << c.stream.size();
        }
    }
}

// Counts of a damaged stream: the text reads as empty and sizes nothing, and
// the four count bytes are consumed, so the next field reads the bytes after
// them and not the count again.
class ArchiveHostileCount : public ::testing::TestWithParam<int> {};

// Negative counts, counts near INT_MAX and a count of 4 with 3 bytes left all read as empty;
// reading "abc" afterwards shows that exactly the four count bytes were consumed.
TEST_P(ArchiveHostileCount, TextReadsEmptyAndConsumesItsCount)
{
    const int count = GetParam();
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, fwtest::Concat({Le32(count), {'a', 'b', 'c'}}));
    CString text = L"old";
    archive >> text;
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(archive.GetPosition(), 4);
    char rest[3] = {};
    EXPECT_TRUE(archive.Read(rest, 3));
    EXPECT_EQ(std::string(rest, 3), "abc");
}

INSTANTIATE_TEST_SUITE_P(Counts, ArchiveHostileCount, ::testing::Values(-1, INT_MIN, 0x7FFFFFFF, 0x7FFFFFFC, 4));

// A count equal to the bytes left is accepted; only its four bytes are consumed, and the counted
// bytes stay for the caller.
TEST(ArchiveCount, ACountThatFitsTheBytesLeftIsRead)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, {3, 0, 0, 0, 'a', 'b', 'c'});
    int count = -5;
    EXPECT_TRUE(archive.ReadBlockCount(count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(archive.GetPosition(), 4);
}

// A counted block (a compiled program): a count that is not there is an
// empty block; a count beyond the bytes left throws, and so does a negative
// one when the component refuses it; nothing is sized before that.
TEST(ArchiveCountedBlock, CountsTheStreamCannotHold)
{
    using Negative = COwnerArchive::NegativeCount;
    // Each case starts with a 5-element block: a thrown count leaves that size, while every other
    // case replaces the block, even with an empty one when no count is there.
    const struct {
        Bytes stream;
        Negative negative;
        bool throws;
        Bytes block;
    } cases[] = {
        {{}, Negative::Refused, false, {}},
        {{2, 0}, Negative::Refused, false, {}},
        {fwtest::Concat({Le32(0), {7}}), Negative::Refused, false, {}},
        {fwtest::Concat({Le32(2), {7, 8, 9}}), Negative::Refused, false, {7, 8}},
        {fwtest::Concat({Le32(3), {7, 8}}), Negative::EmptyBlock, true, {}},
        {fwtest::Concat({Le32(INT_MAX), {7, 8}}), Negative::EmptyBlock, true, {}},
        {fwtest::Concat({Le32(-1), {7, 8}}), Negative::EmptyBlock, false, {}},
        {fwtest::Concat({Le32(INT_MIN), {7, 8}}), Negative::EmptyBlock, false, {}},
        {fwtest::Concat({Le32(-1), {7, 8}}), Negative::Refused, true, {}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto &c = cases[i];
        COwnerArchive archive(COwnerArchive::modeStore);
        LoadInto(archive, c.stream);
        CByteArray block;
        block.SetSize(5);
        if (c.throws) {
            EXPECT_THROW(archive.ReadCountedBlock(block, c.negative), StreamCountError) << "case " << i;
            EXPECT_EQ(block.GetSize(), 5) << "case " << i;
            continue;
        }
        archive.ReadCountedBlock(block, c.negative);
        EXPECT_EQ(Bytes(block.GetData(), block.GetData() + block.GetSize()), c.block) << "case " << i;
    }
}

// ---- LOGFONT ---------------------------------------------------------------------

LOGFONTW SampleFont(const wchar_t *face)
{
    // Every field gets a value other than zero, so a field the round trip lost or moved would
    // show.
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = -900;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfUnderline = 0;
    font.lfStrikeOut = 1;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    // _TRUNCATE cuts a face longer than the 32-character field instead of failing, as the long
    // face below needs.
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return font;
}

// Five LONGs take 20 bytes and eight single-byte fields take 8, so the narrow 32-byte face starts
// at byte 28 and ends at 60; 134 is GB2312_CHARSET and 0x22 is FF_SWISS with VARIABLE_PITCH.
TEST(ArchiveLogFont, IsTheSixtyByteLayoutWithACodePage936Face)
{
    const Bytes bytes = Encode(SampleFont(L"宋体"));
    ASSERT_EQ(bytes.size(), 60u);
    const Bytes head = fwtest::Concat({Le32(-16),
                                       Le32(7),
                                       Le32(900),
                                       Le32(-900),
                                       Le32(700),
                                       {1, 0, 1, 134, OUT_TT_PRECIS, CLIP_STROKE_PRECIS, PROOF_QUALITY, 0x22}});
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 28), head);
    // The two-character face takes four bytes and then its terminator.
    EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.begin() + 33), (Bytes{0xCB, 0xCE, 0xCC, 0xE5, 0x00}));
}

TEST(ArchiveLogFont, RoundTripsEveryField)
{
    const LOGFONTW font = SampleFont(L"宋体");
    const LOGFONTW back = RoundTrip(font);
    // Every field before the face is compared byte for byte; the face is compared as text because
    // its encoded form differs in the stream.
    EXPECT_EQ(std::memcmp(&back, &font, offsetof(LOGFONTW, lfFaceName)), 0);
    EXPECT_STREQ(back.lfFaceName, L"宋体");
}

TEST(ArchiveLogFont, ALongFaceIsCutAtACharacterWithinTheField)
{
    // 20 characters of two bytes each: 15 fit before the terminator.
    const wchar_t *face = L"一二三四五六七八九十一二三四五六七八九十";
    const Bytes bytes = Encode(SampleFont(face));
    ASSERT_EQ(bytes.size(), 60u);
    // Fifteen two-byte characters fill bytes 28 to 57, so the terminator is byte 58; a sixteenth
    // would fill 58 and 59 and leave no room for it.
    EXPECT_EQ(bytes[28 + 30], 0);
    const LOGFONTW back = RoundTrip(SampleFont(face));
    EXPECT_EQ(std::wstring(back.lfFaceName), std::wstring(face, 15));
}

TEST(ArchiveLogFont, ShortRecordLeavesTheFont)
{
    // One byte short of 60, the record fails whole: no field changes and nothing is consumed.
    Bytes record = Encode(SampleFont(L"Arial"));
    record.pop_back();
    COwnerArchive archive(COwnerArchive::modeStore);
    LoadInto(archive, record);
    LOGFONTW font = SampleFont(L"宋体");
    archive >> font;
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_STREQ(font.lfFaceName, L"宋体");
    EXPECT_EQ(archive.GetPosition(), 0);
}

// ---- blocks and objects ------------------------------------------------------------

TEST(ArchiveArray, WriteArrayAddsNoCountAndReadArrayFillsItsPresetSize)
{
    // WriteArray adds only the three bytes after the 4-byte int, so the position is 7.
    COwnerArchive archive(COwnerArchive::modeStore);
    CByteArray out;
    out.Add(1);
    out.Add(2);
    out.Add(3);
    archive << 5;
    EXPECT_TRUE(archive.WriteArray(out));
    EXPECT_EQ(archive.GetPosition(), 7);

    // Reading the 5 switches to load from byte 0; ReadArray then fills the two elements it was
    // sized to, and a second two-byte read finds only one byte.
    int five = 0;
    archive >> five;
    CByteArray in;
    in.SetSize(2);
    EXPECT_TRUE(archive.ReadArray(in));
    EXPECT_EQ(in[0], 1);
    EXPECT_EQ(in[1], 2);
    in.SetSize(2);
    EXPECT_FALSE(archive.ReadArray(in)); // one byte left
}

// Writes and reads an int and a WORD, 6 bytes in all, in the same order.
class Pair final : public COwnerSerializable {
public:
    void Serialize(COwnerArchive &archive) override
    {
        if (archive.IsStoring())
            archive << a << b;
        else
            archive >> a >> b;
    }
    int a = 0;
    WORD b = 0;
};

// The archive starts in load mode; << switches it to store before the object writes, and >>
// switches back, which flushes and reads from byte 0.
TEST(ArchiveObject, OperatorsSetTheModeAndLetTheObjectSerialize)
{
    COwnerArchive archive(COwnerArchive::modeLoad);
    Pair out;
    out.a = 12;
    out.b = 34;
    archive << out;
    EXPECT_TRUE(archive.IsStoring());
    EXPECT_EQ(archive.GetPosition(), 6);
    Pair in;
    archive >> in;
    EXPECT_FALSE(archive.IsStoring());
    EXPECT_EQ(in.a, 12);
    EXPECT_EQ(in.b, 34);
}

// A negative length fails before any space is taken, so the buffer stays at 0 bytes.
TEST(ArchiveWrite, NegativeRawWriteChangesNothing)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    const BYTE byte = 1;
    EXPECT_FALSE(archive.Write(&byte, -1));
    EXPECT_EQ(archive.GetPosition(), 0);
    EXPECT_EQ(archive.GetBufferSize(), 0);
}

} // namespace
