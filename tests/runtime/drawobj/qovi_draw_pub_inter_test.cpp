// QoviDrawPubInter: pen and brush tables, MulDiv, colour order, stored fonts
// and the line height of a painter; its painting (3D edges and the disabled
// sign) checked by pixels.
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

// One row of the pen table: the style code put in the stored pen and the Qt style it must turn
// into.
struct PenRow {
    uint32_t stored;
    Qt::PenStyle expected;
};

class PenTable : public ::testing::TestWithParam<PenRow> {};

// The pen starts green, 7 wide and dotted, with round cap and join. Each property the call sets
// then shows up as changed, and each one it leaves shows up as kept.
TEST_P(PenTable, StyleWidthAndColour)
{
    // Width comes from the first coordinate of the size pair, 4, not from the 9. The colour word
    // 0xAA123456 carries a nonzero top byte that must not reach the pen.
    tagLOGPEN stored{GetParam().stored, {4, 9}, 0xAA123456};
    QPen pen(Qt::green, 7, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
    QoviDrawPubInter::QoviCreatePenIndirect(pen, &stored);
    EXPECT_EQ(pen.style(), GetParam().expected);
    EXPECT_EQ(pen.width(), 4);
    // Only the low three bytes count, read as 0xRRGGBB. Alpha is forced to 255 and not taken from
    // the 0xAA byte.
    EXPECT_EQ(pen.color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(pen.color().alpha(), 255);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap) << "only style, width and colour are set";
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
}

// Codes 0 to 5 map to the six Qt styles in that order. Every other code tried here (6 to 9, 12 and
// the largest uint32_t) falls back to a solid line.
INSTANTIATE_TEST_SUITE_P(Styles, PenTable,
                         ::testing::Values(PenRow{0, Qt::SolidLine}, PenRow{1, Qt::DashLine}, PenRow{2, Qt::DotLine},
                                           PenRow{3, Qt::DashDotLine}, PenRow{4, Qt::DashDotDotLine},
                                           PenRow{5, Qt::NoPen}, PenRow{6, Qt::SolidLine}, PenRow{7, Qt::SolidLine},
                                           PenRow{8, Qt::SolidLine}, PenRow{9, Qt::SolidLine},
                                           PenRow{12, Qt::SolidLine}, PenRow{0xFFFFFFFF, Qt::SolidLine}));

// One row of the brush table: the stored style code and the Qt brush style expected.
struct BrushRow {
    uint32_t stored;
    Qt::BrushStyle expected;
};

class BrushTable : public ::testing::TestWithParam<BrushRow> {};

// The brush starts as Dense4Pattern, a style no row expects, so a call that leaves the style alone
// fails the check.
TEST_P(BrushTable, StyleAndColour)
{
    // Once the top byte is dropped, colour 0xFF00FF00 keeps only its green middle byte. That gives
    // pure green in whichever order the outer bytes are read.
    tagLOGBRUSH stored{GetParam().stored, 0xFF00FF00, 12345};
    QBrush brush(Qt::Dense4Pattern);
    QoviDrawPubInter::QoviCreateBrushIndirect(brush, &stored);
    EXPECT_EQ(brush.style(), GetParam().expected);
    EXPECT_EQ(brush.color(), QColor(0, 0xFF, 0));
}

// Gradient and texture brushes fill what they paint in the stored colour.
class PatternBrushes : public ::testing::TestWithParam<BrushRow> {};

// Colour 0x00123456 has distinct outer bytes, so a pixel of (0x12, 0x34, 0x56) also proves the
// byte order used for brushes.
TEST_P(PatternBrushes, FillInTheStoredColour)
{
    tagLOGBRUSH stored{GetParam().stored, 0x00123456, 0};
    QBrush brush(Qt::Dense4Pattern);
    QoviDrawPubInter::QoviCreateBrushIndirect(brush, &stored);
    // ASSERT rather than EXPECT, because with a wrong style the pixel checks below would only
    // repeat the failure.
    ASSERT_EQ(brush.style(), GetParam().expected);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // QRect(10, 5, 20, 20) covers x 10 to 29 and y 5 to 24. The three probes sit at its
        // top-left, middle and bottom-right corner, while x 9 and x 30 just outside must stay
        // white.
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
                                           BrushRow{18, Qt::ConicalGradientPattern}, BrushRow{19, Qt::TexturePattern}));

// Code 0 is solid and 1 and 9 give no brush. Codes 10 to 15 give the six hatch patterns and 16 to
// 19 the gradients and texture. Any other code tried, 20 or 1000, gives a solid brush.
INSTANTIATE_TEST_SUITE_P(Styles, BrushTable,
                         ::testing::Values(BrushRow{0, Qt::SolidPattern}, BrushRow{1, Qt::NoBrush},
                                           BrushRow{9, Qt::NoBrush}, BrushRow{10, Qt::HorPattern},
                                           BrushRow{11, Qt::VerPattern}, BrushRow{12, Qt::CrossPattern},
                                           BrushRow{13, Qt::BDiagPattern}, BrushRow{14, Qt::FDiagPattern},
                                           BrushRow{15, Qt::DiagCrossPattern}, BrushRow{16, Qt::LinearGradientPattern},
                                           BrushRow{17, Qt::RadialGradientPattern},
                                           BrushRow{18, Qt::ConicalGradientPattern}, BrushRow{19, Qt::TexturePattern},
                                           BrushRow{20, Qt::SolidPattern}, BrushRow{1000, Qt::SolidPattern}));

// a times b divided by c, and the rounded result expected.
struct MulDivRow {
    int a, b, c, expected;
};

class MulDivTable : public HostTest, public ::testing::WithParamInterface<MulDivRow> {};

// Halves round away from zero: 1*1/2 = 0.5 gives 1, -3*1/2 = -1.5 gives -2, and 2*10000/3 =
// 6666.67 gives 6667. A result smaller than one half, such as 1*1/-3, gives 0. No row may write a
// log line.
TEST_P(MulDivTable, RoundsHalfAwayFromZero)
{
    const MulDivRow &row = GetParam();
    EXPECT_EQ(QoviDrawPubInter::MulDiv(row.a, row.b, row.c), row.expected);
    EXPECT_TRUE(log_lines().empty());
}

// 300000*10000 = 3000000000 is past INT_MAX (2147483647) yet still divides back to 300000.
// INT_MAX*2 and INT_MIN*2 divided by 1 land on INT_MAX and INT_MIN.
INSTANTIATE_TEST_SUITE_P(Values, MulDivTable,
                         ::testing::Values(MulDivRow{1, 1, 2, 1}, MulDivRow{-1, 1, 2, -1}, MulDivRow{3, 10000, 4, 7500},
                                           MulDivRow{1, 3, 2, 2}, MulDivRow{-3, 1, 2, -2}, MulDivRow{2, 10000, 3, 6667},
                                           MulDivRow{-2, 10000, 3, -6667}, MulDivRow{1, 1, -3, 0},
                                           MulDivRow{0, 5, 7, 0},
                                           // beyond 32-bit products: formed in 64 bits, saturated results
                                           MulDivRow{300000, 10000, 10000, 300000}, MulDivRow{INT_MAX, 2, 1, INT_MAX},
                                           MulDivRow{INT_MIN, 2, 1, INT_MIN}));

class MulDivZero : public HostTest {};

// A zero divisor answers -1 instead of dividing. It also writes exactly one log line, whose fields
// expectPubInterLog checks.
TEST_F(MulDivZero, LogsAndAnswersMinusOne)
{
    EXPECT_EQ(QoviDrawPubInter::MulDiv(5, 7, 0), -1);
    ASSERT_EQ(log_lines().size(), 1u);
    drawobj_test::expectPubInterLog(log_lines()[0], {"MulDiv", 52, 4, 2, "height = 0"});
}

// Bytes 0 and 2 trade places while bytes 1 and 3 stay, so 0x00123456 becomes 0x00563412 and the
// 0xFF alpha byte of 0xFF0000FF is kept. Swapping twice gives back every value tried, including 0
// and all ones.
TEST(QtRgbToGbr, SwapsBytesZeroAndTwo)
{
    EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(0x00123456u), 0x00563412u);
    EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(0xFF0000FFu), 0xFFFF0000u);
    for (unsigned c : {0x00123456u, 0xFF0000FFu, 0x80ABCDEFu, 0u, 0xFFFFFFFFu})
        EXPECT_EQ(QoviDrawPubInter::QtRgbToGbr(QoviDrawPubInter::QtRgbToGbr(c)), c);
}

// A null C string gives an empty QString, and text converts both ways as UTF-8, so three bytes
// make one character.
TEST(QtText, CStringsAreUtf8)
{
    EXPECT_TRUE(fromAsciiText(nullptr).isEmpty());
    EXPECT_EQ(fromAsciiText("\xE6\xB3\xB5"), QString(QChar(0x6CF5))); // 泵
    EXPECT_EQ(toAsciiText(QString(QChar(0x6CF5))), QByteArray("\xE6\xB3\xB5"));
}

// --- stored fonts ------------------------------------------------------------------

tagLOGFONTA storedFont(int height, int width, int weight)
{
    // Value-initialised, so the face name, italic, underline and strike-out fields all start at
    // zero and only the three given fields differ.
    tagLOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    return font;
}

// Stored weight and the Qt weight CFontToQFont must produce from it.
struct WeightRow {
    int stored;
    int expected;
};

class FontWeight : public ::testing::TestWithParam<WeightRow> {};

// Height -16 and width 0 keep the size fixed while only the weight varies.
TEST_P(FontWeight, ByUnsignedRange)
{
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(-16, 0, GetParam().stored)).weight(), GetParam().expected);
}

// Weights up to 300 give 25, 301 to 400 give 50, 600 gives 63, 700 gives 75 and 900 gives 87.
// Above 900 the result is 50, and -1 also gives 50, as a comparison of the weight taken as
// unsigned would.
INSTANTIATE_TEST_SUITE_P(Weights, FontWeight,
                         ::testing::Values(WeightRow{0, 25}, WeightRow{300, 25}, WeightRow{301, 50}, WeightRow{400, 50},
                                           WeightRow{600, 63}, WeightRow{700, 75}, WeightRow{900, 87},
                                           WeightRow{901, 50}, WeightRow{1000, 50}, WeightRow{-1, 50}));

// The pixel size is the larger of the absolute height and width, whatever their signs: (-16, 0)
// gives 16 and (10, -20) gives 20.
TEST(CFontToQFont, PixelSizeIsTheLargerMagnitude)
{
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(-16, 0, 400)).pixelSize(), 16);
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(storedFont(10, -20, 400)).pixelSize(), 20);
}

TEST(CFontToQFont, StyleFlags)
{
    // With every flag field at zero, the plain font must carry none of the three marks.
    tagLOGFONTA font = storedFont(12, 0, 400);
    QFont plain = QoviDrawPubInter::CFontToQFont(font);
    EXPECT_EQ(plain.style(), QFont::StyleNormal);
    EXPECT_FALSE(plain.underline());
    EXPECT_FALSE(plain.strikeOut());
    font.lfItalic = 1;
    // Any nonzero byte counts as set, so an underline value of 2 still gives an underlined font.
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
    // sizeof gbSong includes the terminating zero, so the copied name ends inside the field.
    std::memcpy(font.lfFaceName, gbSong, sizeof gbSong);
    // The face-name bytes are decoded as GB2312. The expected family is the same name written as
    // UTF-8 source text.
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(font).family(), QString::fromUtf8("宋体"));
}

TEST(CFontToQFont, FaceNameWithoutTerminatorStopsAtItsField)
{
    tagLOGFONTA font = storedFont(12, 0, 400);
    // All 32 bytes of the face name are 'A' with no zero after them. The family must be exactly 32
    // letters, read no further than the field.
    std::memset(font.lfFaceName, 'A', sizeof font.lfFaceName);
    EXPECT_EQ(QoviDrawPubInter::CFontToQFont(font).family(), QString(32, QLatin1Char('A')));
}

// --- line height ------------------------------------------------------------------

TEST(QoviCalcFontHight, NullPainterGives16)
{
    // Without a painter the answer is a fixed 16.
    EXPECT_EQ(QoviDrawPubInter::QoviCalcFontHight(nullptr), 16);
}

TEST(QoviCalcFontHight, PainterFontMetricsHeight)
{
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font(qovi_test::testFontFamily());
    font.setPixelSize(30);
    painter.setFont(font);
    // The expected height is measured for the image the painter draws on, since font metrics
    // depend on the paint device's resolution.
    const int expected = QFontMetrics(font, &image).height();
    // A 30-pixel font must measure over 16, so a match cannot come from the null-painter default.
    ASSERT_GT(expected, 16);
    EXPECT_EQ(QoviDrawPubInter::QoviCalcFontHight(&painter), expected);
}

// Opaque black. rgbAt drops the alpha, so untouched pixels read 0.
constexpr QRgb kBackground = 0xFF000000;

QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QRgb rgbAt(const QImage &image, int x, int y)
{
    // Masks off the alpha byte, leaving 0xRRGGBB to compare with plain colour constants.
    return image.pixel(x, y) & 0xFFFFFF;
}

class EdgeTest : public HostTest {
protected:
    QImage image = blankImage(32, 32);
    // Built from corners, so the box covers 10 to 20 inclusive on both axes, which is 11 pixels a
    // side.
    const QRect box{QPoint(10, 10), QPoint(20, 20)};
};

using DrawEdge = EdgeTest;

// Kind 5 draws a one-pixel white frame on the box's outermost pixels. The full scan demands that
// every other pixel stays black, including those inside the box.
TEST_F(DrawEdge, WhiteFrameIsExactlyTheOutline)
{
    {
        QPainter painter(&image);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, 5));
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool onOutline = box.contains(x, y) && (x == 10 || x == 20 || y == 10 || y == 20);
            ASSERT_EQ(rgbAt(image, x, y), onOutline ? 0xFFFFFFu : 0u) << "at " << x << "," << y;
        }
    }
}

// A pixel to probe and its expected 0xRRGGBB colour.
struct EdgePixel {
    int x, y;
    QRgb color;
};

// One edge kind: a test name, the kind code passed to DrawEdge and the pixels it must paint.
struct EdgeRow {
    const char *label;
    unsigned kind;
    std::vector<EdgePixel> pixels;
};

// Box (10, 10)-(20, 20): outer lines at 10 and 20, inner lines at 11 and 19.
// Corners show the drawing order: the later line wins.
const EdgeRow kEdgeRows[] = {
    {"Raised",
     6,
     {{15, 10, 0xE3E3E3},
      {10, 15, 0xE3E3E3},
      {10, 10, 0xE3E3E3},
      {20, 10, 0x696969},
      {10, 20, 0x696969},
      {20, 20, 0x696969},
      {15, 20, 0x696969},
      {20, 15, 0x696969},
      {15, 11, 0xFFFFFF},
      {11, 15, 0xFFFFFF},
      {11, 11, 0xFFFFFF},
      {19, 11, 0xA0A0A0},
      {11, 19, 0xA0A0A0},
      {19, 15, 0xA0A0A0},
      {15, 19, 0xA0A0A0},
      {15, 15, 0x000000}}},
    {"Sunken",
     7,
     {{15, 10, 0xA0A0A0},
      {10, 15, 0xA0A0A0},
      {10, 10, 0xA0A0A0},
      {20, 10, 0xFFFFFF},
      {10, 20, 0xFFFFFF},
      {20, 20, 0xFFFFFF},
      {15, 11, 0x696969},
      {11, 11, 0x696969},
      {19, 11, 0xE3E3E3},
      {11, 19, 0xE3E3E3},
      {19, 19, 0xE3E3E3},
      {12, 12, 0x000000}}},
    {"Etched",
     8,
     {{15, 10, 0xA0A0A0},
      {10, 15, 0xA0A0A0},
      {10, 10, 0xA0A0A0},
      {20, 10, 0xA0A0A0},
      {10, 20, 0xA0A0A0},
      {20, 20, 0xFFFFFF},
      {15, 20, 0xFFFFFF},
      {20, 15, 0xFFFFFF},
      {15, 11, 0xFFFFFF},
      {11, 11, 0xFFFFFF},
      {11, 15, 0xFFFFFF},
      {19, 11, 0xA0A0A0},
      {11, 19, 0xA0A0A0},
      {19, 19, 0xA0A0A0},
      {15, 19, 0xA0A0A0},
      {15, 15, 0x000000}}},
};

class EdgeKinds : public EdgeTest, public ::testing::WithParamInterface<EdgeRow> {};

TEST_P(EdgeKinds, LinesColoursAndOrder)
{
    // A wide green pen is set before the call, and DrawEdge must hand the painter back with this
    // same pen.
    const QPen callerPen(Qt::green, 5);
    {
        QPainter painter(&image);
        painter.setPen(callerPen);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, GetParam().kind));
        EXPECT_EQ(painter.pen(), callerPen);
    }
    for (const EdgePixel &p : GetParam().pixels)
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.color) << "at " << p.x << "," << p.y;
    // Pixels diagonally just outside the box stay black, so nothing spills past the outer lines.
    EXPECT_EQ(rgbAt(image, 9, 9), 0u);
    EXPECT_EQ(rgbAt(image, 21, 21), 0u);
    EXPECT_TRUE(log_lines().empty());
}

// Each case is named by its label, as in LinesColoursAndOrder/Raised.
INSTANTIATE_TEST_SUITE_P(Kinds, EdgeKinds, ::testing::ValuesIn(kEdgeRows),
                         [](const auto &info) { return std::string(info.param.label); });

// With scale 2 the box's middle row, y 15, maps to device row 30. Exactly two white pixels there
// show the left and right lines are one device pixel wide, not two.
TEST_F(DrawEdge, LinesStayOnePixelUnderAScaledPainter)
{
    QImage big = blankImage(64, 64);
    {
        QPainter painter(&big);
        painter.scale(2, 2);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, 5));
    }
    int whiteInRow30 = 0;
    for (int x = 0; x < big.width(); ++x)
        whiteInRow30 += rgbAt(big, x, 30) == 0xFFFFFF;
    EXPECT_EQ(whiteInRow30, 2) << "one pixel for each side line";
}

TEST_F(DrawEdge, UnknownKindDrawsNothingAndLogs)
{
    const QPen callerPen(Qt::green, 5);
    // Codes 0, 4 and 9 lie around the accepted codes 5 to 8, so both sides of that range are
    // tried.
    for (unsigned kind : {0u, 4u, 9u}) {
        SCOPED_TRACE(kind);
        // The log is cleared for each kind so the single-line check below counts only this call.
        qovi::standin::clear_records();
        QPainter painter(&image);
        painter.setPen(callerPen);
        EXPECT_FALSE(QoviDrawPubInter::DrawEdge(&painter, box, kind));
        EXPECT_EQ(painter.pen(), callerPen);
        // Painting is ended before the image is compared, so the comparison sees the finished
        // result.
        painter.end();
        EXPECT_EQ(image, blankImage(32, 32));
        ASSERT_EQ(log_lines().size(), 1u);
        // Each rejected kind writes one line that names DrawEdge and carries the kind passed.
        drawobj_test::expectPubInterLog(log_lines()[0], {"DrawEdge", 172, 0, 4, "nEdge = " + std::to_string(kind)});
    }
}

// --- disabled sign ------------------------------------------------------------------

TEST(DisableIcon, RedCircleWithSlash)
{
    QImage image = blankImage(40, 30);
    const QPen callerPen(Qt::green, 1);
    {
        QPainter painter(&image);
        painter.setPen(callerPen);
        painter.setBrush(Qt::blue);
        QoviDrawPubInter::draw_disableIcon(&painter, QRect(0, 0, 40, 30));
        // The sign is drawn in red, yet the caller's green pen and blue brush must both be back on
        // the painter afterwards.
        EXPECT_EQ(painter.pen(), callerPen);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    }
    // Circle of diameter 24 centred at (19, 14): the ring at its four extremes.
    for (QPoint p : {QPoint(7, 14), QPoint(30, 14), QPoint(19, 2), QPoint(19, 25)})
        EXPECT_EQ(rgbAt(image, p.x(), p.y()), 0xFF0000u) << "ring at " << p.x() << "," << p.y();
    // The slash runs from lower left to upper right through the centre.
    for (QPoint p : {QPoint(19, 14), QPoint(15, 18), QPoint(23, 10)})
        EXPECT_EQ(rgbAt(image, p.x(), p.y()), 0xFF0000u) << "slash at " << p.x() << "," << p.y();
    // Inside the circle, off the slash, and outside the circle: untouched.
    for (QPoint p : {QPoint(13, 8), QPoint(25, 20), QPoint(1, 1), QPoint(38, 28)})
        EXPECT_EQ(rgbAt(image, p.x(), p.y()), 0u) << "clear at " << p.x() << "," << p.y();
}

// A rectangle with negative width or negative height paints no pixel and still leaves the caller's
// pen in place.
TEST(DisableIcon, NegativeRectangleDrawsNothing)
{
    for (QRect rect : {QRect(10, 10, -5, 20), QRect(10, 10, 20, -5)}) {
        QImage image = blankImage(40, 40);
        const QPen callerPen(Qt::green, 2);
        {
            QPainter painter(&image);
            painter.setPen(callerPen);
            QoviDrawPubInter::draw_disableIcon(&painter, rect);
            EXPECT_EQ(painter.pen(), callerPen);
        }
        // Whole-image equality with a fresh black image proves no pixel anywhere was touched.
        EXPECT_EQ(image, blankImage(40, 40));
    }
}

} // namespace
