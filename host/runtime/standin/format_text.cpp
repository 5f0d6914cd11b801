/*
 * Formats printf-style text into a std::string in two passes, measuring first and then writing,
 * and cuts the result at kMaxFormattedBytes.
 */
#include "format_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qovi {
namespace standin {
namespace detail {

std::string format_text_v(const char *format, va_list args)
{
    if (!format)
        return std::string();
    va_list measure;
    // The measuring pass consumes a va_list, so it works on a copy and leaves args for the writing
    // pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0)
        return std::string();
    const size_t kept = std::min(static_cast<size_t>(needed), kMaxFormattedBytes);
    std::vector<char> buffer(kept + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), kept);
}

} // namespace detail
} // namespace standin
} // namespace qovi
