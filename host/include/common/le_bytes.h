#pragma once
// Little-endian byte helpers shared by the host formats.
//
// Every multi-byte value of the shared formats is written byte by byte, least
// significant byte first, whatever the machine's byte order: an int32 or uint32
// is 4 bytes, a uint16 is 2 bytes, a double is the 8 bytes of its IEEE 754
// binary64 bit pattern as a uint64. Signed values are stored in two's complement.
//
// The append_* functions add to the end of a byte vector. The load_* and
// store_* functions read and write at a pointer the caller has checked. The read_* functions read at `pos`
// inside data[0, size): they answer false and leave `pos` and `out` unchanged
// when fewer bytes remain than the value needs, else advance `pos`.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace qovi {
namespace common {

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "the shared formats store doubles as IEEE 754 binary64");

inline void append_u8(std::vector<uint8_t> &out, uint8_t v)
{
    out.push_back(v);
}

inline void append_le16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFFu));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFFu));
}

inline void append_le32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFFu));
}

inline void append_le_i32(std::vector<uint8_t> &out, int32_t v)
{
    append_le32(out, static_cast<uint32_t>(v));
}

inline void append_le64(std::vector<uint8_t> &out, uint64_t v)
{
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFFu));
}

inline uint64_t double_bits(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits); // one scalar, not a struct: the portable bit cast
    return bits;
}

inline double double_from_bits(uint64_t bits)
{
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void append_le_double(std::vector<uint8_t> &out, double v)
{
    append_le64(out, double_bits(v));
}

// Overwrites 4 bytes at p (for counts patched in after the fact).
inline void store_le32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFFu);
}

inline uint16_t load_le16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t load_le32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t load_le_i32(const uint8_t *p)
{
    const uint32_t u = load_le32(p);
    // Two's complement without relying on implementation-defined conversion.
    return u <= 0x7FFFFFFFu ? static_cast<int32_t>(u) : static_cast<int32_t>(static_cast<int64_t>(u) - 0x100000000LL);
}

inline uint64_t load_le64(const uint8_t *p)
{
    return static_cast<uint64_t>(load_le32(p)) | (static_cast<uint64_t>(load_le32(p + 4)) << 32);
}

inline double load_le_double(const uint8_t *p)
{
    return double_from_bits(load_le64(p));
}

// True when data[pos, pos + n) lies inside data[0, size).
inline bool bytes_left(size_t size, size_t pos, size_t n)
{
    return pos <= size && size - pos >= n;
}

inline bool read_u8(const uint8_t *data, size_t size, size_t &pos, uint8_t &out)
{
    if (!data || !bytes_left(size, pos, 1))
        return false;
    out = data[pos];
    pos += 1;
    return true;
}

inline bool read_le16(const uint8_t *data, size_t size, size_t &pos, uint16_t &out)
{
    if (!data || !bytes_left(size, pos, 2))
        return false;
    out = load_le16(data + pos);
    pos += 2;
    return true;
}

inline bool read_le32(const uint8_t *data, size_t size, size_t &pos, uint32_t &out)
{
    if (!data || !bytes_left(size, pos, 4))
        return false;
    out = load_le32(data + pos);
    pos += 4;
    return true;
}

inline bool read_le_i32(const uint8_t *data, size_t size, size_t &pos, int32_t &out)
{
    if (!data || !bytes_left(size, pos, 4))
        return false;
    out = load_le_i32(data + pos);
    pos += 4;
    return true;
}

inline bool read_le64(const uint8_t *data, size_t size, size_t &pos, uint64_t &out)
{
    if (!data || !bytes_left(size, pos, 8))
        return false;
    out = load_le64(data + pos);
    pos += 8;
    return true;
}

inline bool read_le_double(const uint8_t *data, size_t size, size_t &pos, double &out)
{
    if (!data || !bytes_left(size, pos, 8))
        return false;
    out = load_le_double(data + pos);
    pos += 8;
    return true;
}

} // namespace common
} // namespace qovi
