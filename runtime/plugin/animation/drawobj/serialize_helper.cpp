/*
 * Reads a host string with its own reader; a block error propagates, and any other exception
 * becomes false.
 */
#include "serialize_helper.h"

namespace Kv {
namespace utils {

bool __SerializeHelper<String, false>::Deserialize(IBuffer *source, String &target)
{
    try {
        return target.deserialize(source);
    } catch (const deserialize_block_error &) {
        throw;
    } catch (...) {
        return false;
    }
}

} // namespace utils
} // namespace Kv
