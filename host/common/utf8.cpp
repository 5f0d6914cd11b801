/*
 * Validates and repairs UTF-8 byte strings. sequence_length measures one well-formed, non-NUL
 * sequence at a position. is_valid_text walks the string by those lengths. to_valid_text walks it
 * the same way, copying each good sequence and putting U+FFFD for each byte that starts none.
 */
#include "common/utf8.h"

#include <cstddef>
#include <cstdint>

namespace qovi {
namespace common {
namespace {

// Length of the well-formed, non-NUL UTF-8 sequence at text[i], or 0.
size_t sequence_length(const std::string &text, size_t i)
{
    const size_t n = text.size();
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    if (b0 == 0)
        return 0;
    if (b0 < 0x80)
        return 1;
    size_t len = 0;
    // For E0 the lower bound becomes A0, so E0 9F BF, an overlong form of U+07FF, fails at its
    // second byte, while E0 A0 80 (U+0800) passes.
    uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (b0 == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0)
            lo = 0x90; // no overlong forms
        else if (b0 == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before any later byte is read, so a truncated tail such as a lone E2 at the end of
    // the string gives 0.
    if (n - i < len)
        return 0;
    const uint8_t b1 = byte(i + 1);
    if (b1 < lo || b1 > hi)
        return 0;
    for (size_t k = 2; k < len; ++k) {
        const uint8_t b = byte(i + k);
        if (b < 0x80 || b > 0xBF)
            return 0;
    }
    return len;
}

} // namespace

bool is_valid_text(const std::string &text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t len = sequence_length(text, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string to_valid_text(const std::string &text)
{
    if (is_valid_text(text))
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const size_t len = sequence_length(text, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Advances one byte at a time. E2 82 followed by 'A' becomes two replacement
            // characters: E2 fails at its third byte, then 82 starts no sequence.
            i += 1;
        } else {
            out.append(text, i, len);
            i += len;
        }
    }
    return out;
}

} // namespace common
} // namespace qovi
