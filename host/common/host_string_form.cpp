/*
 * Writes and reads the host string form, an int32 byte count followed by that many bytes. The
 * reader advances a local copy of pos and copies it back only after the count has passed the sign
 * and bounds checks.
 */
#include "common/host_string_form.h"

#include <stdexcept>

#include "common/le_bytes.h"

namespace qovi {
namespace common {

void append_host_string(std::vector<uint8_t> &out, const std::string &utf8)
{
    if (utf8.size() > 0x7FFFFFFFu)
        throw std::length_error("host string longer than 2^31 - 1 bytes");
    append_le32(out, static_cast<uint32_t>(utf8.size()));
    out.insert(out.end(), utf8.begin(), utf8.end());
}

StringReadStatus read_host_string(const uint8_t *data, size_t size, size_t &pos, std::string &out)
{
    size_t at = pos;
    int32_t count = 0;
    if (!read_le_i32(data, size, at, count))
        return StringReadStatus::short_read;
    if (count < 0)
        return StringReadStatus::bad_count;
    const size_t n = static_cast<size_t>(count);
    if (!bytes_left(size, at, n))
        return StringReadStatus::short_read;
    out.assign(reinterpret_cast<const char *>(data + at), n);
    pos = at + n;
    return StringReadStatus::ok;
}

} // namespace common
} // namespace qovi
