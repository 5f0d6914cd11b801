// Bitmap scaling and stretching: the sizes and the pictures they keep.
#include "dialog_helpers.h"

#include <gtest/gtest.h>

namespace {

// Reads width and height from the bitmap's BITMAP header.
SIZE SizeOf(CBitmap &bitmap)
{
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return {info.bmWidth, info.bmHeight};
}

// Reads one pixel through a memory DC, then selects the previous bitmap back so the bitmap is free
// again when the caller uses it.
COLORREF PixelOf(CBitmap &bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap *old = dc.SelectObject(&bitmap);
    const COLORREF color = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return color;
}

// Creates a screen-compatible bitmap and fills it with one colour. ASSERT_TRUE in a void helper
// returns only from the helper, so a failed creation still lets the caller go on.
void MakeSolid(CBitmap &bitmap, int width, int height, COLORREF color)
{
    CClientDC screen(nullptr);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, width, height));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap *old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, color);
    dc.SelectObject(old);
}

struct BitmapScaleCase {
    double sx, sy;
    int width, height; // -1: 16 times the screen's factor
};

class BitmapScale : public ::testing::TestWithParam<BitmapScaleCase> {};

// Starts from a 16x16 red square. The cases expect a negative factor to take the other axis's
// factor ({2, -1} gives 32x32) and two negatives to take the screen scale. The centre pixel must
// stay red.
TEST_P(BitmapScale, GivesTheScaledSizeAndKeepsThePicture)
{
    const BitmapScaleCase c = GetParam();
    CBitmap bitmap;
    MakeSolid(bitmap, 16, 16, RGB(255, 0, 0));
    ScaleBitmap(&bitmap, c.sx, c.sy);
    // Truncated size for the both-negative case: a screen scale of 1.25 gives 20.
    const int screenSide = static_cast<int>(16 * GetDpiScale());
    const SIZE size = SizeOf(bitmap);
    EXPECT_EQ(size.cx, c.width < 0 ? screenSide : c.width);
    EXPECT_EQ(size.cy, c.height < 0 ? screenSide : c.height);
    EXPECT_EQ(PixelOf(bitmap, size.cx / 2, size.cy / 2), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Factors, BitmapScale,
                         ::testing::Values(BitmapScaleCase{2, -1, 32, 32}, BitmapScaleCase{-1, 2, 32, 32},
                                           BitmapScaleCase{1.5, 0.5, 24, 8}, BitmapScaleCase{1.25, 1.25, 20, 20},
                                           BitmapScaleCase{-1, -1, -1, -1}));

// Left half blue, right half green. Shrinking 16x8 to 8x4 must keep (1,2) blue and (6,2) green,
// two points that lie away from the seam at x = 4.
TEST(BitmapStretch, HalvesATwoColourPictureWithoutMixingItsHalves)
{
    CBitmap bitmap;
    MakeSolid(bitmap, 16, 8, RGB(0, 0, 255));
    {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap *old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(8, 0, 8, 8, RGB(0, 255, 0));
        dc.SelectObject(old);
    }
    StretchBitmap(&bitmap, 8, 4);
    const SIZE size = SizeOf(bitmap);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 4);
    EXPECT_EQ(PixelOf(bitmap, 1, 2), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(bitmap, 6, 2), RGB(0, 255, 0));
}

} // namespace
