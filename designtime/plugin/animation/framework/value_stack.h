#pragma once
// Two helpers kept with the framework that no component uses: a typed value
// stack over storage the caller provides, and a record of a string array
// with a float array.
#include <afxwin.h>

// One entry: a type code and a 32-bit value (for a byte array, the entry
// owns a heap copy of the array).
struct TypedValue {
    int type;
    union {
        int intValue;
        float floatValue;
        BYTE byteValue;
        CByteArray *bytes;
        DWORD raw;
    };
};

// Grows downwards from the end of the storage; pushes beyond its start are
// refused (answering 0) instead of writing before it.
class TypedValueStack {
public:
    enum Type { kInt = 1, kFloat = 2, kInt3 = 3, kByteArray = 11, kByte = 17 };

    TypedValueStack(TypedValue *storage, int capacity);
    ~TypedValueStack();
    TypedValueStack(const TypedValueStack &) = delete;
    TypedValueStack &operator=(const TypedValueStack &) = delete;

    bool IsEmpty() const { return m_top == m_bottom; }

    int PushInt(int value, int type = kInt3);
    float PushFloat(float value);
    BYTE PushByte(BYTE value);
    // Pushes a copy of the array; answers its size.
    INT_PTR PushBytes(const CByteArray &bytes);

    // Copies the top entry and removes it (byte arrays: see PopBytes).
    bool Pop(TypedValue &out);
    bool Peek(TypedValue &out) const;
    // The value when the top entry has the type, else 0; the entry goes.
    int PopInt();
    float PopFloat();
    BYTE PopByte();
    DWORD PopRaw();
    // Only a byte-array entry: copies it into out and frees the entry's copy.
    bool PopBytes(CByteArray &out);

private:
    bool Push(const TypedValue &value);
    void Release(TypedValue &value);

    TypedValue *m_start;
    TypedValue *m_bottom;
    TypedValue *m_top;
};

struct StringFloatRecord {
    CStringArray strings;
    CArray<float, float> values;
};
