// The JSON reader of both stand-ins' scenarios. A text is either refused with
// JsonInputError or read; what was read writes to a text that reads back to
// the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/json_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qovi::common::Json;
    Json value;
    try {
        value = qovi::common::parse_json(std::string(reinterpret_cast<const char *>(data), size));
    } catch (const qovi::common::JsonInputError &) {
        return 0;
    }
    const std::string text = qovi::common::json_text(value);
    FUZZ_CHECK(qovi::common::parse_json(text) == value);
    FUZZ_CHECK(qovi::common::json_text(qovi::common::parse_json(text)) == text);
    return 0;
}
