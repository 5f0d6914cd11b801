// Reading one host-form string from an IBuffer, for CString and Kv::utils::String.
#include <cstring>

#include "common/host_string_form.h"
#include "common/le_bytes.h"
#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace detail {

bool read_host_string(Kv::utils::IBuffer *source, std::string &out)
{
    if (!source)
        return false;
    uint8_t count_bytes[4];
    if (!source->read(count_bytes, sizeof count_bytes))
        return false;
    const int32_t count = common::load_le_i32(count_bytes);
    if (count < 0)
        throw Kv::utils::deserialize_block_error("string count " + std::to_string(count) + " is negative");
    if (count > source->length() - source->position())
        return false;
    // Decode through the shared form, so its rules hold here too.
    std::vector<uint8_t> block(sizeof count_bytes + static_cast<size_t>(count));
    std::memcpy(block.data(), count_bytes, sizeof count_bytes);
    if (count > 0 && !source->read(block.data() + sizeof count_bytes, count))
        return false;
    size_t pos = 0;
    return common::read_host_string(block.data(), block.size(), pos, out) == common::StringReadStatus::ok;
}

} // namespace detail
} // namespace standin
} // namespace qovi
