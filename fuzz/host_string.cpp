// The host string form, read string after string as a stream does. Every
// string read writes back to the bytes it was read from; a failed read moves
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/host_string_form.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qovi::common::StringReadStatus;
    size_t pos = 0;
    for (;;) {
        const size_t at = pos;
        std::string text = "unchanged";
        const StringReadStatus status = qovi::common::read_host_string(data, size, pos, text);
        if (status != StringReadStatus::ok) {
            FUZZ_CHECK(pos == at && text == "unchanged");
            return 0;
        }
        FUZZ_CHECK(pos > at && pos <= size);
        std::vector<uint8_t> written;
        qovi::common::append_host_string(written, text);
        FUZZ_CHECK(written.size() == pos - at && std::memcmp(written.data(), data + at, written.size()) == 0);
    }
}
