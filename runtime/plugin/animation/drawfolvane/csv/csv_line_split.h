#pragma once
// A plain run's split of one line found for up to 16 fields at once, where
// the processor has AVX-512 with its byte permutes and compresses: the
// line's first 128 bytes in two registers, its separators' places
// compressed into one, each read field's ends and bytes permuted out of those.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace XYPictureDomain {

class CsvLineSplit {
public:
    // For the ascending 1-based columns a run reads.
    explicit CsvLineSplit(const std::vector<int> &columns);

    // Whether this build and this processor have it, and the columns lie
    // within its reach.
    bool usable() const { return m_usable; }

    // Lines from `line` on, at most `most`, as long as each one's read
    // fields are split here, by row and slot (`stride` slots a row) as the
    // field-by-field split leaves them: each one's eight bytes after its
    // sign into `words`, its short form into `forms`, and each line's start
    // into `starts`. How many, with `line` moved past them. A row's slots
    // past the columns' count up to 16 may be written too. The line it
    // stops at is one to leave to the field-by-field split: less than 128
    // bytes before `end`, a read field ending past its first 128 bytes, a
    // separator before the last read field's end that is no comma, a line
    // end too far.
    size_t splitLines(const char *&line, const char *end, size_t most, uint64_t *words, uint8_t *forms, size_t stride,
                      const char **starts) const;

    static bool available();

    // The columns it splits at most, and the slots a row it may write.
    static constexpr size_t kSlots = 16;

private:
    const char *split(const char *line, const char *end, uint64_t *words, uint8_t *forms) const;

    // By slot: where among the separators' places each read field's end
    // lies, then where the separator before it lies.
    std::array<uint8_t, 64> m_places{};
    uint16_t m_first = 0; // the slots that start the line
    uint16_t m_live = 0; // the slots of columns
    bool m_wide = false; // more than 8 slots
    uint8_t m_lastIndex = 0; // the last read field's end among the separators
    bool m_usable = false;
};

} // namespace XYPictureDomain
