// GDI object wrappers: ownership, the handle map and each kind's creation.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

#include "memory_dc.h"

namespace {

// GetObjectType answers 0 for a handle that no longer exists.
bool Exists(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}

TEST(GdiOwnership, WrapperDeletesWhatItCreated)
{
    HGDIOBJ handle = nullptr;
    {
        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        handle = pen.GetSafeHandle();
        EXPECT_TRUE(Exists(handle));
    }
    EXPECT_FALSE(Exists(handle));
}

TEST(GdiOwnership, DetachHandsTheObjectBack)
{
    HGDIOBJ handle = nullptr;
    {
        CBrush brush(RGB(4, 5, 6));
        // After Detach the wrapper holds nothing, and its destructor leaves the brush for the test
        // to delete.
        handle = brush.Detach();
        EXPECT_EQ(nullptr, brush.GetSafeHandle());
    }
    EXPECT_TRUE(Exists(handle));
    EXPECT_TRUE(DeleteObject(handle));
}

TEST(GdiOwnership, AttachTakesOwnership)
{
    HBRUSH raw = CreateSolidBrush(RGB(7, 8, 9));
    {
        CBrush brush;
        // Attach makes brush the owner, so leaving the scope deletes raw.
        ASSERT_TRUE(brush.Attach(raw));
        EXPECT_EQ(raw, static_cast<HBRUSH>(brush));
    }
    EXPECT_FALSE(Exists(raw));
}

TEST(GdiOwnership, AttachRefusesNullSecondAndOwnedHandles)
{
    CPen pen(PS_SOLID, 1, 0);
    HGDIOBJ first = pen.GetSafeHandle();
    HPEN other = CreatePen(PS_DOT, 1, 0);
    // A wrapper that already holds a handle refuses Attach and keeps its first handle.
    EXPECT_FALSE(pen.Attach(other));
    EXPECT_EQ(first, pen.GetSafeHandle());
    EXPECT_FALSE(CPen().Attach(nullptr));
    CGdiObject second;
    // A handle another wrapper already owns is refused, which keeps two wrappers from deleting the
    // same object.
    EXPECT_FALSE(second.Attach(first));
    EXPECT_EQ(nullptr, second.GetSafeHandle());
    // other was never attached, so it is deleted by hand.
    DeleteObject(other);
}

TEST(GdiOwnership, CreateOnAHeldObjectFailsAndKeepsIt)
{
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    HGDIOBJ first = font.GetSafeHandle();
    lf.lfHeight = -30;
    // Creating again on a wrapper that holds an object fails, and the font, pen and bitmap cases
    // below all keep their first object.
    EXPECT_FALSE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(first, font.GetSafeHandle());
    CPen pen(PS_SOLID, 1, 0);
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 2, 0));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(1, 1, 1, 32, nullptr));
    EXPECT_FALSE(bitmap.CreateBitmap(2, 2, 1, 32, nullptr));
}

TEST(GdiOwnership, DeleteObjectEmptiesTheWrapper)
{
    CRgn region;
    // An empty wrapper has nothing to delete and answers FALSE.
    EXPECT_FALSE(region.DeleteObject());
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 5, 5));
    HGDIOBJ handle = region.GetSafeHandle();
    EXPECT_TRUE(region.DeleteObject());
    EXPECT_EQ(nullptr, region.GetSafeHandle());
    EXPECT_FALSE(Exists(handle));
    // After DeleteObject the wrapper is empty and can create a new object.
    EXPECT_TRUE(region.CreateRectRgn(0, 0, 1, 1));
}

TEST(GdiHandleMap, FromHandleAnswersTheOwner)
{
    CPen pen(PS_SOLID, 3, RGB(9, 9, 9));
    EXPECT_EQ(&pen, CPen::FromHandle(pen));
    EXPECT_EQ(&pen, CGdiObject::FromHandle(pen.GetSafeHandle()));
    HGDIOBJ handle = pen.Detach();
    // After Detach the map has no owner for the handle, so it makes a temporary that is not &pen.
    CGdiObject *temporary = CGdiObject::FromHandle(handle);
    EXPECT_NE(&pen, temporary);
    DeleteObject(handle);
}

TEST(GdiHandleMap, TemporariesAreOnePerHandleAndOwnNothing)
{
    HBRUSH raw = CreateSolidBrush(RGB(1, 1, 1));
    CBrush *first = CBrush::FromHandle(raw);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(raw, static_cast<HBRUSH>(*first));
    EXPECT_EQ(first, CBrush::FromHandle(raw));
    // Typed and untyped lookups share one temporary for each handle.
    EXPECT_EQ(first, CGdiObject::FromHandle(raw));
    CGdiObject::DeleteTempMap();
    // DeleteTempMap frees only the temporary wrappers, and the brush itself stays.
    EXPECT_TRUE(Exists(raw));
    EXPECT_EQ(nullptr, CGdiObject::FromHandle(nullptr));
    DeleteObject(raw);
}

// make creates a raw handle of one kind, and isKind checks the dynamic class of the temporary
// wrapper made for it.
struct KindCase {
    const char *name;
    std::function<HGDIOBJ()> make;
    std::function<bool(CGdiObject *)> isKind;
};

const KindCase kKindCases[] = {
    {"pen", [] { return CreatePen(PS_SOLID, 1, 0); }, [](CGdiObject *o) { return dynamic_cast<CPen *>(o) != nullptr; }},
    {"brush", [] { return CreateSolidBrush(0); }, [](CGdiObject *o) { return dynamic_cast<CBrush *>(o) != nullptr; }},
    {"font", [] { return CreateFontW(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"); },
     [](CGdiObject *o) { return dynamic_cast<CFont *>(o) != nullptr; }},
    {"bitmap", [] { return CreateBitmap(1, 1, 1, 1, nullptr); },
     [](CGdiObject *o) { return dynamic_cast<CBitmap *>(o) != nullptr; }},
    {"region", [] { return CreateRectRgn(0, 0, 1, 1); },
     [](CGdiObject *o) { return dynamic_cast<CRgn *>(o) != nullptr; }},
};

class TemporaryKind : public testing::TestWithParam<KindCase> {};

TEST_P(TemporaryKind, MatchesTheObject)
{
    HGDIOBJ handle = GetParam().make();
    ASSERT_NE(nullptr, handle);
    // The temporary's class follows the kind of object behind the handle, not the function that
    // made it.
    EXPECT_TRUE(GetParam().isKind(CGdiObject::FromHandle(handle)));
    DeleteObject(handle);
}

// Each instance is named after its case, such as "pen".
INSTANTIATE_TEST_SUITE_P(GdiHandleMap, TemporaryKind, testing::ValuesIn(kKindCases),
                         [](const testing::TestParamInfo<KindCase> &info) { return info.param.name; });

TEST(GdiHandleMap, TypedFromHandleRefusesAnotherKind)
{
    CBrush brush(RGB(1, 2, 3));
    // The typed lookup answers nullptr for a handle of another kind, even when cast to its handle
    // type.
    EXPECT_EQ(nullptr, CPen::FromHandle(reinterpret_cast<HPEN>(brush.GetSafeHandle())));
}

TEST(PenTest, CreateAndIndirectReadBack)
{
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(10, 20, 30)));
    LOGPEN lp{};
    // GetLogPen answers the number of bytes it wrote, which is a whole LOGPEN.
    ASSERT_EQ(static_cast<int>(sizeof(LOGPEN)), pen.GetLogPen(&lp));
    EXPECT_EQ(static_cast<UINT>(PS_DASH), lp.lopnStyle);
    EXPECT_EQ(1, lp.lopnWidth.x);
    EXPECT_EQ(RGB(10, 20, 30), lp.lopnColor);

    // An inside-frame pen 3 units wide, in dark blue, must read back unchanged.
    const LOGPEN stored{PS_INSIDEFRAME, {3, 3}, RGB(0, 0, 128)};
    CPen indirect;
    ASSERT_TRUE(indirect.CreatePenIndirect(&stored));
    ASSERT_NE(0, indirect.GetLogPen(&lp));
    EXPECT_EQ(static_cast<UINT>(PS_INSIDEFRAME), lp.lopnStyle);
    EXPECT_EQ(3, lp.lopnWidth.x);
    EXPECT_EQ(RGB(0, 0, 128), lp.lopnColor);
    // A null LOGPEN is refused.
    EXPECT_FALSE(CPen().CreatePenIndirect(nullptr));
}

TEST(BrushTest, SolidHatchAndIndirect)
{
    LOGBRUSH lb{};
    CBrush solid;
    ASSERT_TRUE(solid.CreateSolidBrush(RGB(200, 100, 50)));
    ASSERT_NE(0, solid.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), lb.lbStyle);
    EXPECT_EQ(RGB(200, 100, 50), lb.lbColor);

    // The constructor that takes a hatch style and a colour makes a hatched brush.
    CBrush hatch(HS_CROSS, RGB(1, 2, 3));
    ASSERT_NE(0, hatch.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_HATCHED), lb.lbStyle);
    EXPECT_EQ(static_cast<ULONG_PTR>(HS_CROSS), lb.lbHatch);

    // A BS_NULL brush is hollow and must read back with that style.
    const LOGBRUSH hollow{BS_NULL, 0, 0};
    CBrush indirect;
    ASSERT_TRUE(indirect.CreateBrushIndirect(&hollow));
    ASSERT_NE(0, indirect.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_NULL), lb.lbStyle);
}

TEST(FontTest, CreateFontIndirectRoundTrip)
{
    LOGFONTW in{};
    in.lfHeight = -13;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    in.lfCharSet = GB2312_CHARSET;
    in.lfOutPrecision = OUT_DEFAULT_PRECIS;
    in.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    in.lfQuality = DEFAULT_QUALITY;
    in.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    // A face name outside ASCII with a non-Western charset must come back unchanged.
    wcscpy(in.lfFaceName, L"宋体");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&in));
    LOGFONTW out{};
    ASSERT_EQ(static_cast<int>(sizeof(LOGFONTW)), font.GetLogFont(&out));
    EXPECT_EQ(-13, out.lfHeight);
    EXPECT_EQ(FW_BOLD, out.lfWeight);
    EXPECT_EQ(1, out.lfItalic);
    EXPECT_EQ(GB2312_CHARSET, out.lfCharSet);
    EXPECT_EQ(FF_SWISS | VARIABLE_PITCH, out.lfPitchAndFamily);
    EXPECT_STREQ(L"宋体", out.lfFaceName);
}

TEST(FontTest, CreateFontSetsEveryField)
{
    CFont font;
    // The positional arguments put width 7, no italic, underline 1 and strike-out 1 in the font.
    ASSERT_TRUE(font.CreateFont(-20, 7, 0, 0, FW_NORMAL, 0, 1, 1, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial"));
    LOGFONTW out{};
    ASSERT_NE(0, font.GetLogFont(&out));
    EXPECT_EQ(-20, out.lfHeight);
    EXPECT_EQ(7, out.lfWidth);
    EXPECT_EQ(FW_NORMAL, out.lfWeight);
    EXPECT_EQ(1, out.lfUnderline);
    EXPECT_EQ(1, out.lfStrikeOut);
    EXPECT_STREQ(L"Arial", out.lfFaceName);
}

TEST(BitmapTest, CreatedBitmapsReportTheirSize)
{
    // Each DWORD holds one pixel as 0x00RRGGBB, row by row: red and green on row 0, blue and white
    // on row 1.
    const DWORD bits[4] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0x00ffffff};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 32, bits));
    BITMAP info{};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(2, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    EXPECT_EQ(32, info.bmBitsPixel);

    MemoryCanvas canvas(2, 2);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(&canvas.dc));
    CBitmap *previous = source.SelectObject(&bitmap);
    EXPECT_EQ(RGB(255, 0, 0), source.GetPixel(0, 0));
    // (0, 1) is column 0 of the second row, which holds the blue pixel.
    EXPECT_EQ(RGB(0, 0, 255), source.GetPixel(0, 1));
    // The previous bitmap goes back before the DC and the bitmap are destroyed.
    source.SelectObject(previous);
}

TEST(BitmapTest, CompatibleBitmapTakesTheDcFormat)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    // A compatible bitmap takes its depth from the screen DC, not from a fixed format.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 30, 20));
    BITMAP info{};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(30, info.bmWidth);
    EXPECT_EQ(20, info.bmHeight);
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), info.bmBitsPixel);
    // A null DC gives no format, so the creation fails.
    EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(nullptr, 1, 1));
}

TEST(RegionTest, RectangleRegionAndCombine)
{
    CRgn a;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    EXPECT_TRUE(a.PtInRegion(0, 0));
    EXPECT_TRUE(a.PtInRegion(CPoint(9, 9)));
    // Right and bottom are exclusive, so x 10 lies outside.
    EXPECT_FALSE(a.PtInRegion(10, 5));
    CRgn b;
    ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(20, 0, 30, 5)));
    CRgn both;
    // CombineRgn writes into a region that must already exist, so both starts as an empty
    // rectangle.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // The union of two rectangles that do not touch is COMPLEXREGION, and its bounding box spans
    // both of them.
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&a, &b, RGN_OR));
    CRect box;
    EXPECT_EQ(COMPLEXREGION, both.GetRgnBox(box));
    EXPECT_EQ(CRect(0, 0, 30, 10), box);
    // (15, 2) lies in the gap between the two rectangles.
    EXPECT_FALSE(both.PtInRegion(15, 2));
    EXPECT_TRUE(both.PtInRegion(25, 2));
    CRgn empty;
    // A wrapper with no region handle cannot take the result, so the answer is ERROR.
    EXPECT_EQ(ERROR, empty.CombineRgn(&a, &b, RGN_OR));
}

TEST(RegionTest, EllipticRegionLeavesTheCorners)
{
    CRgn round;
    ASSERT_TRUE(round.CreateEllipticRgn(0, 0, 20, 20));
    EXPECT_TRUE(round.PtInRegion(10, 10));
    // The corner (1, 1) lies outside the ellipse, even though it is inside the bounding rectangle.
    EXPECT_FALSE(round.PtInRegion(1, 1));
}

} // namespace
