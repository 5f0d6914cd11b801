#pragma once
// Typed little-endian reads from a host byte source, for every stream reader
// of the runtime plug-ins. Reading stops at the first failure: after it every
// read fails without touching the source, and a target changes only when its
// own read succeeds. Texts let Kv::utils::deserialize_block_error pass and
// turn any other exception into a failed read.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "afx_qt.h"
#include "common/le_bytes.h"
#include "kv_linguist.h"
#include "kv_utils.h"
#include "qovi_draw_pub_inter.h"
#include "serialize_helper.h"

namespace qovi_stream {

class FieldReader {
public:
    explicit FieldReader(Kv::utils::IBuffer &source) : m_source(source) {}

    bool ok() const { return m_ok; }
    // Marks the read as failed, for a value the caller refuses.
    bool fail() { return m_ok = false; }
    // Bytes the source has left (0 once the read failed).
    int64_t remaining() const { return m_ok ? m_source.length() - m_source.position() : 0; }

    bool uint8(uint8_t &out)
    {
        std::array<uint8_t, 1> b;
        if (!raw(b))
            return false;
        out = b[0];
        return true;
    }

    bool uint16(uint16_t &out)
    {
        std::array<uint8_t, 2> b;
        if (!raw(b))
            return false;
        out = qovi::common::load_le16(b.data());
        return true;
    }

    bool int32(int32_t &out)
    {
        std::array<uint8_t, 4> b;
        if (!raw(b))
            return false;
        out = qovi::common::load_le_i32(b.data());
        return true;
    }

    bool uint32(uint32_t &out)
    {
        std::array<uint8_t, 4> b;
        if (!raw(b))
            return false;
        out = qovi::common::load_le32(b.data());
        return true;
    }

    bool float32(float &out)
    {
        uint32_t bits = 0;
        if (!uint32(bits))
            return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    // A float32 widened to double.
    bool float32(double &out)
    {
        float value = 0;
        if (!float32(value))
            return false;
        out = value;
        return true;
    }

    bool float64(double &out)
    {
        std::array<uint8_t, 8> b;
        if (!raw(b))
            return false;
        out = qovi::common::double_from_bits(qovi::common::load_le64(b.data()));
        return true;
    }

    // A stored Windows colour 0x00BBGGRR, in Qt order.
    bool colour(uint32_t &out)
    {
        uint32_t stored = 0;
        if (!uint32(stored))
            return false;
        out = QoviDrawPubInter::QtRgbToGbr(stored);
        return true;
    }

    // A stored pen with its colour already in Qt order.
    bool pen(tagLOGPEN &out)
    {
        std::array<uint8_t, 16> b;
        if (!raw(b))
            return false;
        out.lopnStyle = qovi::common::load_le32(b.data());
        out.lopnWidth.x = qovi::common::load_le_i32(b.data() + 4);
        out.lopnWidth.y = qovi::common::load_le_i32(b.data() + 8);
        out.lopnColor = QoviDrawPubInter::QtRgbToGbr(qovi::common::load_le32(b.data() + 12));
        return true;
    }

    // A stored brush with its colour already in Qt order.
    bool brush(tagLOGBRUSH &out)
    {
        std::array<uint8_t, 12> b;
        if (!raw(b))
            return false;
        out.lbStyle = qovi::common::load_le32(b.data());
        out.lbColor = QoviDrawPubInter::QtRgbToGbr(qovi::common::load_le32(b.data() + 4));
        out.lbHatch = qovi::common::load_le32(b.data() + 8);
        return true;
    }

    bool qtPen(QPen &out)
    {
        tagLOGPEN stored{};
        if (!pen(stored))
            return false;
        QoviDrawPubInter::QoviCreatePenIndirect(out, &stored);
        return true;
    }

    bool string(Kv::utils::String &out)
    {
        if (!m_ok)
            return false;
        Kv::utils::String text;
        return take(Kv::utils::__SerializeHelper<Kv::utils::String, false>::Deserialize(&m_source, text), out,
                    std::move(text));
    }

    bool string(CString &out)
    {
        if (!m_ok)
            return false;
        CString text;
        return take(readCString(text), out, std::move(text));
    }

    bool font(Kv::linguist::qovi_font_c &out)
    {
        if (!m_ok)
            return false;
        Kv::linguist::qovi_font_c font;
        return take(font.deserialize(&m_source), out, std::move(font));
    }

    // int32 n, then n bytes; n < 1 is an empty program and reads nothing more.
    bool program(Kv::utils::MemoryBuffer &out)
    {
        int32_t n = 0;
        if (!int32(n))
            return false;
        Kv::utils::MemoryBuffer program;
        return take(n < 1 || program.from(&m_source, n), out, std::move(program));
    }

    // int32 n, then exactly n bytes; a negative n or more bytes than are left
    // fail the read before anything is allocated.
    bool block(Kv::utils::MemoryBuffer &out)
    {
        int32_t n = 0;
        if (!int32(n))
            return false;
        Kv::utils::MemoryBuffer block;
        return take(n >= 0 && block.from(&m_source, n), out, std::move(block));
    }

    // The int32 count of a list whose elements take at least four bytes each:
    // a negative count, or four times the count (in 64 bits) above the bytes
    // left, fails the read.
    bool count(int32_t &out)
    {
        int32_t n = 0;
        if (!int32(n))
            return false;
        if (n < 0 || 4 * static_cast<int64_t>(n) > remaining())
            return fail();
        out = n;
        return true;
    }

    // A counted list: the count, then each element read in place. A count of
    // 0 empties the list; a longer list keeps its first elements and fills
    // the new ones with zero before they are read.
    template <class T, class ReadOne>
    bool list(std::vector<T> &items, ReadOne readOne)
    {
        int32_t n = 0;
        if (!count(n))
            return false;
        items.resize(static_cast<size_t>(n), T());
        for (T &item : items)
            if (!readOne(*this, item))
                return false;
        return true;
    }

    bool skipInt32()
    {
        int32_t scratch = 0;
        return int32(scratch);
    }

private:
    template <size_t N>
    bool raw(std::array<uint8_t, N> &out)
    {
        if (m_ok)
            m_ok = m_source.read(out.data(), N);
        return m_ok;
    }

    template <class T>
    bool take(bool read, T &out, T &&value)
    {
        m_ok = read;
        if (m_ok)
            out = std::move(value);
        return m_ok;
    }

    bool readCString(CString &text)
    {
        try {
            return text.deserialize(&m_source);
        } catch (const Kv::utils::deserialize_block_error &) {
            throw;
        } catch (...) {
            return false;
        }
    }

    Kv::utils::IBuffer &m_source;
    bool m_ok = true;
};

} // namespace qovi_stream
