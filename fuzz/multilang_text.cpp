// The stored multi-language text. A text in the form is canonical: writing
// its entries gives back the same text, and the text of a language is one of
// its entries. A plain text comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/host_multilang_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qovi::common::LangText;
    const std::string stored(reinterpret_cast<const char *>(data), size);
    const std::vector<LangText> before{LangText{1, "x"}};
    std::vector<LangText> entries = before;
    const std::string chinese = qovi::common::text_for_language(stored, 2052);
    if (!qovi::common::read_multilang_text(stored, entries)) {
        FUZZ_CHECK(entries == before);
        FUZZ_CHECK(chinese == stored);
        return 0;
    }
    FUZZ_CHECK(qovi::common::write_multilang_text(entries) == stored);
    bool found = entries.empty() && chinese.empty();
    for (const LangText &entry : entries)
        found = found || entry.text == chinese;
    FUZZ_CHECK(found);
    return 0;
}
