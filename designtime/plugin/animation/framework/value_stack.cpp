// TypedValueStack.
#include "value_stack.h"

// m_bottom is one past the last slot and the stack starts empty (top equals bottom), filling
// toward m_start; with capacity 3, pushes land in storage[2], [1], [0]. A capacity of 0 or less
// refuses every push.
TypedValueStack::TypedValueStack(TypedValue *storage, int capacity)
    : m_start(storage), m_bottom(storage + (capacity > 0 ? capacity : 0)), m_top(m_bottom)
{
}

TypedValueStack::~TypedValueStack()
{
    // Byte-array entries own their copies.
    for (TypedValue *entry = m_top; entry != m_bottom; ++entry)
        Release(*entry);
}

// Only byte-array entries hold heap memory; the pointer is cleared so this entry cannot free it
// again.
void TypedValueStack::Release(TypedValue &value)
{
    if (value.type == kByteArray) {
        delete value.bytes;
        value.bytes = nullptr;
    }
}

bool TypedValueStack::Push(const TypedValue &value)
{
    // Full once the top has reached the start of the storage.
    if (m_top == m_start)
        return false;
    --m_top;
    *m_top = value;
    return true;
}

int TypedValueStack::PushInt(int value, int type)
{
    TypedValue entry{};
    // Any type other than kInt is stored as kInt3; PushInt(5, 2) pushes a kInt3 entry.
    entry.type = type == kInt ? kInt : kInt3;
    entry.intValue = value;
    // A refused push answers 0, the same as a successful push of 0.
    return Push(entry) ? value : 0;
}

float TypedValueStack::PushFloat(float value)
{
    TypedValue entry{};
    entry.type = kFloat;
    entry.floatValue = value;
    return Push(entry) ? value : 0.0f;
}

BYTE TypedValueStack::PushByte(BYTE value)
{
    TypedValue entry{};
    entry.type = kByte;
    // Zeroing raw first leaves the bytes of raw beyond byteValue at 0 when PopRaw reads them.
    entry.raw = 0;
    entry.byteValue = value;
    return Push(entry) ? value : 0;
}

INT_PTR TypedValueStack::PushBytes(const CByteArray &bytes)
{
    TypedValue entry{};
    entry.type = kByteArray;
    entry.bytes = new CByteArray;
    entry.bytes->Copy(bytes);
    if (Push(entry))
        return bytes.GetSize();
    // The refused entry never reached the stack, so its copy is freed here.
    delete entry.bytes;
    return 0;
}

bool TypedValueStack::Peek(TypedValue &out) const
{
    if (IsEmpty())
        return false;
    out = *m_top;
    return true;
}

bool TypedValueStack::Pop(TypedValue &out)
{
    if (!Peek(out))
        return false;
    // The entry, with any byte-array pointer, passes to out unfreed, and the caller then holds it.
    ++m_top;
    return true;
}

int TypedValueStack::PopInt()
{
    TypedValue entry{};
    if (!Pop(entry))
        return 0;
    if (entry.type == kInt3)
        return entry.intValue;
    // A mismatched entry is still removed, and its byte-array copy is freed.
    Release(entry);
    return 0;
}

float TypedValueStack::PopFloat()
{
    TypedValue entry{};
    if (!Pop(entry))
        return 0.0f;
    if (entry.type == kFloat)
        return entry.floatValue;
    Release(entry);
    return 0.0f;
}

BYTE TypedValueStack::PopByte()
{
    TypedValue entry{};
    if (!Pop(entry))
        return 0;
    if (entry.type == kByte)
        return entry.byteValue;
    Release(entry);
    return 0;
}

DWORD TypedValueStack::PopRaw()
{
    TypedValue entry{};
    if (!Pop(entry))
        return 0;
    const DWORD raw = entry.type == kByteArray ? 0 : entry.raw;
    Release(entry);
    return raw;
}

bool TypedValueStack::PopBytes(CByteArray &out)
{
    TypedValue entry{};
    // Peeking first leaves a top entry of another type on the stack.
    if (!Peek(entry) || entry.type != kByteArray)
        return false;
    ++m_top;
    // The copy comes before Release, which frees entry.bytes.
    out.Copy(*entry.bytes);
    Release(entry);
    return true;
}
