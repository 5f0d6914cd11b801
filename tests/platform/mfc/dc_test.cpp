// CDC drawing on a 32-bit memory DC, checked pixel by pixel.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "memory_dc.h"

namespace {

// Untouched canvas pixels read back as kWhite in these tests, so a count of any other colour
// measures only what the drawing call reached.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 200, 0);

// A wrapper that created its DC deletes it when it goes out of scope, while Detach hands the
// handle back so that the wrapper's destructor leaves it alone.
TEST(CDCOwnership, DestructorDeletesItsDcAndDetachKeepsIt)
{
    HDC kept = nullptr;
    HDC deleted = nullptr;
    {
        CDC a;
        CDC b;
        ASSERT_TRUE(a.CreateCompatibleDC(nullptr));
        // Passing the wrapper a gives b a memory DC compatible with a's.
        ASSERT_TRUE(b.CreateCompatibleDC(&a));
        deleted = a.GetSafeHdc();
        kept = b.Detach();
        EXPECT_EQ(nullptr, b.GetSafeHdc());
    }
    // GetObjectType answers 0 for a handle that no longer exists, which shows that a's destructor
    // deleted its DC.
    EXPECT_EQ(0u, GetObjectType(deleted));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(kept));
    // No wrapper owns kept after Detach, so the test must delete it by hand.
    DeleteDC(kept);
}

// FromHandle on a handle no wrapper owns makes a temporary wrapper, and it answers that same
// temporary on every later call for that handle.
TEST(CDCOwnership, AttachAndTheHandleMap)
{
    HDC raw = CreateCompatibleDC(nullptr);
    CDC *temporary = CDC::FromHandle(raw);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(raw, temporary->GetSafeHdc());
    EXPECT_EQ(temporary, CDC::FromHandle(raw));
    {
        CDC owner;
        // The first Attach succeeds, and the second fails because owner already holds a handle.
        ASSERT_TRUE(owner.Attach(raw));
        EXPECT_FALSE(owner.Attach(raw));
        // While a permanent wrapper owns the handle, the map answers it instead of the temporary.
        EXPECT_EQ(&owner, CDC::FromHandle(raw));
        // Detach comes before the scope ends, or owner's destructor would delete raw.
        owner.Detach();
    }
    // Once the permanent owner is gone, the earlier temporary is answered again.
    EXPECT_EQ(temporary, CDC::FromHandle(raw));
    // Freeing the temporary wrappers leaves the DC itself alive, which the next line checks.
    CDC::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(raw));
    EXPECT_FALSE(CDC().Attach(nullptr));
    DeleteDC(raw);
}

// SelectObject answers the wrapper that was selected before it, and for an object no wrapper owns
// that is a temporary one.
TEST(CDCSelect, AnswersThePreviousWrapper)
{
    MemoryCanvas canvas(8, 8);
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    CPen *stock = canvas.dc.SelectObject(&red);
    ASSERT_NE(nullptr, stock);
    // A fresh memory DC starts with the stock black pen.
    EXPECT_EQ(GetStockObject(BLACK_PEN), stock->GetSafeHandle());
    EXPECT_EQ(&red, canvas.dc.SelectObject(&blue));
    // Putting the stock pen back before red and blue go out of scope means the DC no longer holds
    // a pen that is being deleted.
    EXPECT_EQ(&blue, canvas.dc.SelectObject(stock));
    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(canvas.dc, OBJ_PEN));
    // Selecting a null pen selects nothing and answers nullptr.
    EXPECT_EQ(nullptr, canvas.dc.SelectObject(static_cast<CPen *>(nullptr)));
}

// Each typed SelectObject overload answers a pointer of its own class, and the default brush is
// the stock white one.
TEST(CDCSelect, EachKindAnswersItsOwnClass)
{
    MemoryCanvas canvas(4, 4);
    CBrush brush(kRed);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"));
    CBrush *oldBrush = canvas.dc.SelectObject(&brush);
    CFont *oldFont = canvas.dc.SelectObject(&font);
    ASSERT_NE(nullptr, oldBrush);
    ASSERT_NE(nullptr, oldFont);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), oldBrush->GetSafeHandle());
    EXPECT_EQ(&brush, canvas.dc.SelectObject(oldBrush));
    // Through the CGdiObject overload the answer is a base pointer, and the cast shows that it
    // still points at font's own wrapper.
    EXPECT_EQ(&font, static_cast<CFont *>(canvas.dc.SelectObject(static_cast<CGdiObject *>(oldFont))));
}

TEST(CDCSelect, StockObjectAnswersThePreviousOne)
{
    MemoryCanvas canvas(4, 4);
    CPen pen(PS_SOLID, 1, kRed);
    canvas.dc.SelectObject(&pen);
    // SelectStockObject also answers the previous wrapper, here &pen.
    EXPECT_EQ(&pen, canvas.dc.SelectStockObject(NULL_PEN));
    EXPECT_EQ(GetStockObject(NULL_PEN), GetCurrentObject(canvas.dc, OBJ_PEN));
    // -5 is no stock object index, so nothing is selected and the answer is nullptr.
    EXPECT_EQ(nullptr, canvas.dc.SelectStockObject(-5));
}

TEST(CDCFill, FillSolidRectCoversExactlyTheRectangle)
{
    MemoryCanvas canvas(10, 10);
    // Right and bottom are exclusive, so CRect(2, 3, 6, 8) covers x 2..5 and y 3..7: 4 * 5 = 20
    // pixels, with (5, 7) inside and (6, 7) and (5, 8) outside.
    canvas.dc.FillSolidRect(CRect(2, 3, 6, 8), kGreen);
    EXPECT_EQ(4 * 5, canvas.CountOf(kGreen, canvas.Whole()));
    EXPECT_EQ(kGreen, canvas.Pixel(2, 3));
    EXPECT_EQ(kGreen, canvas.Pixel(5, 7));
    EXPECT_EQ(kWhite, canvas.Pixel(6, 7));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 8));
    // FillSolidRect leaves its colour set as the DC's background colour.
    EXPECT_EQ(kGreen, canvas.dc.GetBkColor());
    // This overload takes x, y, width and height, so (0, 0, 1, 2) covers one column of two pixels.
    canvas.dc.FillSolidRect(0, 0, 1, 2, kBlue);
    EXPECT_EQ(2, canvas.CountOf(kBlue, canvas.Whole()));
}

TEST(CDCFill, FillRectAndFrameRect)
{
    MemoryCanvas canvas(10, 10);
    CBrush red(kRed);
    CBrush blue(kBlue);
    // FillRect covers x and y 1..8, which is 8 * 8 = 64 pixels.
    canvas.dc.FillRect(CRect(1, 1, 9, 9), &red);
    // FrameRect paints a one-pixel border inside the same rectangle: 8 * 4 - 4 = 28 blue pixels,
    // which leaves the 6 * 6 = 36 red pixels inside it.
    canvas.dc.FrameRect(CRect(1, 1, 9, 9), &blue);
    EXPECT_EQ(28, canvas.CountOf(kBlue, canvas.Whole()));
    EXPECT_EQ(36, canvas.CountOf(kRed, canvas.Whole()));
    EXPECT_EQ(kBlue, canvas.Pixel(8, 8));
    EXPECT_EQ(kRed, canvas.Pixel(2, 2));
    EXPECT_EQ(kWhite, canvas.Pixel(9, 9));
}

TEST(CDCLines, LineToStopsBeforeTheEndPoint)
{
    MemoryCanvas canvas(10, 5);
    CPen pen(PS_SOLID, 1, kRed);
    CPen *old = canvas.dc.SelectObject(&pen);
    // MoveTo answers the previous current position, which starts at (0, 0).
    EXPECT_EQ(CPoint(0, 0), canvas.dc.MoveTo(1, 2));
    // The line runs from x 1 up to but not including x 7, so it draws 6 pixels on row 2.
    EXPECT_TRUE(canvas.dc.LineTo(7, 2));
    // LineTo leaves the current position on its end point, so this MoveTo answers (7, 2).
    EXPECT_EQ(CPoint(7, 2), canvas.dc.MoveTo(CPoint(0, 0)));
    // The old pen goes back before pen is destroyed.
    canvas.dc.SelectObject(old);
    EXPECT_EQ(6, canvas.CountOf(kRed, canvas.Whole()));
    EXPECT_EQ(6, canvas.CountOf(kRed, RECT{1, 2, 7, 3}));
    EXPECT_EQ(kWhite, canvas.Pixel(7, 2));
}

TEST(CDCLines, PolylineJoinsThePoints)
{
    MemoryCanvas canvas(10, 10);
    CPen pen(PS_SOLID, 1, kBlue);
    canvas.dc.SelectObject(&pen);
    const POINT points[] = {{1, 1}, {6, 1}, {6, 6}};
    // (1,1)-(6,1) draws x 1..5 and (6,1)-(6,6) draws y 1..5 in column 6, which makes 10 pixels,
    // and the last point (6, 6) stays white.
    EXPECT_TRUE(canvas.dc.Polyline(points, 3));
    canvas.dc.SelectStockObject(BLACK_PEN);
    EXPECT_EQ(10, canvas.CountOf(kBlue, canvas.Whole()));
    EXPECT_EQ(kBlue, canvas.Pixel(6, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(6, 6));
    // A null point array is refused with FALSE.
    EXPECT_FALSE(canvas.dc.Polyline(nullptr, 2));
}

TEST(CDCLines, Rop2NotInvertsWhatIsUnder)
{
    MemoryCanvas canvas(10, 3);
    canvas.dc.FillSolidRect(0, 0, 5, 3, kBlack);
    // SetROP2 answers the previous mode, and a fresh DC uses R2_COPYPEN.
    EXPECT_EQ(R2_COPYPEN, canvas.dc.SetROP2(R2_NOT));
    EXPECT_EQ(R2_NOT, canvas.dc.GetROP2());
    canvas.dc.MoveTo(0, 1);
    // R2_NOT ignores the pen colour and inverts each pixel it covers, so the black left half turns
    // white and the white right half turns black.
    canvas.dc.LineTo(10, 1);
    EXPECT_EQ(kWhite, canvas.Pixel(2, 1));
    EXPECT_EQ(kBlack, canvas.Pixel(7, 1));
}

TEST(CDCShapes, RectangleWithTheNullBrushDrawsOnlyTheBorder)
{
    MemoryCanvas canvas(12, 12);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush fill(kBlue);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&fill);
    // The null brush replaces the blue one, so nothing is filled and blue is also no longer
    // selected when it is destroyed.
    canvas.dc.SelectStockObject(NULL_BRUSH);
    // Unlike LineTo, the outline includes its right and bottom pixels at 10, so the 10 by 10
    // border has 10 * 4 - 4 = 36 pixels.
    EXPECT_TRUE(canvas.dc.Rectangle(CRect(1, 1, 11, 11)));
    canvas.dc.SelectStockObject(BLACK_PEN);
    EXPECT_EQ(36, canvas.CountOf(kRed, canvas.Whole()));
    EXPECT_EQ(kRed, canvas.Pixel(10, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5));
    EXPECT_EQ(0, canvas.CountOf(kBlue, canvas.Whole()));
}

TEST(CDCShapes, EllipseAndRoundRectFillInsideAndLeaveCorners)
{
    MemoryCanvas canvas(40, 20);
    CBrush blue(kBlue);
    canvas.dc.SelectObject(&blue);
    // With the null pen only the brush paints, so the corner checks test the fill shape alone.
    canvas.dc.SelectStockObject(NULL_PEN);
    EXPECT_TRUE(canvas.dc.Ellipse(0, 0, 20, 20));
    // The 12 by 12 corner ellipse cuts the corner (20, 0), but (30, 1), in the middle of the top
    // edge, stays inside.
    EXPECT_TRUE(canvas.dc.RoundRect(CRect(20, 0, 40, 20), CPoint(12, 12)));
    // Selecting the stock white brush deselects blue before it is destroyed.
    canvas.dc.SelectStockObject(WHITE_BRUSH);
    EXPECT_EQ(kBlue, canvas.Pixel(10, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(1, 1));
    EXPECT_EQ(kBlue, canvas.Pixel(30, 1));
    EXPECT_EQ(kWhite, canvas.Pixel(20, 0));
}

TEST(CDCShapes, PieFillsOnlyItsSector)
{
    MemoryCanvas canvas(20, 20);
    CBrush red(kRed);
    canvas.dc.SelectObject(&red);
    canvas.dc.SelectStockObject(NULL_PEN);
    // Counter-clockwise from the right (20, 10) to the top (10, 0): the
    // upper right quarter.
    EXPECT_TRUE(canvas.dc.Pie(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(10, 0)));
    canvas.dc.SelectStockObject(WHITE_BRUSH);
    // (14, 5) lies in the upper right quarter, while (5, 5) and (14, 14) lie in the quarters next
    // to it.
    EXPECT_EQ(kRed, canvas.Pixel(14, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(14, 14));
}

TEST(CDCShapes, ArcDrawsOnlyItsPartOfTheOutline)
{
    MemoryCanvas canvas(21, 21);
    CPen pen(PS_SOLID, 1, kBlack);
    canvas.dc.SelectObject(&pen);
    // The upper half, counter-clockwise from the right to the left.
    EXPECT_TRUE(canvas.dc.Arc(0, 0, 21, 21, 21, 10, 0, 10));
    // Arc only strokes, so nothing is filled, and rows 0..4 near the top of the circle must hold
    // ink while rows 15..20 must hold none.
    canvas.dc.SelectStockObject(WHITE_PEN);
    EXPECT_GT(canvas.CountOf(kBlack, RECT{0, 0, 21, 5}), 0);
    EXPECT_EQ(0, canvas.CountOf(kBlack, RECT{0, 15, 21, 21}));
}

TEST(CDCShapes, PolygonFillsTheTriangle)
{
    MemoryCanvas canvas(20, 20);
    CBrush green(kGreen);
    canvas.dc.SelectObject(&green);
    canvas.dc.SelectStockObject(NULL_PEN);
    // The legs run along the top and left edges, and (15, 15) lies beyond the hypotenuse because
    // 15 + 15 > 19.
    const POINT triangle[] = {{0, 0}, {19, 0}, {0, 19}};
    EXPECT_TRUE(canvas.dc.Polygon(triangle, 3));
    canvas.dc.SelectStockObject(WHITE_BRUSH);
    EXPECT_EQ(kGreen, canvas.Pixel(3, 3));
    EXPECT_EQ(kWhite, canvas.Pixel(15, 15));
}

TEST(CDCPixels, SetPixelAndGetPixel)
{
    MemoryCanvas canvas(4, 4);
    canvas.dc.SetPixel(1, 2, RGB(12, 34, 56));
    canvas.dc.SetPixel(CPoint(3, 3), kRed);
    EXPECT_EQ(RGB(12, 34, 56), canvas.Pixel(1, 2));
    EXPECT_EQ(RGB(12, 34, 56), canvas.dc.GetPixel(1, 2));
    EXPECT_EQ(kRed, canvas.dc.GetPixel(CPoint(3, 3)));
    // A point outside the 4 by 4 bitmap answers CLR_INVALID.
    EXPECT_EQ(CLR_INVALID, canvas.dc.GetPixel(10, 10));
    // The 32-bit format is what lets every colour read back exactly as it was set.
    EXPECT_EQ(32, canvas.dc.GetDeviceCaps(BITSPIXEL));
}

TEST(CDCState, SaveAndRestoreBringBackSelectionsAndColours)
{
    MemoryCanvas canvas(4, 4);
    CPen red(PS_SOLID, 1, kRed);
    canvas.dc.SetTextColor(kBlue);
    // SaveDC answers a nonzero level on success, and RestoreDC with that level brings back the
    // state captured here.
    const int saved = canvas.dc.SaveDC();
    ASSERT_NE(0, saved);
    canvas.dc.SelectObject(&red);
    // SetTextColor and SetBkMode answer the previous values, and OPAQUE is the default mode.
    EXPECT_EQ(kBlue, canvas.dc.SetTextColor(kGreen));
    EXPECT_EQ(OPAQUE, canvas.dc.SetBkMode(TRANSPARENT));
    // Restoring also deselects red, so the stock black pen is current again.
    EXPECT_TRUE(canvas.dc.RestoreDC(saved));
    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(canvas.dc, OBJ_PEN));
    EXPECT_EQ(kBlue, canvas.dc.GetTextColor());
    EXPECT_EQ(OPAQUE, canvas.dc.GetBkMode());
}

TEST(CDCClip, IntersectClipRectLimitsDrawing)
{
    MemoryCanvas canvas(10, 10);
    const int saved = canvas.dc.SaveDC();
    // The clip becomes x and y 2..4, which is 9 pixels with (4, 4) as its last one.
    EXPECT_EQ(SIMPLEREGION, canvas.dc.IntersectClipRect(CRect(2, 2, 5, 5)));
    canvas.dc.FillSolidRect(0, 0, 10, 10, kRed);
    // Restoring drops the clip that was added after SaveDC.
    canvas.dc.RestoreDC(saved);
    EXPECT_EQ(9, canvas.CountOf(kRed, canvas.Whole()));
    EXPECT_EQ(kRed, canvas.Pixel(4, 4));
}

TEST(CDCClip, SelectedRegionClips)
{
    MemoryCanvas canvas(10, 10);
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 3, 10));
    // For a region SelectObject answers the region type instead of a wrapper, and the DC clips to
    // the 3 by 10 = 30 pixels of region.
    EXPECT_EQ(SIMPLEREGION, canvas.dc.SelectObject(&region));
    canvas.dc.FillSolidRect(0, 0, 10, 10, kBlue);
    EXPECT_EQ(30, canvas.CountOf(kBlue, canvas.Whole()));
    // A null region removes the clip, so the next fill reaches all 100 pixels.
    EXPECT_NE(ERROR, canvas.dc.SelectClipRgn(nullptr));
    canvas.dc.FillSolidRect(0, 0, 10, 10, kGreen);
    EXPECT_EQ(100, canvas.CountOf(kGreen, canvas.Whole()));
}

TEST(CDCBlit, BitBltCopiesABlock)
{
    MemoryCanvas source(6, 6);
    MemoryCanvas target(6, 6);
    source.dc.FillSolidRect(1, 1, 2, 2, kRed);
    // The 3 by 3 block from source (0, 0) lands at (3, 3), so the red source pixels (1, 1)..(2, 2)
    // arrive at (4, 4)..(5, 5) and source (0, 0), which is white, arrives at (3, 3).
    EXPECT_TRUE(target.dc.BitBlt(3, 3, 3, 3, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(4, target.CountOf(kRed, target.Whole()));
    EXPECT_EQ(kRed, target.Pixel(4, 4));
    EXPECT_EQ(kRed, target.Pixel(5, 5));
    EXPECT_EQ(kWhite, target.Pixel(3, 3));
    // BLACKNESS uses no source, so a null source DC is accepted and 2 * 2 = 4 pixels turn black.
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(4, target.CountOf(kBlack, target.Whole()));
}

TEST(CDCBlit, StretchBltScalesUp)
{
    MemoryCanvas source(2, 2);
    MemoryCanvas target(4, 4);
    source.dc.SetPixel(0, 0, kRed);
    source.dc.SetPixel(1, 1, kBlue);
    // The previous mode, BLACKONWHITE, is the default, and COLORONCOLOR copies pixels without
    // blending them.
    EXPECT_EQ(BLACKONWHITE, target.dc.SetStretchBltMode(COLORONCOLOR));
    // Doubling in both directions turns each source pixel into a 2 by 2 block: 4 red, 4 blue and 8
    // white from the two white source pixels.
    EXPECT_TRUE(target.dc.StretchBlt(0, 0, 4, 4, &source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(4, target.CountOf(kRed, RECT{0, 0, 2, 2}));
    EXPECT_EQ(4, target.CountOf(kBlue, RECT{2, 2, 4, 4}));
    EXPECT_EQ(8, target.CountOf(kWhite, target.Whole()));
}

// Each text test draws with a bold font without antialiasing in black on a transparent background,
// so glyph pixels read exactly kBlack and all others stay white.
class CDCText : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
        canvas.dc.SelectObject(&font);
        canvas.dc.SetTextColor(kBlack);
        canvas.dc.SetBkMode(TRANSPARENT);
    }
    // The stock font goes back before the member font, which is destroyed before canvas, is
    // deleted.
    void TearDown() override { canvas.dc.SelectStockObject(SYSTEM_FONT); }

    MemoryCanvas canvas{80, 40};
    CFont font;
};

TEST_F(CDCText, TextOutInksOnlyInsideItsExtent)
{
    const CString text(L"HIH");
    const CSize extent = canvas.dc.GetTextExtent(text);
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    // The CString and pointer-with-length overloads measure the same text.
    EXPECT_EQ(extent, canvas.dc.GetTextExtent(L"HIH", 3));
    EXPECT_LT(canvas.dc.GetTextExtent(L"H", 1).cx, extent.cx);
    // The default alignment puts the top left of the text at (5, 4), so the box below is where all
    // ink must fall.
    EXPECT_TRUE(canvas.dc.TextOut(5, 4, text));
    const CRect box(5, 4, 5 + extent.cx, 4 + extent.cy);
    const int inked = canvas.CountOf(kBlack, box);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(inked, canvas.CountOf(kBlack, canvas.Whole()));
}

TEST_F(CDCText, DrawTextAlignsInTheRectangle)
{
    TEXTMETRICW metrics{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
    const CString text(L"I");
    const CSize extent = canvas.dc.GetTextExtent(text);
    CRect rect(0, 0, 80, 40);
    // For a single line DrawText answers the height of the drawn text, here one line of tmHeight.
    EXPECT_EQ(metrics.tmHeight, canvas.dc.DrawText(text, rect, DT_RIGHT | DT_TOP | DT_SINGLELINE));
    // Right-aligned: every inked pixel lies in the last extent's width.
    const int inked = canvas.CountOf(kBlack, canvas.Whole());
    EXPECT_GT(inked, 0);
    // The text's own width is measured back from the right edge at 80.
    EXPECT_EQ(inked, canvas.CountOf(kBlack, RECT{80 - extent.cx, 0, 80, metrics.tmHeight}));
}

TEST_F(CDCText, OpaqueTextPaintsTheBackgroundColour)
{
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(kGreen);
    const CSize extent = canvas.dc.GetTextExtent(L"a", 1);
    // In OPAQUE mode the whole character cell is painted, green background under black glyph
    // pixels, and without antialiasing there are no other colours, so together they fill extent.cx
    // * extent.cy.
    canvas.dc.TextOut(0, 0, L"a", 1);
    const int green = canvas.CountOf(kGreen, canvas.Whole());
    EXPECT_GT(green, 0);
    EXPECT_EQ(extent.cx * extent.cy, green + canvas.CountOf(kBlack, canvas.Whole()));
}

TEST(CDCEdges, DrawEdgeAndFocusRectStayOnTheFrame)
{
    MemoryCanvas canvas(20, 20);
    CRect edge(2, 2, 18, 18);
    // A sunken edge paints the border inside edge in system colours, so the test checks only that
    // the border pixel (2, 10) changed and that (10, 10) and (1, 1) did not.
    EXPECT_TRUE(canvas.dc.DrawEdge(edge, EDGE_SUNKEN, BF_RECT));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 10));
    EXPECT_NE(kWhite, canvas.Pixel(2, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(1, 1));
    MemoryCanvas focus(10, 10);
    // On a white canvas the focus rectangle's pattern leaves black pixels, and its centre stays
    // white.
    focus.dc.DrawFocusRect(CRect(1, 1, 9, 9));
    EXPECT_EQ(kWhite, focus.Pixel(5, 5));
    EXPECT_GT(focus.CountOf(kBlack, focus.Whole()), 0);
}

} // namespace
