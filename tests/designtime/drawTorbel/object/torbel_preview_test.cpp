// The preview through the DrawSet export on a memory DC: where the views,
// bars, grip and border land, and the alpha-blended pictures. Expected
// colours are the component's fixed colours and the artwork's own pixels: the folder
// picture is opaque 0xFFD966 in its lower middle and transparent in its
// corners; the document picture is opaque white in its middle.
#include "memory_dc.h"
#include "torbel_fixture.h"
#include "torbel_private.h"

namespace torbel_ui_test {
namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr COLORREF kBack = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kFolder = RGB(0xFF, 0xD9, 0x66);
constexpr COLORREF kDocument = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBar = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kThumb = RGB(0xA6, 0xA6, 0xA6);
constexpr COLORREF kArrow = RGB(0x60, 0x60, 0x60);

class TorbelPreview : public TorbelObject {
protected:
    DrawDllName &Object() { return *static_cast<DrawDllName *>(m_record.m_pObject); }

    void Draw(MemoryCanvas &canvas, RECT rect) { Export<DrawSetFn>("DrawSet")(&m_record, &canvas.dc, nullptr, &rect); }
    // Pixels in the area that differ from the colour.
    static int CountOther(const MemoryCanvas &canvas, COLORREF color, const RECT &area)
    {
        return (area.right - area.left) * (area.bottom - area.top) - canvas.CountOf(color, area);
    }
    POINT Handle(int handle, BOOL &found)
    {
        POINT at{-1, -1};
        found = Export<GetHandleFn>("GetHandle")(&m_record, &at, handle);
        return at;
    }
};

TEST_F(TorbelPreview, DetailsViewHeaderRowsAndPictures)
{
    MemoryCanvas canvas(640, 360);
    Draw(canvas, RECT{10, 10, 610, 330});

    EXPECT_EQ(kCanvas, canvas.Pixel(5, 5)) << "outside the object";
    EXPECT_EQ(kBack, canvas.Pixel(590, 300)) << "background";
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(590, 30)) << "title bar";
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(10, 200)) << "border";
    // Separators in the title text colour at each cell's right edge, from a
    // quarter to three quarters of the title height.
    for (int x : {190, 375, 475}) {
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(x, 30)) << x;
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(x, 17)) << x;
    }
    // The handles sit on the cells the preview laid out.
    const POINT expected[] = {{190, 20}, {375, 20}, {475, 20}};
    for (int handle = 9; handle <= 11; ++handle) {
        BOOL found = FALSE;
        const POINT at = Handle(handle, found);
        EXPECT_TRUE(found) << handle;
        EXPECT_EQ(expected[handle - 9].x, at.x) << handle;
        EXPECT_EQ(expected[handle - 9].y, at.y) << handle;
    }
    // Row k from y = 50 + 40k; its picture a 24-pixel square at (18, top + 8).
    for (int k = 0; k < 6; ++k) {
        const int top = 50 + 40 * k;
        if (k < 3) {
            EXPECT_EQ(kFolder, canvas.Pixel(30, top + 24)) << "folder " << k;
            EXPECT_EQ(kBack, canvas.Pixel(18, top + 8)) << "transparent corner " << k;
        } else {
            EXPECT_EQ(kDocument, canvas.Pixel(28, top + 20)) << "document " << k;
        }
        EXPECT_EQ(kBack, canvas.Pixel(14, top + 20)) << "left of the picture " << k;
        EXPECT_GT(CountOther(canvas, kBack, RECT{50, top, 190, top + 40}), 0) << "name " << k;
        EXPECT_GT(CountOther(canvas, kBack, RECT{198, top, 375, top + 40}), 0) << "date " << k;
        // "50 KB " only for documents, right-aligned up to the cell's right - 8.
        const int size = CountOther(canvas, kBack, RECT{375, top, 475, top + 40});
        if (k < 3) {
            EXPECT_EQ(0, size) << "folder row " << k;
        } else {
            EXPECT_GT(size, 0) << "document row " << k;
            EXPECT_EQ(0, CountOther(canvas, kBack, RECT{375, top, 425, top + 40})) << "left half " << k;
            EXPECT_EQ(0, CountOther(canvas, kBack, RECT{467, top, 475, top + 40})) << "right margin " << k;
        }
    }
}

TEST_F(TorbelPreview, IconViewWrapsSixBlocksInReadingOrder)
{
    Object().m_nViewMode = 1;
    MemoryCanvas canvas(320, 420);
    Draw(canvas, RECT{0, 0, 300, 400});
    // Icon side 70, margin 14: blocks 98 x 115; three to a row in 300 pixels.
    const POINT blocks[] = {{0, 0}, {98, 0}, {196, 0}, {0, 115}, {98, 115}, {196, 115}};
    for (int i = 0; i < 6; ++i) {
        const POINT b = blocks[i];
        if (i < 3) {
            EXPECT_EQ(kFolder, canvas.Pixel(b.x + 49, b.y + 61)) << "folder " << i;
            EXPECT_EQ(kBack, canvas.Pixel(b.x + 15, b.y + 15)) << "transparent corner " << i;
        } else {
            EXPECT_EQ(kDocument, canvas.Pixel(b.x + 44, b.y + 54)) << "document " << i;
        }
        EXPECT_GT(CountOther(canvas, kBack, RECT{b.x + 14, b.y + 84, b.x + 84, b.y + 115}), 0) << "label " << i;
    }
    EXPECT_EQ(0, CountOther(canvas, kBack, RECT{4, 232, 296, 396})) << "no third row";
    EXPECT_EQ(kBack, canvas.Pixel(150, 10)) << "no header in the icon view";
    BOOL found = TRUE;
    Handle(9, found);
    EXPECT_FALSE(found);
}

TEST_F(TorbelPreview, BothBarsAndTheGrip)
{
    Object().m_bVScroll = 1;
    Object().m_bHScroll = 1;
    MemoryCanvas canvas(320, 220);
    Draw(canvas, RECT{0, 0, 300, 200});
    // Vertical bar x 272..300, 172 long: buttons of 28, track 116, thumb 92.
    EXPECT_EQ(kBar, canvas.Pixel(276, 4)) << "up button";
    EXPECT_EQ(kArrow, canvas.Pixel(286, 14)) << "up arrow";
    EXPECT_EQ(kThumb, canvas.Pixel(286, 30));
    EXPECT_EQ(kThumb, canvas.Pixel(286, 119));
    EXPECT_EQ(kBar, canvas.Pixel(286, 121)) << "track after the thumb";
    EXPECT_EQ(kArrow, canvas.Pixel(286, 158)) << "down arrow";
    // Horizontal bar y 172..200, 272 long: track 216, thumb 172.
    EXPECT_EQ(kArrow, canvas.Pixel(14, 186)) << "left arrow";
    EXPECT_EQ(kThumb, canvas.Pixel(199, 186));
    EXPECT_EQ(kBar, canvas.Pixel(201, 186));
    EXPECT_EQ(kArrow, canvas.Pixel(258, 186)) << "right arrow";
    // The grip: u = 1, dots of 2 x 2 from the centre (286, 186).
    const struct {
        int x, y;
        COLORREF color;
    } dots[] = {{289, 183, 0xBEBEBE}, {286, 186, 0xBCBCBC}, {289, 186, 0xBDBDBD},
                {283, 189, 0xC2C1BF}, {286, 189, 0xC0BFBD}, {289, 189, 0xC1C0BE}};
    for (const auto &dot : dots) {
        EXPECT_EQ(dot.color, canvas.Pixel(dot.x, dot.y)) << dot.x << "," << dot.y;
        EXPECT_EQ(dot.color, canvas.Pixel(dot.x + 1, dot.y + 1)) << dot.x << "," << dot.y;
    }
    EXPECT_EQ(kBar, canvas.Pixel(276, 176)) << "grip background";
}

TEST_F(TorbelPreview, AShortBarIsTwoHalfButtons)
{
    Object().m_bVScroll = 1;
    MemoryCanvas canvas(320, 60);
    Draw(canvas, RECT{0, 0, 300, 50});
    // 50 <= 2 * 28: buttons 0..25 and 25..50, no track or thumb.
    EXPECT_EQ(kArrow, canvas.Pixel(286, 12));
    EXPECT_EQ(kArrow, canvas.Pixel(286, 37));
    EXPECT_EQ(0, canvas.CountOf(kThumb, canvas.Whole()));
}

TEST_F(TorbelPreview, ClippedToTheObjectAndTheBackgroundOptional)
{
    Object().m_bBack = 0;
    Object().m_nNameWidth = 400; // past the object's right edge
    MemoryCanvas canvas(320, 80);
    Draw(canvas, RECT{0, 0, 300, 30}); // lower than the 40-pixel header
    EXPECT_EQ(0, CountOther(canvas, kCanvas, RECT{0, 32, 320, 80})) << "nothing below the object";
    EXPECT_EQ(0, CountOther(canvas, kCanvas, RECT{302, 0, 320, 80})) << "nothing right of it";
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(150, 15)) << "cut title bar";
    BOOL found = TRUE;
    Handle(9, found);
    EXPECT_FALSE(found) << "no handles on a cut header";

    Object().m_bTitleBar = 0;
    MemoryCanvas tall(320, 320);
    Draw(tall, RECT{0, 0, 300, 300});
    EXPECT_EQ(kCanvas, tall.Pixel(250, 150)) << "no background";
    EXPECT_EQ(RGB(0, 0, 0), tall.Pixel(1, 150)) << "the border is still drawn";
    BOOL shown = FALSE;
    const POINT at = Handle(9, shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(299, at.x) << "clamped inside the object";
}

} // namespace
} // namespace torbel_ui_test
