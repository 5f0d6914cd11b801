// The typed value stack and the string/float record.
#include "value_stack.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedValueStack, TypedPopsAnswerOnlyTheirType)
{
    TypedValue storage[8];
    // The stack fills the given array from its end downward, so the first push lands in storage[7]
    // and the third in storage[5]; the checks below read those slots directly.
    TypedValueStack stack(storage, 8);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(42, stack.PushInt(42));
    EXPECT_FLOAT_EQ(2.5f, stack.PushFloat(2.5f));
    EXPECT_EQ(7, stack.PushByte(7));
    EXPECT_EQ(TypedValueStack::kInt3, storage[7].type) << "it grows down from the end";
    EXPECT_EQ(TypedValueStack::kByte, storage[5].type);
    TypedValue top{};
    ASSERT_TRUE(stack.Peek(top));
    EXPECT_EQ(TypedValueStack::kByte, top.type);
    // A typed pop on a top of another type still removes it and answers zero. PopFloat drops the
    // byte, PopInt then drops the float, and only the next PopInt reaches 42.
    EXPECT_EQ(0.0f, stack.PopFloat()) << "a byte is no float";
    EXPECT_EQ(0, stack.PopInt()) << "a float is no integer";
    EXPECT_EQ(42, stack.PopInt());
    EXPECT_TRUE(stack.IsEmpty());
    // Popping an empty stack answers zero rather than failing.
    EXPECT_EQ(0, stack.PopInt());
    EXPECT_EQ(5, stack.PushInt(5, TypedValueStack::kInt));
    EXPECT_EQ(5u, stack.PopRaw());
}

TEST(TypedValueStack, ByteArraysAreCopiedAndFullStorageRefuses)
{
    TypedValue storage[2];
    TypedValueStack stack(storage, 2);
    CByteArray bytes;
    bytes.Add(1);
    bytes.Add(2);
    EXPECT_EQ(2, stack.PushBytes(bytes));
    // Changing the caller's array after the push must leave the stored bytes 1 and 2 untouched.
    bytes.SetAt(0, 9);
    EXPECT_EQ(3, stack.PushInt(3));
    EXPECT_EQ(0, stack.PushInt(4)) << "no room below the storage";
    CByteArray out;
    // Unlike the typed pops above, a refused PopBytes leaves the integer in place, so the next
    // PopInt still gets 3.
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
