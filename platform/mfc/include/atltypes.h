/*
 * Wraps the Win32 POINT, SIZE and RECT structures in classes that add arithmetic and editing while
 * keeping the same layout, so each object can be passed wherever the raw structure is expected.
 * CPoint and CSize turn into each other: a point minus a point is a size, and a point plus a size
 * is a point. CRect uses both to offset, and uses a rectangle's four edges to inflate. Emptiness,
 * hit tests, intersection and union go to the Win32 functions of the same names.
 */
#pragma once
// CPoint, CSize and CRect over POINT, SIZE and RECT. A CRect's right and
// bottom edges lie outside it: Width() is right - left, and PtInRect follows
// the Win32 rule (left/top inside, right/bottom outside).
#include <windows.h>

// Forward declarations let CPoint declare operators that return CSize and CRect; their bodies
// follow once those classes are complete.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT p) : POINT(p) {}
    // Explicit, so a SIZE is never silently taken as a point; cx and cy become x and y.
    explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}

    void SetPoint(int newX, int newY)
    {
        x = newX;
        y = newY;
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }

    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    void operator+=(SIZE s) { Offset(s); }
    // Subtracting negates each component and offsets, so (5,5) -= size (2,3) gives (3,2).
    void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
    void operator+=(POINT p) { Offset(p); }
    void operator-=(POINT p) { Offset(-p.x, -p.y); }

    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // Defined after CSize; point (7,4) minus point (2,1) gives the size (5,3).
    inline CSize operator-(POINT p) const;
    CPoint operator-() const { return CPoint(-x, -y); }
    // Both forms offset a copy of the pointed-to rectangle by this point: (2,3) + &{0,0,10,10}
    // gives {2,3,12,13}. The pointer is dereferenced, so it must not be null.
    inline CRect operator+(const RECT *r) const;
    inline CRect operator-(const RECT *r) const;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCx, int initCy) : SIZE{initCx, initCy} {}
    CSize(SIZE s) : SIZE(s) {}
    explicit CSize(POINT p) : SIZE{p.x, p.y} {}

    void SetSize(int newCx, int newCy)
    {
        cx = newCx;
        cy = newCy;
    }

    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
    }
    void operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
    }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // A size plus a point gives a point; the minus form subtracts the point from the size, so size
    // (5,5) minus point (2,1) gives point (3,4).
    CPoint operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
    CPoint operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }
};

inline CSize CPoint::operator-(POINT p) const
{
    return CSize(x - p.x, y - p.y);
}

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT &r) : RECT(r) {}
    // Dereferences r, so a null pointer must not be passed.
    CRect(LPCRECT r) : RECT(*r) {}
    // Right and bottom come from adding the size: top-left (10,20) with size (30,40) gives
    // {10,20,40,60}.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, so that &rc.TopLeft() can be handed to
    // ClientToScreen and the like.
    CPoint &TopLeft() { return *reinterpret_cast<CPoint *>(&left); }
    CPoint &BottomRight() { return *reinterpret_cast<CPoint *>(&right); }
    const CPoint &TopLeft() const { return *reinterpret_cast<const CPoint *>(&left); }
    const CPoint &BottomRight() const { return *reinterpret_cast<const CPoint *>(&right); }
    // Integer division truncates toward zero: {0,0,5,5} gives (2,2), and {-5,-5,0,0} gives
    // (-2,-2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Only all four edges at zero count: {5,5,5,5} is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) { *static_cast<RECT *>(this) = *r; }

    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // Each edge of r moves the matching edge outward by that amount: r = {1,2,3,4} turns
    // {10,10,20,20} into {9,8,23,24}.
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Positive amounts grow the rectangle on every side and negative ones shrink it; every
    // DeflateRect form negates its arguments and lands here.
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(LPCRECT r) { InflateRect(-r->left, -r->top, -r->right, -r->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void MoveToX(int x)
    {
        // Right is computed from the old width before left changes; swapping the two lines would
        // read the new left and lose the width. {10,0,30,5} moved to x = 50 gives {50,0,70,5}.
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y)
    {
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }

    // Swaps the edges so that left <= right and top <= bottom.
    void NormalizeRect()
    {
        if (left > right) {
            const LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            const LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // Win32 results: an empty intersection sets all four edges to 0.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    CRect &operator=(const RECT &r)
    {
        CopyRect(&r);
        return *this;
    }
    bool operator==(const RECT &r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const RECT &r) const { return !(*this == r); }
    void operator+=(POINT p) { OffsetRect(p); }
    void operator+=(SIZE s) { OffsetRect(s); }
    // Adding a rectangle inflates by its edges rather than taking a union; |= gives the union.
    void operator+=(LPCRECT r) { InflateRect(r); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    void operator-=(LPCRECT r) { DeflateRect(r); }
    // Works in place by passing this as both the destination and the first source; |= does the
    // same for the union.
    void operator&=(const RECT &r) { IntersectRect(this, &r); }
    void operator|=(const RECT &r) { UnionRect(this, &r); }

    CRect operator+(POINT p) const
    {
        CRect c(*this);
        c.OffsetRect(p);
        return c;
    }
    CRect operator-(POINT p) const
    {
        CRect c(*this);
        c.OffsetRect(-p.x, -p.y);
        return c;
    }
    CRect operator+(SIZE s) const
    {
        CRect c(*this);
        c.OffsetRect(s);
        return c;
    }
    CRect operator-(SIZE s) const
    {
        CRect c(*this);
        c.OffsetRect(-s.cx, -s.cy);
        return c;
    }
    CRect operator+(LPCRECT r) const
    {
        CRect c(*this);
        c.InflateRect(r);
        return c;
    }
    CRect operator-(LPCRECT r) const
    {
        CRect c(*this);
        c.DeflateRect(r);
        return c;
    }
    CRect operator&(const RECT &r) const
    {
        // The result starts empty and IntersectRect fills it from this and r, so this rectangle is
        // left unchanged.
        CRect c;
        c.IntersectRect(this, &r);
        return c;
    }
    CRect operator|(const RECT &r) const
    {
        CRect c;
        c.UnionRect(this, &r);
        return c;
    }
};

inline CRect CPoint::operator+(const RECT *r) const
{
    // Builds a rectangle from the pointed-to RECT and offsets it by this point, the same as CRect
    // plus POINT.
    return CRect(r) + *this;
}
inline CRect CPoint::operator-(const RECT *r) const
{
    return CRect(r) - *this;
}
