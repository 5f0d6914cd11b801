// Instance and resource handles, and the resource loaders that use them.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "memory_dc.h"
#include "test_resource.h"

namespace {

class ModuleState : public testing::Test {
protected:
    // Setting both handles back to null restores the defaults, as the tests below show, so each
    // test starts from the program's own module.
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        AfxSetInstanceHandle(nullptr);
    }

    // A module that has none of the test program's resources.
    static HINSTANCE OtherModule() { return GetModuleHandleW(L"kernel32.dll"); }
};

TEST_F(ModuleState, InstanceIsTheModuleThatLinksTheLayer)
{
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetInstanceHandle());
}

TEST_F(ModuleState, ResourceHandleFollowsTheInstanceUntilSet)
{
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    // With no resource handle set, the resource handle tracks the instance handle, including a
    // changed one.
    AfxSetInstanceHandle(OtherModule());
    EXPECT_EQ(OtherModule(), AfxGetInstanceHandle());
    EXPECT_EQ(OtherModule(), AfxGetResourceHandle());
    // A null instance falls back to the executable's module rather than staying null.
    AfxSetInstanceHandle(nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
}

TEST_F(ModuleState, SetResourceHandleOverridesAndNullRestores)
{
    AfxSetResourceHandle(OtherModule());
    EXPECT_EQ(OtherModule(), AfxGetResourceHandle());
    // Overriding the resource handle leaves the instance handle untouched.
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetInstanceHandle());
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
}

TEST_F(ModuleState, LoadStringReadsTheResourceModule)
{
    CString text;
    // The one-argument LoadString searches the current resource module.
    ASSERT_TRUE(text.LoadString(IDS_NAME));
    EXPECT_STREQ(L"名称 from resources", text.GetString());

    AfxSetResourceHandle(OtherModule());
    CString other(L"unchanged");
    // A failed load returns false and leaves the string's old contents in place.
    EXPECT_FALSE(other.LoadString(IDS_NAME));
    EXPECT_STREQ(L"unchanged", other.GetString());

    // The overload that takes a module ignores the resource handle.
    EXPECT_TRUE(other.LoadString(GetModuleHandleW(nullptr), IDS_NAME));
    EXPECT_STREQ(L"名称 from resources", other.GetString());
}

TEST_F(ModuleState, LoadStringTakesLongStringsWhole)
{
    CString expected;
    // There are 80 entries of five characters each, for example "0079;", which gives 400
    // characters in all.
    for (int i = 0; i < 80; ++i)
        expected.AppendFormat(L"%04d;", i);
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_LONG));
    EXPECT_EQ(400, text.GetLength());
    EXPECT_STREQ(expected.GetString(), text.GetString());
}

TEST_F(ModuleState, LoadStringOfAMissingIdFails)
{
    CString text(L"kept");
    EXPECT_FALSE(text.LoadString(IDS_MISSING));
    EXPECT_STREQ(L"kept", text.GetString());
}

TEST_F(ModuleState, LoadBitmapReadsTheResourceModule)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_CHECK));
    BITMAP info{};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(4, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);

    MemoryCanvas canvas(4, 2);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(&canvas.dc));
    // The previous bitmap is kept so it can be selected back in before source is destroyed, which
    // leaves bitmap unselected when it is freed.
    CBitmap *previous = source.SelectObject(&bitmap);
    // The bitmap's pixels are read by copying them onto the canvas and sampling the canvas.
    ASSERT_TRUE(canvas.dc.BitBlt(0, 0, 4, 2, &source, 0, 0, SRCCOPY));
    source.SelectObject(previous);
    const COLORREF expected[2][4] = {
        {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)},
        {RGB(0, 0, 0), RGB(10, 20, 30), RGB(200, 100, 50), RGB(255, 255, 0)},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(expected[y][x], canvas.Pixel(x, y)) << x << "," << y;

    AfxSetResourceHandle(OtherModule());
    CBitmap missing;
    // The other module has no such bitmap, so the load fails and no GDI handle is attached.
    EXPECT_FALSE(missing.LoadBitmap(IDB_CHECK));
    EXPECT_EQ(nullptr, missing.GetSafeHandle());
}

} // namespace
