/*
 * Defines MFC-compatible CRect, CString, CStringArray, CObject and CObArray for the Linux runtime,
 * plus byte-exact copies of the Windows point, pen, brush and ANSI font records. The records use
 * fixed-width fields, and static_asserts pin their sizes so stream bytes map onto them directly.
 * CString wraps a std::string and fills itself from a Kv::utils::IBuffer. The arrays wrap
 * std::vector.
 */
#pragma once
// The host's MFC-compatible value types on Qt, and the Windows records that
// the property stream stores raw. Field widths are fixed so that the records
// keep their stored sizes on x86_64 Linux.
#include <cstdint>
#include <string>
#include <vector>

#include "qovi_export.h"

namespace Kv {
namespace utils {
// Only a pointer to it is taken, by CString::deserialize, so its definition is not needed here.
class IBuffer;
}
}

struct tagPOINT {
    int32_t x;
    int32_t y;
};

// 4 + 8 + 4 = 16 bytes; every field is 4-byte aligned, so no padding enters.
struct tagLOGPEN {
    uint32_t lopnStyle;
    tagPOINT lopnWidth;
    uint32_t lopnColor;
};

struct tagLOGBRUSH {
    uint32_t lbStyle;
    uint32_t lbColor;
    uint32_t lbHatch;
};

// Five int32 (20 bytes), eight single bytes (8) and a 32-byte narrow face name make 60.
struct tagLOGFONTA {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};

// A failure here means the compiler padded a record, and stored bytes would no longer line up with
// its fields.
static_assert(sizeof(tagLOGPEN) == 16, "tagLOGPEN is stored as 16 bytes");
static_assert(sizeof(tagLOGBRUSH) == 12, "tagLOGBRUSH is stored as 12 bytes");
static_assert(sizeof(tagLOGFONTA) == 60, "tagLOGFONTA is stored as 60 bytes");

// Rectangle of four int32 edges; the meaning of right/bottom is the owner's.
class CRect {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    CRect() = default;
    CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // An inverted rectangle counts as empty: (10, 10, 5, 20) has width -5 until NormalizeRect
    // swaps it to (5, 10, 10, 20).
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void NormalizeRect();
    bool operator==(const CRect &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect &o) const { return !(*this == o); }
};

inline void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// Narrow string; the runtime keeps texts as UTF-8 bytes.
class QOVI_HOST_API CString {
public:
    CString() = default;
    // A null pointer gives an empty string instead of reaching std::string.
    CString(const char *s) : m_s(s ? s : "") {}
    CString(const std::string &s) : m_s(s) {}

    // Counts UTF-8 bytes, not characters: "é" has length 2.
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const char *c_str() const { return m_s.c_str(); }
    operator const char *() const { return m_s.c_str(); }
    const std::string &str() const { return m_s; }
    void Format(const char *format, ...) __attribute__((format(printf, 2, 3)));
    bool operator==(const CString &o) const { return m_s == o.m_s; }
    bool operator!=(const CString &o) const { return m_s != o.m_s; }
    CString &operator+=(const CString &o)
    {
        m_s += o.m_s;
        return *this;
    }

    // Host stream form: int32 byte count, then the bytes (see host/common/host_string_form.h),
    // with the rules of Kv::utils::String::deserialize.
    bool deserialize(Kv::utils::IBuffer *source);

private:
    std::string m_s;
};

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // A negative count empties the array; growing adds empty strings.
    void SetSize(int n) { m_items.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    // Like SetAt and operator[], throws std::out_of_range for an index outside [0, GetSize()).
    const CString &GetAt(int i) const { return m_items.at(static_cast<size_t>(i)); }
    void SetAt(int i, const CString &s) { m_items.at(static_cast<size_t>(i)) = s; }
    CString &operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
    int Add(const CString &s)
    {
        m_items.push_back(s);
        return GetSize() - 1;
    }
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};

class QOVI_HOST_API CObject {
public:
    // Virtual, so deleting a derived object through a CObject pointer runs its own destructor.
    virtual ~CObject();
};

// Array of object pointers; it does not own them (the owner deletes them).
class CObArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // New slots are null; shrinking drops pointers without deleting their objects.
    void SetSize(int n) { m_items.resize(n < 0 ? 0 : static_cast<size_t>(n), nullptr); }
    CObject *GetAt(int i) const { return m_items.at(static_cast<size_t>(i)); }
    void SetAt(int i, CObject *p) { m_items.at(static_cast<size_t>(i)) = p; }
    CObject *&operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
    int Add(CObject *p)
    {
        m_items.push_back(p);
        return GetSize() - 1;
    }
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CObject *> m_items;
};
