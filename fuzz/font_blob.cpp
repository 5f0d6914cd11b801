// The host font blob. A blob the reader accepts is canonical: writing its
// faces gives back the same bytes. A refused blob leaves the faces unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/host_font_blob.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qovi::common::FontFace;
    const std::vector<FontFace> before{FontFace{}};
    std::vector<FontFace> faces = before;
    if (!qovi::common::read_font_blob(data, size, faces)) {
        FUZZ_CHECK(faces == before);
        return 0;
    }
    const std::vector<uint8_t> written = qovi::common::write_font_blob(faces);
    FUZZ_CHECK(written == std::vector<uint8_t>(data, data + size));
    return 0;
}
