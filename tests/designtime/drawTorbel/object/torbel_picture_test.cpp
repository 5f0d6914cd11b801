// PNG resources of the module into a CImage, premultiplied and drawn. The
// picture: top row red, red at alpha 128, blue at 0, (0,128,255) at 64;
// bottom row green, white at 128, black at 128, (10,200,30) at 200.
#include "object/torbel_picture.h"

#include "memory_dc.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kPicture = 141;
constexpr UINT kNotAPicture = 143;
constexpr UINT kMissing = 199;

// Blue, green, red of one pixel.
struct Bgr {
    int b, g, r;
};

Bgr BytesAt(const CImage &image, int x, int y)
{
    const BYTE *p = static_cast<const BYTE *>(image.GetPixelAddress(x, y));
    return Bgr{p[0], p[1], p[2]};
}

TEST(LoadPngResource, PremultipliedBytesAreColourTimesAlphaOver255)
{
    CImage image;
    ASSERT_TRUE(LoadPngResource(image, kPicture, L"PNG"));
    ASSERT_EQ(32, image.GetBPP());
    PremultiplyAlpha(image);
    // Integer division, worked out by hand.
    const struct {
        int x, y;
        Bgr want;
    } cases[] = {
        {0, 0, {0, 0, 255}}, {1, 0, {0, 0, 128}},     {2, 0, {0, 0, 0}}, {3, 0, {64, 32, 0}},
        {0, 1, {0, 255, 0}}, {1, 1, {128, 128, 128}}, {2, 1, {0, 0, 0}}, {3, 1, {23, 156, 7}},
    };
    for (const auto &c : cases) {
        const Bgr got = BytesAt(image, c.x, c.y);
        EXPECT_EQ(c.want.b, got.b) << c.x << "," << c.y;
        EXPECT_EQ(c.want.g, got.g) << c.x << "," << c.y;
        EXPECT_EQ(c.want.r, got.r) << c.x << "," << c.y;
    }
}

TEST(LoadPngResource, DrawnPictureBlendsOverTheCanvas)
{
    CImage image;
    MemoryCanvas canvas(6, 4);
    canvas.dc.FillSolidRect(0, 0, 6, 4, RGB(0, 0, 0));
    DrawPngPicture(&canvas.dc, image, kPicture, CRect(1, 1, 5, 3));
    // Over black the blend is the premultiplied colour.
    EXPECT_EQ(RGB(128, 0, 0), canvas.Pixel(2, 1));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(3, 1));
    EXPECT_EQ(RGB(0, 32, 64), canvas.Pixel(4, 1));
    EXPECT_EQ(RGB(128, 128, 128), canvas.Pixel(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 0));
    // An empty destination draws nothing.
    canvas.dc.FillSolidRect(0, 0, 6, 4, RGB(0, 0, 0));
    DrawPngPicture(&canvas.dc, image, kPicture, CRect(1, 1, 1, 3));
    EXPECT_EQ(24, canvas.CountOf(RGB(0, 0, 0), canvas.Whole()));
}

TEST(LoadPngResource, FindsThePictureInTheModuleAndGivesTheResourceModuleBack)
{
    HINSTANCE other = ::GetModuleHandleW(L"kernel32.dll");
    ASSERT_NE(nullptr, other);
    AfxSetResourceHandle(other);
    CImage image;
    EXPECT_TRUE(LoadPngResource(image, kPicture, L"PNG"));
    EXPECT_EQ(other, AfxGetResourceHandle());
    EXPECT_EQ(4, image.GetWidth());

    // Missing, or not a picture: FALSE, the old picture gone, the module back.
    for (UINT id : {kMissing, kNotAPicture}) {
        ASSERT_TRUE(LoadPngResource(image, kPicture, L"PNG"));
        EXPECT_FALSE(LoadPngResource(image, id, L"PNG")) << id;
        EXPECT_TRUE(image.IsNull()) << id;
        EXPECT_EQ(other, AfxGetResourceHandle()) << id;
    }
    EXPECT_FALSE(LoadPngResource(image, kPicture, L"BITMAPS"));
    AfxSetResourceHandle(nullptr);
}

TEST(LoadPngResource, RepeatedLoadsKeepNoStreamOrBlock)
{
    // Each load frees its block and releases its stream: a thousand loads
    // leave the process's global heap where it was.
    CImage image;
    ASSERT_TRUE(LoadPngResource(image, kPicture, L"PNG"));
    PROCESS_HEAP_ENTRY entry{};
    auto heapBytes = [&entry] {
        SIZE_T used = 0;
        entry.lpData = nullptr;
        HANDLE heap = ::GetProcessHeap();
        ::HeapLock(heap);
        while (::HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                used += entry.cbData;
        ::HeapUnlock(heap);
        return used;
    };
    const SIZE_T before = heapBytes();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(LoadPngResource(image, kPicture, L"PNG"));
    const SIZE_T after = heapBytes();
    // A leaked block and stream per load would be over 100 bytes each.
    EXPECT_LT(after, before + 20000) << before << " -> " << after;
}

} // namespace
