// QoviDrawPubInter painting, checked by pixels: 3D edges and the disabled sign.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawobj_test_support.h"
#include "qovi_draw_pub_inter.h"

namespace {

using drawobj_test::HostTest;
using qovi::standin::log_lines;

// Opaque black; every image starts in this colour so any pixel the code draws shows up.
constexpr QRgb kBackground = 0xFF000000;

// Format_RGB32 keeps whole images comparable with == and single pixels readable through rgbAt.
QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Drops the alpha byte so expectations are plain 0xRRGGBB values; 0 means the pixel kept the
// background.
QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

class EdgeTest : public HostTest {
protected:
    QImage image = blankImage(32, 32);
    // Corners are inclusive, so the box spans pixels 10 through 20 in both directions, 11 wide.
    const QRect box{QPoint(10, 10), QPoint(20, 20)};
};

TEST_F(EdgeTest, WhiteFrameIsExactlyTheOutline)
{
    {
        // The painter lives in its own block so it ends and flushes before the pixels are read.
        QPainter painter(&image);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, 5));
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Kind 5 must paint white on exactly the border pixels of box; every other pixel,
            // inside or outside, stays black.
            const bool onOutline = box.contains(x, y) && (x == 10 || x == 20 || y == 10 || y == 20);
            ASSERT_EQ(rgbAt(image, x, y), onOutline ? 0xFFFFFFu : 0u) << "at " << x << "," << y;
        }
    }
}

struct EdgePixel {
    int x, y;
    QRgb color;
};

struct EdgeRow {
    const char *label;
    // Kinds 6, 7 and 8 are used for the raised, sunken and etched rows.
    unsigned kind;
    // Sample points with their expected colours after drawing on the shared 32×32 image.
    std::vector<EdgePixel> pixels;
};

// Box (10, 10)-(20, 20): outer lines at 10 and 20, inner lines at 11 and 19.
// Corners show the drawing order: the later line wins.
const EdgeRow kEdgeRows[] = {
    {"Raised", 6,
     {{15, 10, 0xE3E3E3}, {10, 15, 0xE3E3E3}, {10, 10, 0xE3E3E3}, {20, 10, 0x696969}, {10, 20, 0x696969},
      {20, 20, 0x696969}, {15, 20, 0x696969}, {20, 15, 0x696969}, {15, 11, 0xFFFFFF}, {11, 15, 0xFFFFFF},
      {11, 11, 0xFFFFFF}, {19, 11, 0xA0A0A0}, {11, 19, 0xA0A0A0}, {19, 15, 0xA0A0A0}, {15, 19, 0xA0A0A0},
      {15, 15, 0x000000}}},
    {"Sunken", 7,
     {{15, 10, 0xA0A0A0}, {10, 15, 0xA0A0A0}, {10, 10, 0xA0A0A0}, {20, 10, 0xFFFFFF}, {10, 20, 0xFFFFFF},
      {20, 20, 0xFFFFFF}, {15, 11, 0x696969}, {11, 11, 0x696969}, {19, 11, 0xE3E3E3}, {11, 19, 0xE3E3E3},
      {19, 19, 0xE3E3E3}, {12, 12, 0x000000}}},
    {"Etched", 8,
     {{15, 10, 0xA0A0A0}, {10, 15, 0xA0A0A0}, {10, 10, 0xA0A0A0}, {20, 10, 0xA0A0A0}, {10, 20, 0xA0A0A0},
      {20, 20, 0xFFFFFF}, {15, 20, 0xFFFFFF}, {20, 15, 0xFFFFFF}, {15, 11, 0xFFFFFF}, {11, 11, 0xFFFFFF},
      {11, 15, 0xFFFFFF}, {19, 11, 0xA0A0A0}, {11, 19, 0xA0A0A0}, {19, 19, 0xA0A0A0}, {15, 19, 0xA0A0A0},
      {15, 15, 0x000000}}},
};

class EdgeKinds : public EdgeTest, public ::testing::WithParamInterface<EdgeRow> {};

TEST_P(EdgeKinds, LinesColoursAndOrder)
{
    // A wide green pen set by the caller; DrawEdge must leave it in place after drawing.
    const QPen callerPen(Qt::green, 5);
    {
        QPainter painter(&image);
        painter.setPen(callerPen);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, GetParam().kind));
        EXPECT_EQ(painter.pen(), callerPen);
    }
    for (const EdgePixel &p : GetParam().pixels)
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.color) << "at " << p.x << "," << p.y;
    // The pixels just beyond two opposite corners must stay black.
    EXPECT_EQ(rgbAt(image, 9, 9), 0u);
    EXPECT_EQ(rgbAt(image, 21, 21), 0u);
    // A successful draw writes no log line.
    EXPECT_TRUE(log_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EdgeKinds, ::testing::ValuesIn(kEdgeRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(EdgeTest, LinesStayOnePixelUnderAScaledPainter)
{
    // Scaling by 2 maps the box to 20 through 40, so row 30 crosses only the left and right side
    // lines.
    QImage big = blankImage(64, 64);
    {
        QPainter painter(&big);
        painter.scale(2, 2);
        ASSERT_TRUE(QoviDrawPubInter::DrawEdge(&painter, box, 5));
    }
    int whiteInRow30 = 0;
    for (int x = 0; x < big.width(); ++x)
        whiteInRow30 += rgbAt(big, x, 30) == 0xFFFFFF;
    // Two white pixels in that row mean each line stays one device pixel wide instead of scaling
    // to 2.
    EXPECT_EQ(whiteInRow30, 2) << "one pixel for each side line";
}

TEST_F(EdgeTest, UnknownKindDrawsNothingAndLogs)
{
    const QPen callerPen(Qt::green, 5);
    // Kinds 0, 4 and 9 lie on either side of the accepted range 5 to 8.
    for (unsigned kind : {0u, 4u, 9u}) {
        SCOPED_TRACE(kind);
        // Records are cleared for each kind so exactly one log line belongs to this call.
        qovi::standin::clear_records();
        QPainter painter(&image);
        painter.setPen(callerPen);
        EXPECT_FALSE(QoviDrawPubInter::DrawEdge(&painter, box, kind));
        EXPECT_EQ(painter.pen(), callerPen);
        // The painter must end before the image is compared, since it is still in scope here.
        painter.end();
        EXPECT_EQ(image, blankImage(32, 32));
        ASSERT_EQ(log_lines().size(), 1u);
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
        // Pen and brush set by the caller must come back unchanged, brush colour included, after
        // the icon is drawn.
        QoviDrawPubInter::draw_disableIcon(&painter, QRect(0, 0, 40, 30));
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

TEST(DisableIcon, NegativeRectangleDrawsNothing)
{
    // One rectangle with negative width, one with negative height; each must leave the image blank
    // and the pen unchanged.
    for (QRect rect : {QRect(10, 10, -5, 20), QRect(10, 10, 20, -5)}) {
        QImage image = blankImage(40, 40);
        const QPen callerPen(Qt::green, 2);
        {
            QPainter painter(&image);
            painter.setPen(callerPen);
            QoviDrawPubInter::draw_disableIcon(&painter, rect);
            EXPECT_EQ(painter.pen(), callerPen);
        }
        EXPECT_EQ(image, blankImage(40, 40));
    }
}

} // namespace
