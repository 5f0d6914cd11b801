// QoviDrawPubInter conversions: pen and brush tables, MulDiv, colour order,
// stored fonts and the line height of a painter.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cstring>

#include "drawobj_test_support.h"
#include "qovi_draw_pub_inter.h"
#include "qt_text.h"
#include "test_font.h"

namespace {

using drawobj_test::HostTest;
using qovi::standin::log_lines;

struct PenRow {
    uint32_t stored;
    Qt::PenStyle expected;
};

class PenTable : public ::testing::TestWithParam<PenRow> {};

TEST_P(PenTable, StyleWidthAndColour)
{
    // Style from the row, width 4 taken from the first of {4, 9}, and colour 0xAA123456 whose top
    // byte must be dropped.
    tagLOGPEN stored{GetParam().stored, {4, 9}, 0xAA123456};
    // Starts from a pen differing in every field so each field the call sets shows up.
    QPen pen(Qt::green, 7, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
    QoviDrawPubInter::QoviCreatePenIndirect(pen, &stored);
    EXPECT_EQ(pen.style(), GetParam().expected);
    EXPECT_EQ(pen.width(), 4);
    // 0xAA123456 becomes red 0x12, green 0x34, blue 0x56 at full alpha: the low three bytes are
    // read as 0xRRGGBB.
    EXPECT_EQ(pen.color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(pen.color().alpha(), 255);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap) << "only style, width and colour are set";
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
}

// Stored styles 0 to 5 map to solid, dash, dot, dash-dot, dash-dot-dot and no pen; 6 and above,
// 0xFFFFFFFF included, fall back to a solid line.
INSTANTIATE_TEST_SUITE_P(
    Styles, PenTable,
    ::testing::Values(PenRow{0, Qt::SolidLine}, PenRow{1, Qt::DashLine}, PenRow{2, Qt::DotLine},
                      PenRow{3, Qt::DashDotLine}, PenRow{4, Qt::DashDotDotLine}, PenRow{5, Qt::NoPen},
                      PenRow{6, Qt::SolidLine}, PenRow{7, Qt::SolidLine}, PenRow{8, Qt::SolidLine},
                      PenRow{9, Qt::SolidLine}, PenRow{12, Qt::SolidLine}, PenRow{0xFFFFFFFF, Qt::SolidLine}));

struct BrushRow {
    uint32_t stored;
    Qt::BrushStyle expected;
};

class BrushTable : public ::testing::TestWithParam<BrushRow> {};

TEST_P(BrushTable, StyleAndColour)
{
    // Colour 0xFF00FF00 must come out pure green, so the top byte is dropped; the third member
    // 12345 has no checked effect.
    tagLOGBRUSH stored{GetParam().stored, 0xFF00FF00, 12345};
    // Dense4Pattern is in no row, so a call that left the brush unchanged would fail every row.
    QBrush brush(Qt::Dense4Pattern);
    QoviDrawPubInter::QoviCreateBrushIndirect(brush, &stored);
    EXPECT_EQ(brush.style(), GetParam().expected);
    EXPECT_EQ(brush.color(), QColor(0, 0xFF, 0));
}

// Gradient and texture brushes fill what they paint in the stored colour.
class PatternBrushes : public ::testing::TestWithParam<BrushRow> {};

TEST_P(PatternBrushes, FillInTheStoredColour)
{
    // Colour 0x00123456 must reach the pixels as red 0x12, green 0x34, blue 0x56.
    tagLOGBRUSH stored{GetParam().stored, 0x00123456, 0};
    QBrush brush(Qt::Dense4Pattern);
    QoviDrawPubInter::QoviCreateBrushIndirect(brush, &stored);
    ASSERT_EQ(brush.style(), GetParam().expected);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // fillRect covers x 10 to 29 and y 5 to 24; the two corners and the centre are sampled
        // inside, x 9 and 30 just outside.
        painter.fillRect(QRect(10, 5, 20, 20), brush);
    }
    for (const QPoint at : {QPoint(10, 5), QPoint(20, 15), QPoint(29, 24)})
        EXPECT_EQ(image.pixelColor(at), QColor(0x12, 0x34, 0x56)) << at.x() << "," << at.y();
    EXPECT_EQ(image.pixelColor(9, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Styles, PatternBrushes,
                         ::testing::Values(BrushRow{16, Qt::LinearGradientPattern},
                                           BrushRow{17, Qt::RadialGradientPattern},
                                           BrushRow{18, Qt::ConicalGradientPattern},
                                           BrushRow{19, Qt::TexturePattern}));

// 0 is solid, 1 and 9 give no brush, 10 to 19 map in turn to the hatch, gradient and texture
// styles, and 20 or 1000 fall back to solid.
INSTANTIATE_TEST_SUITE_P(
    Styles, BrushTable,
    ::testing::Values(BrushRow{0, Qt::SolidPattern}, BrushRow{1, Qt::NoBrush}, BrushRow{9, Qt::NoBrush},
                      BrushRow{10, Qt::HorPattern}, BrushRow{11, Qt::VerPattern}, BrushRow{12, Qt::CrossPattern},
                      BrushRow{13, Qt::BDiagPattern}, BrushRow{14, Qt::FDiagPattern},
                      BrushRow{15, Qt::DiagCrossPattern}, BrushRow{16, Qt::LinearGradientPattern},
                      BrushRow{17, Qt::RadialGradientPattern}, BrushRow{18, Qt::ConicalGradientPattern},
                      BrushRow{19, Qt::TexturePattern}, BrushRow{20, Qt::SolidPattern},
                      BrushRow{1000, Qt::SolidPattern}));

struct MulDivRow {
    int a, b, c, expected;
};

class MulDivTable : public HostTest, public ::testing::WithParamInterface<MulDivRow> {};

// Expected values are a*b/c rounded half away from zero: 1*1/2 = 0.5 gives 1, -3*1/2 = -1.5 gives
// -2, 2*10000/3 = 6666.67 gives 6667, 1*1/-3 = -0.33 gives 0.
TEST_P(MulDivTable, RoundsHalfAwayFromZero)
{
    const MulDivRow &row = GetParam();
    EXPECT_EQ(QoviDrawPubInter::MulDiv(row.a, row.b, row.c), row.expected);
    // A nonzero divisor never logs.
    EXPECT_TRUE(log_lines().empty());
}

// 300000*10000 = 3e9 exceeds int, yet dividing by 10000 gives 300000 back; INT_MAX*2 and INT_MIN*2
// saturate to the int limits.
INSTANTIATE_TEST_SUITE_P(
    Values, MulDivTable,
    ::testing::Values(MulDivRow{1, 1, 2, 1}, MulDivRow{-1, 1, 2, -1}, MulDivRow{3, 10000, 4, 7500},
                      MulDivRow{1, 3, 2, 2}, MulDivRow{-3, 1, 2, -2}, MulDivRow{2, 10000, 3, 6667},
                      MulDivRow{-2, 10000, 3, -6667}, MulDivRow{1, 1, -3, 0}, MulDivRow{0, 5, 7, 0},
                      // beyond 32-bit products: formed in 64 bits, saturated results
                      MulDivRow{300000, 10000, 10000, 300000}, MulDivRow{INT_MAX, 2, 1, INT_MAX},
                      MulDivRow{INT_MIN, 2, 1, INT_MIN}));

class MulDivZero : public HostTest {};

TEST_F(MulDivZero, LogsAndAnswersMinusOne)
{
    // A zero divisor answers -1 rather than dividing, and logs once.
    EXPECT_EQ(QoviDrawPubInter::MulDiv(5, 7, 0), -1);
    ASSERT_EQ(log_lines().size(), 1u);
    drawobj_test::expectPubInterLog(log_lines()[0], {"MulDiv", 52, 4, 2, "height = 0"});
}

TEST(QtRgbToGbr, SwapsBytesZeroAndTwo)
{
    // 0x00123456 becomes 0x00563412: bytes 0 and 2 swap while bytes 1 and 3 stay.
    EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(0x00123456u), 0x00563412u);
    EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(0xFF0000FFu), 0xFFFF0000u);
    // Applying the swap twice must restore each value, including 0 and all ones.
    for (unsigned c : {0x00123456u, 0xFF0000FFu, 0x80ABCDEFu, 0u, 0xFFFFFFFFu})
        EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(QoviDrawPubInter::QtRgbToGbr(c)), c);
}

TEST(QtText, CStringsAreUtf8)
{
    // A null C string gives an empty QString; the two conversions read and write UTF-8 bytes and
    // round-trip the same three-byte character.
    EXPECT_TRUE(fromAsciiText(nullptr).isEmpty());
    EXPECT_EQ(fromAsciiText("\xE6\xB3\xB5"), QString(QChar(0x6CF5))); // 泵
    EXPECT_EQ(toAsciiText(QString(QChar(0x6CF5))), QByteArray("\xE6\xB3\xB5"));
}

// --- stored fonts ------------------------------------------------------------------

tagLOGFONTA storedFont(int height, int width, int weight)
{
    // Value-initialised so italic, underline, strikeout and face name start as zero or empty.
    tagLOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    return font;
}

struct WeightRow {
    int stored;
    int expected;
};

class FontWeight : public ::testing::TestWithParam<WeightRow> {};

TEST_P(FontWeight, ByUnsignedRange)
{
    // Height -16 keeps the size fixed while only the weight varies.
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(-16, 0, GetParam().stored)).weight(), GetParam().expected);
}

// Stored 0 to 300 give 25, 301 to 400 give 50, 600 gives 63, 700 gives 75, 900 gives 87; 901, 1000
// and -1 fall back to 50, -1 behaving like a large unsigned value.
INSTANTIATE_TEST_SUITE_P(Weights, FontWeight,
                         ::testing::Values(WeightRow{0, 25}, WeightRow{300, 25}, WeightRow{301, 50},
                                           WeightRow{400, 50}, WeightRow{600, 63}, WeightRow{700, 75},
                                           WeightRow{900, 87}, WeightRow{901, 50}, WeightRow{1000, 50},
                                           WeightRow{-1, 50}));

TEST(CFontToQFont, PixelSizeIsTheLargerMagnitude)
{
    // Height -16 with width 0 gives 16; height 10 with width -20 gives 20, so the sign is dropped
    // and the larger magnitude wins.
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(-16, 0, 400)).pixelSize(), 16);
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(10, -20, 400)).pixelSize(), 20);
}

TEST(CFontToQFont, StyleFlags)
{
    tagLOGFONTA font = storedFont(12, 0, 400);
    QFont plain = QoviDrawPubInter::CFontToQFont(font);
    EXPECT_EQ(plain.style(), QFont::StyleNormal);
    EXPECT_FALSE(plain.underline());
    EXPECT_FALSE(plain.strikeOut());
    font.lfItalic = 1;
    // Underline is set from 2, so any nonzero value counts, not only 1.
    font.lfUnderline = 2;
    font.lfStrikeOut = 1;
    QFont marked = QoviDrawPubInter::CFontToQFont(font);
    EXPECT_EQ(marked.style(), QFont::StyleItalic);
    EXPECT_TRUE(marked.underline());
    EXPECT_TRUE(marked.strikeOut());
}

TEST(CFontToQFont, Gb2312FaceName)
{
    tagLOGFONTA font = storedFont(12, 0, 400);
    const char gbSong[] = "\xCB\xCE\xCC\xE5"; // 宋体
    // sizeof gbSong includes the terminator, so the face name is a terminated string of GB2312
    // bytes that must be decoded to the same family.
    std::memcpy(font.lfFaceName, gbSong, sizeof gbSong);
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(font).family(), QString::fromUtf8("宋体"));
}

TEST(CFontToQFont, FaceNameWithoutTerminatorStopsAtItsField)
{
    tagLOGFONTA font = storedFont(12, 0, 400);
    // Every byte of the field is 'A' with no terminator; the family must be exactly 32 characters,
    // so reading stops at the field's end.
    std::memset(font.lfFaceName, 'A', sizeof font.lfFaceName);
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(font).family(), QString(32, QLatin1Char('A')));
}

// --- line height ------------------------------------------------------------------

TEST(QoviCalcFontHight, NullPainterGives16)
{
    // Without a painter the height falls back to 16.
    EXPECT_EQ(QoviDrawPubInter::QoviCalcFontHight(nullptr), 16);
}

TEST(QoviCalcFontHight, PainterFontMetricsHeight)
{
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font(qovi_test::testFontFamily());
    font.setPixelSize(30);
    painter.setFont(font);
    // The expected value comes from QFontMetrics on the same font and device.
    const int expected = QFontMetrics(font, &image).height();
    // Requiring more than 16 keeps the check from passing on the null-painter fallback value.
    ASSERT_GT(expected, 16);
    EXPECT_EQ(QoviDrawPubInter::QoviCalcFontHight(&painter), expected);
}

} // namespace
