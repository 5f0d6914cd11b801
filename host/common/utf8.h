#pragma once
// UTF-8 checks shared by the text-carrying formats.
//
// "Valid text" in the shared formats means well-formed UTF-8 (RFC 3629: no
// overlong forms, no surrogates U+D800..U+DFFF, nothing above U+10FFFF) that
// holds no NUL byte, because such texts travel through QString, CString and
// NUL-terminated C strings.
#include <string>

namespace qovi {
namespace common {

// True when `text` is well-formed UTF-8 without a NUL byte.
bool is_valid_text(const std::string &text);

// `text` with every NUL byte and every byte that does not start or continue a
// well-formed UTF-8 sequence replaced by U+FFFD (EF BF BD); a valid text comes
// back unchanged. The writers of the shared formats pass their texts through it,
// so whatever they write their readers accept.
std::string to_valid_text(const std::string &text);

} // namespace common
} // namespace qovi
