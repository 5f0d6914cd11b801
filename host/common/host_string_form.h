#pragma once
// The host string stream form: how COwnerArchive writes a CString and how the
// runtime reads a Kv::utils::String.
//
// Layout, in order:
//   int32 LE   n       byte count, 0 <= n <= 2^31 - 1
//   n bytes            the text as UTF-8, no terminator, no padding
//
// Golden example: "Ab" is 02 00 00 00 41 62; "" is 00 00 00 00;
// "名" is 03 00 00 00 E5 90 8D.
//
// The form carries the bytes as they are: neither side checks or changes the
// UTF-8 (the readers of the component streams decide what to do with a text).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qovi {
namespace common {

// Appends the count and the bytes of `utf8`. Throws std::length_error for a
// text longer than 2^31 - 1 bytes (the count could not hold it).
void append_host_string(std::vector<uint8_t> &out, const std::string &utf8);

enum class StringReadStatus {
    ok, // `out` holds the text, `pos` is past it
    short_read, // fewer than 4 bytes for the count, or fewer bytes than the count left
    bad_count, // the count is negative
};

// Reads one string at data[pos] inside data[0, size). On ok, `out` gets the text
// and `pos` moves past it; on any other status `pos` and `out` are unchanged.
// Nothing is allocated before the count has been checked against the bytes left.
StringReadStatus read_host_string(const uint8_t *data, size_t size, size_t &pos, std::string &out);

} // namespace common
} // namespace qovi
