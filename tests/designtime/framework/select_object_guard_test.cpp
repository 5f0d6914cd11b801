// CSelectObjectGuard puts back what it replaced.
#include "select_object_guard.h"

#include <gtest/gtest.h>

namespace {

// Each nested guard restores what it displaced when its scope ends, innermost first. The pen goes
// back to red after the inner guards and to the DC's original pen after the outer one.
TEST(SelectObjectGuard, PutsThePreviousObjectBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_PEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    {
        CSelectObjectGuard guard(&dc, &red);
        EXPECT_EQ(red.GetSafeHandle(), ::GetCurrentObject(dc, OBJ_PEN));
        {
            // With FALSE the guard selects the stock pen instead of the given one; the TRUE form
            // below keeps the given pen.
            CSelectObjectGuard stock(&dc, FALSE, &red, WHITE_PEN);
            EXPECT_EQ(::GetStockObject(WHITE_PEN), ::GetCurrentObject(dc, OBJ_PEN));
        }
        EXPECT_EQ(red.GetSafeHandle(), ::GetCurrentObject(dc, OBJ_PEN));
        {
            CSelectObjectGuard chosen(&dc, TRUE, &red, WHITE_PEN);
            EXPECT_EQ(red.GetSafeHandle(), ::GetCurrentObject(dc, OBJ_PEN));
        }
        {
            CSelectObjectGuard brush(&dc, BLACK_BRUSH);
            EXPECT_EQ(::GetStockObject(BLACK_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
        }
    }
    EXPECT_EQ(original, ::GetCurrentObject(dc, OBJ_PEN));
    CSelectObjectGuard nothing(nullptr, &red); // no device context: nothing to do
}

} // namespace
