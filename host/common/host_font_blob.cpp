/*
 * Writes and reads the font blob: a magic and version header, a face count, then for each face a
 * language, a host-string family, a pixel size, a weight and one flag byte. write_font_blob
 * appends these in that order and repairs family text first. read_font_blob checks the header and
 * bounds the count by the bytes left. It reads the faces into a local vector and hands it over
 * only when every face parsed and no byte is left over. operator== compares every field.
 */
#include "common/host_font_blob.h"

#include <stdexcept>

#include "common/host_string_form.h"
#include "common/le_bytes.h"
#include "common/utf8.h"

namespace qovi {
namespace common {
namespace {

constexpr uint8_t kMagic[4] = {'Q', 'F', 'N', 'T'};
constexpr size_t kHeaderSize = 12;
// 4 + 4 + 4 + 4 + 1 = 17 bytes, the smallest face there can be, one with an empty family.
constexpr size_t kMinFaceSize = 4 + 4 + 4 + 4 + 1; // language, empty family, size, weight, flags
constexpr uint8_t kItalic = 0x01, kUnderline = 0x02, kStrikeOut = 0x04;
constexpr uint8_t kKnownFlags = kItalic | kUnderline | kStrikeOut;

} // namespace

bool operator==(const FontFace &a, const FontFace &b)
{
    return a.language == b.language && a.family == b.family && a.pixel_size == b.pixel_size && a.weight == b.weight &&
           a.italic == b.italic && a.underline == b.underline && a.strike_out == b.strike_out;
}

std::vector<uint8_t> write_font_blob(const std::vector<FontFace> &faces)
{
    if (faces.size() > 0xFFFFFFFFu)
        throw std::length_error("font blob: too many faces");
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    append_le32(out, kFontBlobVersion);
    append_le32(out, static_cast<uint32_t>(faces.size()));
    for (const FontFace &face : faces) {
        append_le_i32(out, face.language);
        append_host_string(out, to_valid_text(face.family));
        append_le_i32(out, face.pixel_size);
        append_le_i32(out, face.weight);
        // An italic, underlined face writes 0x01 | 0x02 = 0x03.
        append_u8(out, static_cast<uint8_t>((face.italic ? kItalic : 0) | (face.underline ? kUnderline : 0) |
                                            (face.strike_out ? kStrikeOut : 0)));
    }
    return out;
}

bool read_font_blob(const uint8_t *data, size_t size, std::vector<FontFace> &faces)
{
    if (!data || size < kHeaderSize)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (data[i] != kMagic[i])
            return false;
    size_t pos = 4;
    uint32_t version = 0, count = 0;
    // The results are not checked because size >= 12 already holds these eight bytes.
    read_le32(data, size, pos, version);
    read_le32(data, size, pos, count);
    if (version != kFontBlobVersion)
        return false;
    // With 40 bytes after the header, at most 40 / 17 = 2 faces fit, so a count of 3 is refused
    // before reserve.
    if (count > (size - pos) / kMinFaceSize)
        return false; // more faces than the bytes left could hold: refuse before allocating

    std::vector<FontFace> result;
    result.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        FontFace face;
        uint8_t flags = 0;
        if (!read_le_i32(data, size, pos, face.language))
            return false;
        if (read_host_string(data, size, pos, face.family) != StringReadStatus::ok || !is_valid_text(face.family))
            return false;
        if (!read_le_i32(data, size, pos, face.pixel_size) || !read_le_i32(data, size, pos, face.weight) ||
            !read_u8(data, size, pos, flags))
            return false;
        // Any of bits 3 to 7 set, such as 0x08, is refused.
        if (flags & ~kKnownFlags)
            return false;
        face.italic = (flags & kItalic) != 0;
        face.underline = (flags & kUnderline) != 0;
        face.strike_out = (flags & kStrikeOut) != 0;
        result.push_back(std::move(face));
    }
    if (pos != size)
        return false;
    // faces changes only here, so every earlier return leaves it as it was.
    faces.swap(result);
    return true;
}

} // namespace common
} // namespace qovi
