#pragma once
// printf-style formatting into std::string, shared by the logger, CString and
// Kv::utils::String.
#include <cstdarg>
#include <string>

namespace qovi {
namespace standin {
namespace detail {

// Longest text a formatting call produces; longer results are cut.
constexpr size_t kMaxFormattedBytes = 64 * 1024;

// vsnprintf into a string; a null format or an encoding error gives "".
std::string format_text_v(const char *format, va_list args);

} // namespace detail
} // namespace standin
} // namespace qovi
