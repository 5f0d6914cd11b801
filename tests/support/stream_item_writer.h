#pragma once
// The primitives of the test-side property-stream writers (portable C++17:
// no Qt, no Win32): little-endian numbers, host strings, font blobs and
// counted bytes, each item marked with where it lies so that a difference
// can be named.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/host_font_blob.h"
#include "common/host_string_form.h"
#include "common/le_bytes.h"

namespace stream_items {

// The header's host version: the environment's two version numbers in one double.
inline constexpr double kNoHostVersion = -1.0;
inline double hostVersion(float major, float minor)
{
    return double(major) + double(minor) / 100.0;
}

using Faces = std::vector<qovi::common::FontFace>;

// Where one item lies in the stream: [begin, end).
struct ItemMark {
    std::string item;
    size_t begin;
    size_t end;
};

// The primitives in order, each appended to the bytes so far.
class ByteWriter {
public:
    ByteWriter &u8(uint8_t v) { return append(qovi::common::append_u8, v); }
    ByteWriter &u16(uint16_t v) { return append(qovi::common::append_le16, v); }
    ByteWriter &i32(int32_t v) { return append(qovi::common::append_le_i32, v); }
    ByteWriter &u32(uint32_t v) { return append(qovi::common::append_le32, v); }
    ByteWriter &f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    ByteWriter &f64(double v) { return append(qovi::common::append_le_double, v); }
    ByteWriter &str(const std::string &s) { return append(qovi::common::append_host_string, s); }
    template <class Range>
    ByteWriter &raw(const Range &bytes)
    {
        m_out.insert(m_out.end(), std::begin(bytes), std::end(bytes));
        return *this;
    }
    // An int32 count, then the bytes (the count may differ from their number).
    ByteWriter &counted(int32_t count, const std::vector<uint8_t> &bytes) { return i32(count).raw(bytes); }
    // The bytes after their own count.
    ByteWriter &block(const std::vector<uint8_t> &bytes) { return counted(static_cast<int32_t>(bytes.size()), bytes); }
    // As the environment writes a font with its flag set: the blob, counted.
    ByteWriter &font(const Faces &faces) { return block(qovi::common::write_font_blob(faces)); }

    const std::vector<uint8_t> &bytes() const { return m_out; }
    size_t size() const { return m_out.size(); }

protected:
    std::vector<uint8_t> m_out;

private:
    template <class Append, class Value>
    ByteWriter &append(Append write, const Value &value)
    {
        write(m_out, value);
        return *this;
    }
};

// A layout writer's base: the primitives, and the place of every item.
class ItemWriter : protected ByteWriter {
public:
    const std::vector<ItemMark> &marks() const { return m_marks; }

    // The item that holds the byte at offset, or "after the end".
    std::string itemAt(size_t offset) const
    {
        for (const ItemMark &mark : m_marks)
            if (offset >= mark.begin && offset < mark.end)
                return mark.item;
        return "after the end";
    }

protected:
    template <class Write>
    void mark(const std::string &name, Write write)
    {
        const size_t begin = m_out.size();
        write();
        m_marks.push_back({name, begin, m_out.size()});
    }

    template <class Write>
    void item(int n, Write write)
    {
        mark("item " + std::to_string(n), write);
    }

    std::vector<ItemMark> m_marks;
};

} // namespace stream_items
