// CPoint, CSize and CRect: right and bottom edges lie outside the rectangle.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

// Each edge is checked on its own, so a failure names the edge that differs.
void ExpectRect(const RECT &r, LONG left, LONG top, LONG right, LONG bottom)
{
    EXPECT_EQ(left, r.left);
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(right, r.right);
    EXPECT_EQ(bottom, r.bottom);
}

TEST(CRectTest, SizeExcludesTheFarEdges)
{
    const CRect r(10, 20, 110, 70);
    // Width is right minus left, 110 - 10 = 100; the centre is the midpoint of each pair of edges,
    // (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CSize(100, 50), r.Size());
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(110, 70), r.BottomRight());
}

struct PointCase {
    int x;
    int y;
    bool inside;
};

TEST(CRectTest, PtInRectTakesLeftTopButNotRightBottom)
{
    const CRect r(0, 0, 10, 5);
    // In CRect(0, 0, 10, 5), column 10 and row 5 are just outside, so (9, 4) is the last point
    // inside.
    const PointCase cases[] = {{0, 0, true},   {9, 4, true}, {10, 0, false}, {0, 5, false},
                               {-1, 2, false}, {5, 2, true}, {9, 5, false}};
    for (const PointCase &c : cases)
        EXPECT_EQ(c.inside, r.PtInRect(CPoint(c.x, c.y)) != FALSE) << c.x << "," << c.y;
}

TEST(CRectTest, NormalizeSwapsReversedEdges)
{
    CRect r(50, 40, 10, 20);
    // Left and right swap, and top and bottom swap, only when they are reversed; the
    // already-normal rectangle below stays as it is.
    r.NormalizeRect();
    ExpectRect(r, 10, 20, 50, 40);
    CRect already(1, 2, 3, 4);
    already.NormalizeRect();
    ExpectRect(already, 1, 2, 3, 4);
}

TEST(CRectTest, EmptyAndNull)
{
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect().IsRectEmpty());
    // Empty means a width or height of zero or less; null means all four edges are zero, so (5, 5,
    // 5, 5) is empty but not null.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 3, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 6, 6).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());
}

TEST(CRectTest, InflateAndDeflate)
{
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    // InflateRect(2, 3) moves left and right out by 2 and top and bottom out by 3: 10 becomes 8
    // and 7, and 20 becomes 22 and 23.
    ExpectRect(r, 8, 7, 22, 23);
    r.DeflateRect(2, 3);
    ExpectRect(r, 10, 10, 20, 20);
    // The four-argument form moves each edge by its own amount: left 10-1=9, top 10-2=8, right
    // 20+3=23, bottom 20+4=24.
    r.InflateRect(1, 2, 3, 4);
    ExpectRect(r, 9, 8, 23, 24);
    r.DeflateRect(CRect(1, 2, 3, 4));
    ExpectRect(r, 10, 10, 20, 20);
    r.DeflateRect(CSize(1, 1));
    ExpectRect(r, 11, 11, 19, 19);
}

TEST(CRectTest, OffsetAndMove)
{
    CRect r(0, 0, 4, 3);
    r.OffsetRect(5, 6);
    ExpectRect(r, 5, 6, 9, 9);
    r.OffsetRect(CPoint(-5, -6));
    ExpectRect(r, 0, 0, 4, 3);
    // MoveToXY moves the top-left corner and keeps the size, 4 by 3.
    r.MoveToXY(10, 20);
    ExpectRect(r, 10, 20, 14, 23);
    ExpectRect(r + CPoint(1, 1), 11, 21, 15, 24);
    ExpectRect(r - CSize(10, 20), 0, 0, 4, 3);
}

struct IntersectCase {
    RECT a;
    RECT b;
    bool overlap;
    RECT result;
};

TEST(CRectTest, IntersectAndUnion)
{
    const IntersectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}},
    };
    for (const IntersectCase &c : cases) {
        // The rectangle starts at 99 on every edge so the test can see that IntersectRect writes
        // all zeros when there is no overlap.
        CRect r(99, 99, 99, 99);
        EXPECT_EQ(c.overlap, r.IntersectRect(&c.a, &c.b) != FALSE);
        ExpectRect(r, c.result.left, c.result.top, c.result.right, c.result.bottom);
    }
    CRect u;
    // UnionRect gives the smallest rectangle that holds both inputs.
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 2, 2), CRect(5, 1, 6, 8)));
    ExpectRect(u, 0, 0, 6, 8);
    ExpectRect(CRect(0, 0, 10, 10) & CRect(5, 5, 15, 15), 5, 5, 10, 10);
    ExpectRect(CRect(0, 0, 1, 1) | CRect(2, 2, 3, 3), 0, 0, 3, 3);
}

TEST(CRectTest, PassesAsLprectToWin32)
{
    CRect r;
    ::SetRect(r, 1, 2, 3, 4);
    ExpectRect(r, 1, 2, 3, 4);
    const CRect copy(static_cast<LPCRECT>(r));
    EXPECT_TRUE(copy == r);
    EXPECT_FALSE(copy != r);
    ::OffsetRect(r, 1, 1);
    ExpectRect(r, 2, 3, 4, 5);
    // TopLeft and BottomRight are the rectangle's own corners.
    POINT *corner = &r.BottomRight();
    corner->x = 9;
    r.TopLeft() = CPoint(0, 0);
    ExpectRect(r, 0, 0, 9, 5);
}

TEST(CPointSize, Arithmetic)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    p -= CPoint(4, 5);
    EXPECT_EQ(CPoint(0, 0), p);
    // Subtracting two points gives a CSize: (5 - 3, 5 - 2) = (2, 3).
    EXPECT_EQ(CSize(2, 3), CPoint(5, 5) - CPoint(3, 2));
    EXPECT_EQ(CPoint(6, 7), CPoint(5, 5) + CSize(1, 2));
    EXPECT_EQ(CPoint(-1, 2), -CPoint(1, -2));
    EXPECT_EQ(CSize(4, 6), CSize(1, 2) + CSize(3, 4));
    EXPECT_TRUE(CSize(1, 2) != CSize(2, 1));
    // p is (0, 0) after the subtraction above, so offsetting by (7, 8) gives exactly (7, 8).
    p.Offset(7, 8);
    EXPECT_EQ(7, p.x);
    EXPECT_EQ(8, p.y);
}

} // namespace
