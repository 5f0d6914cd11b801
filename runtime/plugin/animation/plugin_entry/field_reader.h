#pragma once
// Typed reads of a component property stream: little-endian numbers, host
// strings, host fonts, Windows colours and pens, counted byte blocks. Shared
// by the stream readers of both runtime plug-ins.
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/le_bytes.h"
#include "kv_linguist.h"
#include "kv_utils.h"
#include "qoviDrawPubInter.h"
#include "serialize_helper.h"

namespace plugin_entry {

// Reads typed fields until the first failure; after it every read fails
// without touching the source. A target changes only when its read succeeds.
class FieldReader {
public:
    explicit FieldReader(Kv::utils::IBuffer &source) : m_source(source) {}

    bool ok() const { return m_ok; }

    bool int32(int32_t &out)
    {
        std::array<uint8_t, 4> b;
        if (!raw(b))
            return false;
        out = qovi::common::load_le_i32(b.data());
        return true;
    }

    bool float32(float &out)
    {
        std::array<uint8_t, 4> b;
        if (!raw(b))
            return false;
        const uint32_t bits = qovi::common::load_le32(b.data());
        std::memcpy(&out, &bits, sizeof out);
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

    bool colour(uint32_t &out)
    {
        std::array<uint8_t, 4> b;
        if (!raw(b))
            return false;
        out = QoviDrawPubInter::QtRgbToGbr(qovi::common::load_le32(b.data()));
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

    bool font(Kv::linguist::qovi_font_c &out)
    {
        if (!m_ok)
            return false;
        Kv::linguist::qovi_font_c font;
        return take(font.deserialize(&m_source), out, std::move(font));
    }

    // int32 n, then n bytes; n < 1 is an empty program and reads nothing more.
    bool program(Kv::utils::MemoryBuffer &out) { return counted(out, true); }

    // int32 n, then n bytes; a negative n, or one beyond the source, fails.
    bool bytes(Kv::utils::MemoryBuffer &out) { return counted(out, false); }

    bool skipInt32()
    {
        int32_t scratch = 0;
        return int32(scratch);
    }

private:
    bool counted(Kv::utils::MemoryBuffer &out, bool emptyBelowOne)
    {
        int32_t n = 0;
        if (!int32(n))
            return false;
        Kv::utils::MemoryBuffer taken;
        return take((emptyBelowOne && n < 1) || taken.from(&m_source, n), out, std::move(taken));
    }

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

    Kv::utils::IBuffer &m_source;
    bool m_ok = true;
};

} // namespace plugin_entry
