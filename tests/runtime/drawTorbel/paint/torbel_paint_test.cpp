// Painting, checked by pixels where they are exact: the layout table, the
// header separators, both scroll bars and their corner, the highlight, and the
// index window. Expected coordinates are worked out by hand from the layout.
#include "torbel_paint_layout.h"

namespace {

using namespace torbel_test;

// Object (10, 10)-(409, 309): header 40, rows 40, columns 180 + 185 + 100.
class TorbelPaint : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        makeFolder(kUser + "/empty");
        object = makeTorbel(layoutFields(), 10, 10, 409, 309);
        object->m_strCurPath = kUser + "/empty";
        object->m_bAtRoot = 0;
    }

    std::unique_ptr<Torbel> object;
};

TEST_F(TorbelPaint, LayoutRectangles)
{
    paint(*object, 420, 320);
    const auto rect = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    EXPECT_EQ(object->m_rcFrame, rect(10, 10, 410, 310));
    EXPECT_EQ(object->m_rcContent, rect(10, 50, 381, 281));
    EXPECT_EQ(object->m_rcNameHead, rect(10, 10, 190, 50));
    EXPECT_EQ(object->m_rcDateHead, rect(190, 10, 375, 50));
    EXPECT_EQ(object->m_rcSizeHead, rect(375, 10, 475, 50));
    EXPECT_EQ(object->m_rcTitleBar, rect(10, 10, 474, 49));
    EXPECT_EQ(object->m_rcArea, rect(10, 10, 409, 309));
    EXPECT_EQ(object->m_rcBars, rect(10, 10, 381, 281));
    EXPECT_EQ(object->m_rcVBar, rect(382, 10, 409, 281));
    EXPECT_EQ(object->m_rcUp, rect(382, 10, 409, 37));
    EXPECT_EQ(object->m_rcVTrack, rect(382, 38, 409, 253));
    EXPECT_EQ(object->m_rcDown, rect(382, 254, 409, 281));
    EXPECT_EQ(object->m_rcHBar, rect(10, 282, 381, 309));
    EXPECT_EQ(object->m_rcHTrack, rect(38, 282, 353, 309));
    // 316 * 372 / 465 = 252.8: a slider of 252.
    EXPECT_EQ(object->m_rcHSlider, rect(38, 282, 289, 309));
    EXPECT_EQ(object->m_rcRight, rect(354, 282, 381, 309));
    // ib 70: cells 99 x 116.
    EXPECT_EQ(object->m_rcCell.size(), QSize(99, 116));
    EXPECT_EQ(object->m_nItemCount, 0);
}

TEST_F(TorbelPaint, BackgroundHeaderSeparatorsBarsAndCorner)
{
    const QImage image = paint(*object, 420, 320);
    struct Pixel {
        const char *what;
        int x, y;
        QRgb colour;
    };
    const std::vector<Pixel> pixels = {
        {"outside the object", 9, 100, 0x123456},
        {"content background", 100, 150, kBack},
        {"header bar", 100, 15, kBar},
        {"name separator top", 190, 20, kTitleText},
        {"name separator bottom", 190, 40, kTitleText},
        {"above the separator", 190, 19, kBar},
        {"below the separator", 190, 41, kBar},
        {"date separator", 375, 30, kTitleText},
        {"up button face", 383, 11, 0xF0F0F0},
        {"up arrow apex", 395, 23, 0x606060},
        {"vertical slider (nothing to scroll: the whole track)", 395, 100, 0xA6A6A6},
        {"horizontal slider", 200, 295, 0xA6A6A6},
        {"horizontal slider end", 289, 295, 0xA6A6A6},
        {"horizontal track past the slider", 290, 295, 0xF0F0F0},
        {"left button face", 11, 283, 0xF0F0F0},
        {"corner face", 383, 283, 0xF0F0F0},
        {"corner grip, column 2 row 0", 398, 292, 0xBEBEBE},
        {"corner grip, column 1 row 1", 395, 295, 0xBCBCBC},
        {"corner grip, column 0 row 2", 392, 298, 0xC2C1BF},
    };
    for (const Pixel &p : pixels)
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(TorbelPaint, HiddenOrFlatObjectPaintsNothing)
{
    object->m_nVisibleBlink = 10;
    const QImage hidden = paint(*object, 420, 320, 0xFF777777);
    EXPECT_EQ(rgbAt(hidden, 100, 150), 0x777777u);
    EXPECT_TRUE(object->m_rcContent.isNull());
    object->m_nVisibleBlink = 11;
    object->set_region(10, 10, 10, 309); // one pixel wide: R - L = 1 paints
    object->set_region(10, 10, 9, 309); // R - L = 0 does not
    paint(*object, 420, 320);
    EXPECT_TRUE(object->m_rcContent.isNull());
}

TEST_F(TorbelPaint, HighlightOfThePressedRow)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        writeFile(kUser + "/empty/" + name, "x");
    paint(*object, 420, 320);
    ASSERT_EQ(object->RunAndDrawObj(22222, 300, 50 + 40 + 20), 1); // row 1
    EXPECT_EQ(object->m_nSelIndex, 1);
    const QImage image = paint(*object, 420, 320);
    // Row 1 spans y 90..129; the highlight is {X0 + 5, Y + 3, X0 + S - 4, Y + Hf - 3}.
    EXPECT_EQ(rgbAt(image, 16, 94), kSelect);
    EXPECT_EQ(rgbAt(image, 16, 127), kSelect);
    EXPECT_EQ(rgbAt(image, 14, 94), kBack);
    EXPECT_EQ(rgbAt(image, 16, 92), kBack);
    EXPECT_EQ(rgbAt(image, 16, 128), kBack);
    EXPECT_EQ(rgbAt(image, 16, 54), kBack); // row 0 is not highlighted
}

// The index window: only rows near the visible part are drawn, all are counted.
TEST_F(TorbelPaint, OnlyRowsInTheWindowAreDrawn)
{
    for (int i = 0; i < 40; ++i)
        writeFile(kUser + QStringLiteral("/empty/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x");
    object->m_nVOffset = 400;
    paint(*object, 420, 320);
    EXPECT_EQ(object->m_nItemCount, 40);
    EXPECT_EQ(object->m_nFirstIndex, 8); // 400 / 40 - 2
    EXPECT_EQ(object->m_nLastIndex, 8 + 232 / 40 + 4); // content height 232
    // 40 rows of 40 in a content 232 high: the slider of a 216 track is 216 * 232 / 1600 = 31.
    EXPECT_EQ(object->m_rcVSlider.height(), 31);
}

TEST_F(TorbelPaint, SizeTextInUnits)
{
    struct Row {
        qint64 bytes;
        int unit;
        const char *expected;
    };
    const std::vector<Row> table = {
        {1500, 1, "2 KB "},
        {1500, 0, "1500 B "},
        {1500, 2, "1 MB "},
        {0, 1, "0 KB "},
        // Beyond 2 GiB and beyond float precision the true size shows.
        {3LL << 30, 0, "3221225472 B "},
        {16777217, 0, "16777217 B "},
        {(5LL << 30) + 1, 2, "5121 MB "},
    };
    object->m_nSizeWidth = 400; // wide enough for every text
    for (const Row &row : table) {
        emptyFolder(kUser + "/empty");
        QFile file(kUser + "/empty/f.bin");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(row.bytes));
        file.close();
        intCall(*object, 16, {number(row.unit)});
        object->m_bReload = 1;
        paint(*object, 420, 320);
        ASSERT_EQ(object->m_listShow.size(), 1);
        EXPECT_EQ(object->SizeText(0).toStdString(), row.expected) << row.bytes << " unit " << row.unit;
    }
}

} // namespace
