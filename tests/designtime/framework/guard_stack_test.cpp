// CSelectObjectGuard, the shared pens and the typed value stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "dialog_helpers.h"
#include "select_object_guard.h"
#include "value_stack.h"

namespace {

// Each guard selects its object into the dc and, when destroyed, selects back whatever it
// replaced, so nested guards unwind in reverse order.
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
            CSelectObjectGuard stock(&dc, FALSE, &red, WHITE_PEN);
            EXPECT_EQ(::GetStockObject(WHITE_PEN), ::GetCurrentObject(dc, OBJ_PEN));
        }
        // Once the inner guard ends, red is selected again: a guard restores what it displaced,
        // not the dc's original pen.
        EXPECT_EQ(red.GetSafeHandle(), ::GetCurrentObject(dc, OBJ_PEN));
        {
            CSelectObjectGuard chosen(&dc, TRUE, &red, WHITE_PEN);
            EXPECT_EQ(red.GetSafeHandle(), ::GetCurrentObject(dc, OBJ_PEN));
        }
        {
            // The stock-only form selects a brush here, and the check reads the brush slot.
            CSelectObjectGuard brush(&dc, BLACK_BRUSH);
            EXPECT_EQ(::GetStockObject(BLACK_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
        }
    }
    EXPECT_EQ(original, ::GetCurrentObject(dc, OBJ_PEN));
    // With no dc, both construction and destruction do nothing.
    CSelectObjectGuard nothing(nullptr, &red); // no device context: nothing to do
}

// The pen width depends on the current scale, so the expected width is looked up by exact match on
// GetDpiScale; an unlisted scale stops the case.
TEST(SharedPens, SolidOnePixelInTheirColours)
{
    struct Case {
        CPen* pen;
        COLORREF color;
    };
    const Case cases[] = {{&SharedBlackPen(), RGB(0, 0, 0)},
                          {&SharedWhitePen(), RGB(255, 255, 255)},
                          {&SharedShadowPen(), ::GetSysColor(COLOR_3DDKSHADOW)}};
    for (const Case& c : cases) {
        LOGPEN pen{};
        ASSERT_TRUE(c.pen->GetLogPen(&pen));
        EXPECT_EQ(static_cast<UINT>(PS_SOLID), pen.lopnStyle);
        // One pixel times the palette scale (the factor cut to one decimal).
        const struct {
            double factor;
            int width;
        } widths[] = {{1.0, 1}, {1.25, 1}, {2.0, 2}, {2.5, 2}, {3.0, 3}};
        const auto row = std::find_if(std::begin(widths), std::end(widths),
                                      [](const auto& w) { return w.factor == GetDpiScale(); });
        ASSERT_NE(row, std::end(widths)) << "no expected width for the palette scale " << GetDpiScale();
        EXPECT_EQ(row->width, pen.lopnWidth.x);
        EXPECT_EQ(c.color, pen.lopnColor);
    }
}

// Eight slots fill from the end, so three pushes land in slots 7, 6 and 5. A typed pop of the
// wrong type still removes the top entry and answers 0. That is why PopFloat drops the byte,
// PopInt drops the float, and the next PopInt reaches 42.
TEST(TypedValueStack, TypedPopsAnswerOnlyTheirType)
{
    TypedValue storage[8];
    TypedValueStack stack(storage, 8);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(42, stack.PushInt(42));
    EXPECT_FLOAT_EQ(2.5f, stack.PushFloat(2.5f));
    EXPECT_EQ(7, stack.PushByte(7));
    // PushInt without an explicit type stores kInt3.
    EXPECT_EQ(TypedValueStack::kInt3, storage[7].type) << "it grows down from the end";
    EXPECT_EQ(TypedValueStack::kByte, storage[5].type);
    TypedValue top{};
    ASSERT_TRUE(stack.Peek(top));
    EXPECT_EQ(TypedValueStack::kByte, top.type);
    EXPECT_EQ(0.0f, stack.PopFloat()) << "a byte is no float";
    EXPECT_EQ(0, stack.PopInt()) << "a float is no integer";
    EXPECT_EQ(42, stack.PopInt());
    EXPECT_TRUE(stack.IsEmpty());
    // Popping an empty stack answers 0.
    EXPECT_EQ(0, stack.PopInt());
    EXPECT_EQ(5, stack.PushInt(5, TypedValueStack::kInt));
    EXPECT_EQ(5u, stack.PopRaw());
}

// Two slots hold the array and one integer, so the third push returns 0. Unlike the typed pops, a
// failed PopBytes leaves the integer in place, and PopInt still gets 3.
TEST(TypedValueStack, ByteArraysAreCopiedAndFullStorageRefuses)
{
    TypedValue storage[2];
    TypedValueStack stack(storage, 2);
    CByteArray bytes;
    bytes.Add(1);
    bytes.Add(2);
    EXPECT_EQ(2, stack.PushBytes(bytes));
    // Changing the source after the push shows that the stack stored its own copy.
    bytes.SetAt(0, 9);
    EXPECT_EQ(3, stack.PushInt(3));
    EXPECT_EQ(0, stack.PushInt(4)) << "no room below the storage";
    CByteArray out;
    EXPECT_FALSE(stack.PopBytes(out)) << "the top is an integer";
    EXPECT_EQ(3, stack.PopInt());
    ASSERT_TRUE(stack.PopBytes(out));
    ASSERT_EQ(2, out.GetSize());
    EXPECT_EQ(1, out[0]) << "the stack kept its own copy";
    EXPECT_EQ(2, out[1]);
    EXPECT_TRUE(stack.IsEmpty());
    // An array left on the stack is freed with it.
    stack.PushBytes(bytes);
}

TEST(StringFloatRecord, StartsEmpty)
{
    StringFloatRecord record;
    EXPECT_EQ(0, record.strings.GetSize());
    EXPECT_EQ(0, record.values.GetSize());
}

} // namespace
