#pragma once
// UTF-8 <-> UTF-16 for the stand-in's texts (JSON is UTF-8, the interfaces
// are wide). Invalid input becomes U+FFFD.
#include <afx.h>

#include <string>

namespace qovi {
namespace designtime {

std::string utf8_of(const std::wstring &text);
std::string utf8_of(LPCWSTR text); // null gives ""
std::wstring wide_of(const std::string &utf8);
CString cstring_of(const std::string &utf8);

// Names of variables and objects compare ignoring case, as the environment's
// checks do.
bool same_name(const std::wstring &a, const std::wstring &b);

} // namespace designtime
} // namespace qovi
