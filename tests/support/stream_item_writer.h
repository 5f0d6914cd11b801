#pragma once
// The primitives of the test-side property-stream writers (portable C++17:
// no Qt, no Win32): little-endian numbers, host strings, font blobs and
// counted bytes, each item marked with where it lies so that a difference
// can be named.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/host_font_blob.h"
#include "common/host_string_form.h"
#include "common/le_bytes.h"

namespace stream_items {

// The header's host version: the environment's two version numbers in one double.
inline constexpr double kNoHostVersion = -1.0;
inline double hostVersion(float major, float minor) { return double(major) + double(minor) / 100.0; }

using Faces = std::vector<qovi::common::FontFace>;

// Where one item lies in the stream: [begin, end).
struct ItemMark {
    std::string item;
    size_t begin;
    size_t end;
};

class ItemWriter {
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

    void i32(int32_t v) { qovi::common::append_le_i32(m_out, v); }
    void u32(uint32_t v) { qovi::common::append_le32(m_out, v); }
    void f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void f64(double v) { qovi::common::append_le_double(m_out, v); }
    void str(const std::string &s) { qovi::common::append_host_string(m_out, s); }
    // An int32 count, then the bytes (the count may differ from their number).
    void counted(int32_t count, const std::vector<uint8_t> &bytes)
    {
        i32(count);
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }
    // As the environment writes a font with its flag set: the blob, counted.
    void font(const Faces &faces)
    {
        const std::vector<uint8_t> blob = qovi::common::write_font_blob(faces);
        counted(static_cast<int32_t>(blob.size()), blob);
    }

    std::vector<uint8_t> m_out;
    std::vector<ItemMark> m_marks;
};

} // namespace stream_items
