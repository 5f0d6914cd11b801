/*
 * Writes and reads the @QML1 form: the marker, then for each entry a '|', a decimal language, a
 * ':' and the text, with backslash and '|' escaped by a backslash. The reader walks the string
 * once with pos. It uses parse_language for the number, undoes escapes in the text and fills a
 * local vector that replaces entries only on success. text_for_language falls back to the first
 * entry, or to the stored string itself when it is plain text.
 */
#include "common/host_multilang_text.h"

#include <cstddef>

#include "common/utf8.h"

namespace qovi {
namespace common {
namespace {

const char kMarker[] = "@QML1";
constexpr size_t kMarkerSize = sizeof kMarker - 1;

// Parses a canonical decimal int32 at s[pos]; on success moves pos past it.
bool parse_language(const std::string &s, size_t &pos, int32_t &out)
{
    size_t i = pos;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    const size_t first = i;
    int64_t value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        // Stops long digit runs early; 2147483648 is let through so that "-2147483648" parses, and
        // the later check refuses it without a minus.
        if (value > 2147483648LL)
            return false;
        ++i;
    }
    const size_t digits = i - first;
    // Refuses an empty number, leading zeros such as "007", and "-0".
    if (digits == 0 || (digits > 1 && s[first] == '0') || (negative && value == 0))
        return false;
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return false;
    out = static_cast<int32_t>(value);
    pos = i;
    return true;
}

} // namespace

bool operator==(const LangText &a, const LangText &b)
{
    return a.language == b.language && a.text == b.text;
}

std::string write_multilang_text(const std::vector<LangText> &entries)
{
    std::string out(kMarker);
    for (const LangText &entry : entries) {
        out += '|';
        out += std::to_string(entry.language);
        out += ':';
        // Example: the text a|b\c is written as a\|b\\c.
        for (char c : to_valid_text(entry.text)) {
            if (c == '\\' || c == '|')
                out += '\\';
            out += c;
        }
    }
    return out;
}

bool read_multilang_text(const std::string &stored, std::vector<LangText> &entries)
{
    // A string shorter than the marker compares unequal and counts as plain text.
    if (stored.compare(0, kMarkerSize, kMarker) != 0 || !is_valid_text(stored))
        return false;
    std::vector<LangText> result;
    size_t pos = kMarkerSize;
    while (pos < stored.size()) {
        if (stored[pos] != '|')
            return false;
        ++pos;
        LangText entry{0, std::string()};
        if (!parse_language(stored, pos, entry.language))
            return false;
        if (pos >= stored.size() || stored[pos] != ':')
            return false;
        ++pos;
        while (pos < stored.size() && stored[pos] != '|') {
            char c = stored[pos++];
            // A backslash must be followed by a backslash or '|'; a lone one at the end makes the
            // whole string plain text.
            if (c == '\\') {
                if (pos >= stored.size() || (stored[pos] != '\\' && stored[pos] != '|'))
                    return false;
                c = stored[pos++];
            }
            entry.text += c;
        }
        // An entry may have empty text, as in "@QML1|1033:".
        result.push_back(std::move(entry));
    }
    entries.swap(result);
    return true;
}

std::string text_for_language(const std::string &stored, int32_t language)
{
    std::vector<LangText> entries;
    if (!read_multilang_text(stored, entries))
        return stored;
    for (const LangText &entry : entries)
        if (entry.language == language)
            return entry.text;
    return entries.empty() ? std::string() : entries.front().text;
}

} // namespace common
} // namespace qovi
