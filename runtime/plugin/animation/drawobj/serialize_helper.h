#pragma once
// How the component stream readers read a host string.
#include "kv_utils.h"

namespace Kv {
namespace utils {

template <>
struct __SerializeHelper<String, false> {
    // The string's own reader; a block error passes through, any other
    // exception is a failed read.
    static bool Deserialize(IBuffer *source, String &target);
};

} // namespace utils
} // namespace Kv
