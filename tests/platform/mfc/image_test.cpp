// CImage: PNG pictures loaded from a stream and drawn on a memory DC.
#include <atlimage.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "memory_dc.h"
#include "test_resource.h"

namespace {

// A stream over a copy of an RCDATA resource of this program; the test owns
// both the stream and the block.
struct ResourceStream {
    explicit ResourceStream(UINT id)
    {
        HMODULE module = ::GetModuleHandleW(nullptr);
        HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
        EXPECT_NE(nullptr, found);
        if (found == nullptr)
            return;
        size = ::SizeofResource(module, found);
        const void *bytes = ::LockResource(::LoadResource(module, found));
        block = ::GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(::GlobalLock(block), bytes, size);
        ::GlobalUnlock(block);
        EXPECT_EQ(S_OK, ::CreateStreamOnHGlobal(block, FALSE, &stream));
    }
    ~ResourceStream() { Free(); }
    // Overwrites the bytes, releases the stream and frees the block.
    void Free()
    {
        if (block != nullptr) {
            std::memset(::GlobalLock(block), 0xA5, size);
            ::GlobalUnlock(block);
        }
        if (stream != nullptr)
            stream->Release();
        if (block != nullptr)
            ::GlobalFree(block);
        stream = nullptr;
        block = nullptr;
    }
    HGLOBAL block = nullptr;
    IStream *stream = nullptr;
    DWORD size = 0;
};

// Colour bytes times alpha / 255, as a caller prepares a 32-bit picture.
void Premultiply(CImage &image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            BYTE *p = static_cast<BYTE *>(image.GetPixelAddress(x, y));
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<BYTE>(p[i] * p[3] / 255);
        }
}

::testing::AssertionResult Near(COLORREF actual, COLORREF expected)
{
    const int dr = std::abs(GetRValue(actual) - GetRValue(expected));
    const int dg = std::abs(GetGValue(actual) - GetGValue(expected));
    const int db = std::abs(GetBValue(actual) - GetBValue(expected));
    if (dr <= 1 && dg <= 1 && db <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(GetRValue(actual)) << "," << int(GetGValue(actual)) << ","
                                         << int(GetBValue(actual)) << "), want (" << int(GetRValue(expected)) << ","
                                         << int(GetGValue(expected)) << "," << int(GetBValue(expected)) << ")";
}

TEST(CImage, LoadsStraightColourAndAlphaOfAPng)
{
    ResourceStream source(IDR_ALPHA_PNG);
    CImage image;
    ASSERT_EQ(S_OK, image.Load(source.stream));
    EXPECT_FALSE(image.IsNull());
    EXPECT_EQ(4, image.GetWidth());
    EXPECT_EQ(2, image.GetHeight());
    EXPECT_EQ(32, image.GetBPP());
    EXPECT_TRUE(image.HasAlphaChannel());
    // Blue, green, red, alpha; not premultiplied.
    const BYTE *halfRed = static_cast<const BYTE *>(image.GetPixelAddress(1, 0));
    EXPECT_EQ(0, halfRed[0]);
    EXPECT_EQ(0, halfRed[1]);
    EXPECT_EQ(255, halfRed[2]);
    EXPECT_EQ(128, halfRed[3]);
    const BYTE *last = static_cast<const BYTE *>(image.GetPixelAddress(3, 1));
    EXPECT_EQ(30, last[0]);
    EXPECT_EQ(200, last[1]);
    EXPECT_EQ(10, last[2]);
    EXPECT_EQ(200, last[3]);
    image.Destroy();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(0, image.GetWidth());
}

// Expected: the colour over the background with straight alpha,
// c * a / 255 + b * (255 - a) / 255, worked out by hand.
TEST(CImage, DrawBlendsAPremultipliedPictureOverWhiteAndBlack)
{
    struct Case {
        int x, y;
        COLORREF overWhite, overBlack;
    };
    const Case cases[] = {
        {0, 0, RGB(255, 0, 0), RGB(255, 0, 0)}, // opaque red
        {1, 0, RGB(255, 127, 127), RGB(128, 0, 0)}, // red at 128
        {2, 0, RGB(255, 255, 255), RGB(0, 0, 0)}, // transparent
        {3, 0, RGB(191, 223, 255), RGB(0, 32, 64)}, // (0,128,255) at 64
        {0, 1, RGB(0, 255, 0), RGB(0, 255, 0)}, // opaque green
        {1, 1, RGB(255, 255, 255), RGB(128, 128, 128)}, // white at 128
        {2, 1, RGB(127, 127, 127), RGB(0, 0, 0)}, // black at 128
        {3, 1, RGB(63, 212, 79), RGB(8, 157, 24)}, // (10,200,30) at 200
    };
    for (const COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        ResourceStream source(IDR_ALPHA_PNG);
        CImage image;
        ASSERT_EQ(S_OK, image.Load(source.stream));
        // The picture must not need its stream once loaded.
        source.Free();
        Premultiply(image);
        MemoryCanvas canvas(12, 8);
        canvas.dc.FillSolidRect(0, 0, 12, 8, background);
        // Twice as large at (2, 2): each source pixel covers 2 x 2.
        ASSERT_TRUE(image.Draw(canvas.dc, RECT{2, 2, 10, 6}, RECT{0, 0, 4, 2}));
        for (const Case &c : cases) {
            const COLORREF want = background == RGB(0, 0, 0) ? c.overBlack : c.overWhite;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    EXPECT_TRUE(Near(canvas.Pixel(2 + 2 * c.x + dx, 2 + 2 * c.y + dy), want))
                        << "pixel " << c.x << "," << c.y << " over " << std::hex << background;
        }
        // Nothing outside the destination.
        EXPECT_EQ(background, canvas.Pixel(1, 1));
        EXPECT_EQ(background, canvas.Pixel(10, 6));
    }
}

TEST(CImage, APictureWithoutAlphaIsCopied)
{
    ResourceStream source(IDR_RGB_PNG);
    CImage image;
    ASSERT_EQ(S_OK, image.Load(source.stream));
    EXPECT_EQ(24, image.GetBPP());
    EXPECT_FALSE(image.HasAlphaChannel());
    MemoryCanvas canvas(4, 2);
    ASSERT_TRUE(image.Draw(canvas.dc, 1, 0));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(1, 0));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(2, 0));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(1, 1));
}

TEST(CImage, ABrokenStreamLeavesTheImageEmpty)
{
    ResourceStream good(IDR_ALPHA_PNG);
    CImage image;
    ASSERT_EQ(S_OK, image.Load(good.stream));
    // Only the first half of the picture's bytes.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, good.size / 2);
    std::memcpy(::GlobalLock(block), ::GlobalLock(good.block), good.size / 2);
    ::GlobalUnlock(good.block);
    ::GlobalUnlock(block);
    IStream *cut = nullptr;
    ASSERT_EQ(S_OK, ::CreateStreamOnHGlobal(block, TRUE, &cut));
    EXPECT_NE(S_OK, image.Load(cut));
    cut->Release();
    EXPECT_TRUE(image.IsNull());
    EXPECT_NE(S_OK, image.Load(nullptr));
    MemoryCanvas canvas(2, 2);
    EXPECT_FALSE(image.Draw(canvas.dc, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(0, 0));
}

} // namespace
