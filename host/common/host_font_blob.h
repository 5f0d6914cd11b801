#pragma once
// The host font blob: what the design-time IDesignFont::Serialize (store)
// writes into its CByteArray and what the runtime
// Kv::linguist::qovi_font_c::deserialize reads back. It holds one face per
// language. The component stream puts an int32 byte count before the blob
// (SerializeHostFont); that count is not part of the blob.
//
// Layout, in order (all integers little-endian):
//   4 bytes    magic "QFNT" (51 46 4E 54)
//   uint32     version, 1
//   uint32     n, the number of faces; 0 is allowed (an empty font object:
//              the runtime then uses its default font)
//   n faces, each:
//     int32    language (a Windows language id: 1033 English, 2052 Chinese ...)
//     int32    k, then k bytes: the family name as UTF-8, no terminator
//              (the host string form, common/host_string_form.h)
//     int32    pixel size
//     int32    weight (Windows scale 0..1000, 400 normal, 700 bold)
//     uint8    flags: bit 0 italic, bit 1 underline, bit 2 strike out;
//              bits 3..7 are 0
//   nothing after the last face
//
// Golden example: one face {2052, "宋体", 16, 700, italic}:
//   51 46 4E 54  01 00 00 00  01 00 00 00
//   04 08 00 00  06 00 00 00 E5 AE 8B E4 BD 93  10 00 00 00  BC 02 00 00  01
//
// The reader refuses (answers false for): a wrong magic or version, a blob
// shorter than its contents, a face count or family length that the bytes left
// cannot hold, a negative family length, a family that is not valid text
// (common/utf8.h), set reserved flag bits, and bytes after the last face.
// Language, pixel size and weight are taken as stored (no range check): the
// users clamp them to what their font system accepts. Several faces may carry
// the same language; users take the first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qovi {
namespace common {

struct FontFace {
    int32_t language = 1033;
    std::string family; // UTF-8
    int32_t pixel_size = 12;
    int32_t weight = 400; // Windows 0..1000
    bool italic = false, underline = false, strike_out = false;
};

bool operator==(const FontFace &a, const FontFace &b);
inline bool operator!=(const FontFace &a, const FontFace &b)
{
    return !(a == b);
}

constexpr uint32_t kFontBlobVersion = 1;

// Writes the faces in the order given. A family that is not valid text is
// written with to_valid_text (common/utf8.h), so every blob written reads back.
// Throws std::length_error for more than 2^32 - 1 faces or a family longer than
// 2^31 - 1 bytes.
std::vector<uint8_t> write_font_blob(const std::vector<FontFace> &faces);

// Reads a whole blob of `size` bytes. True: `faces` holds its faces in order.
// False: the blob is malformed (see above) and `faces` is unchanged.
bool read_font_blob(const uint8_t *data, size_t size, std::vector<FontFace> &faces);

} // namespace common
} // namespace qovi
