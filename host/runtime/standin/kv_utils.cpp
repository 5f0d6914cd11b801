// Kv::utils: the stream error, the byte-source base, the memory buffer and the host string.
#include "kv_utils.h"

#include <cstdarg>
#include <cstring>

#include "format_text.h"
#include "standin_internal.h"

namespace Kv {
namespace utils {

deserialize_block_error::deserialize_block_error(const std::string &what) : std::runtime_error(what) {}
deserialize_block_error::~deserialize_block_error() = default;

IBuffer::~IBuffer() = default;

// Replaces the contents with the next n bytes of source and rewinds to 0. The bytes go into a
// local vector that is moved in only after the read succeeds, so on any failure the old bytes and
// position stay. Example: source length 10 at position 6, n = 5: 5 > 4, so it answers false before
// allocating.
bool MemoryBuffer::from(IBuffer *source, int64_t n)
{
    if (!source || n < 0)
        return false;
    // Checked before allocating: n comes straight from a stream.
    if (n > source->length() - source->position())
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    if (n > 0 && !source->read(bytes.data(), n))
        return false;
    m_bytes = std::move(bytes);
    m_pos = 0;
    return true;
}

void MemoryBuffer::set_length(int64_t n)
{
    // A negative length empties the buffer; growing pads with zero bytes, since resize
    // value-initializes.
    m_bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
    // Keeps the position within 0..length after a shrink.
    if (m_pos > length())
        m_pos = length();
}

bool MemoryBuffer::read(void *dst, int64_t n)
{
    // All or nothing: a negative count, more than remains, or a null destination with bytes to
    // copy fails without moving. A zero-byte read succeeds with any destination.
    if (n < 0 || n > length() - m_pos || (n > 0 && !dst))
        return false;
    if (n > 0)
        std::memcpy(dst, m_bytes.data() + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return true;
}

String String::format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    String s(qovi::standin::detail::format_text_v(format, args));
    va_end(args);
    return s;
}

namespace {
bool is_ascii_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

String &String::trim_left()
{
    // Only the six ASCII blanks count, whatever the locale; an all-blank string ends empty.
    size_t i = 0;
    while (i < m_s.size() && is_ascii_space(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

String &String::trim_right()
{
    size_t n = m_s.size();
    while (n > 0 && is_ascii_space(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

bool String::deserialize(IBuffer *source)
{
    // A negative count throws deserialize_block_error instead of answering false.
    return qovi::standin::detail::read_host_string(source, m_s);
}

} // namespace utils
} // namespace Kv
