#pragma once
// The stored multi-language text: what the design-time IMulLangSetUnit writes
// into a CString field and what the runtime
// __linguist_get_lan_string_from_serialize turns into the text of the current
// language. It is kept in string fields of the property stream and travels
// through QString and CString, so it is itself a valid text: UTF-8, no NUL.
//
// Form, in order:
//   "@QML1"                      the marker (40 51 4D 4C 31), the form's version 1
//   then for each entry:
//     "|"                        entry separator
//     language                   decimal int32: an optional "-" then digits,
//                                no leading zeros ("0" itself is fine, "-0" is not)
//     ":"
//     text                       the entry's text with "\" written as "\\" and
//                                "|" written as "\|"; every other character,
//                                ":" included, as it is
//   nothing else: the form ends with the last entry's text.
//
// Golden example: {1033, "Name"}, {2052, "名称|a\b"} is
//   @QML1|1033:Name|2052:名称\|a\\b
// and no entries is "@QML1" alone.
//
// A stored text is in the form only when all of it parses as above and it is a
// valid text (common/utf8.h); anything else is a plain text. A plain text
// that happens to parse would be taken as stored; the writer always writes the
// form, so every text a writer stores comes back unchanged.
#include <cstdint>
#include <string>
#include <vector>

namespace qovi {
namespace common {

struct LangText {
    int32_t language;
    std::string text;
};

bool operator==(const LangText &a, const LangText &b);
inline bool operator!=(const LangText &a, const LangText &b)
{
    return !(a == b);
}

// The form of `entries`, in the order given. A text that is not a valid text
// is written with to_valid_text (common/utf8.h).
std::string write_multilang_text(const std::vector<LangText> &entries);

// True when `stored` is in the form: `entries` holds its entries in order.
// False otherwise, and `entries` is unchanged.
bool read_multilang_text(const std::string &stored, std::vector<LangText> &entries);

// The text of the first entry of `language`, else the first entry's text, else
// "" (the form with no entries). A plain text (not in the form) comes back
// unchanged.
std::string text_for_language(const std::string &stored, int32_t language);

} // namespace common
} // namespace qovi
