// CsvLineSplit's plan of the columns; its split lies in a file of its own,
// compiled for AVX-512 alone.
#include "csv_line_split.h"

#include "cpu/processor_kernels.h"

namespace XYPictureDomain {

// The separators' places fill one register of 64 bytes.
constexpr int kSplitColumns = 64;

CsvLineSplit::CsvLineSplit(const std::vector<int> &columns)
{
    if (!available() || columns.empty() || columns.size() > kSlots || columns.front() < 1 ||
        columns.back() > kSplitColumns)
        return;
    for (size_t slot = 0; slot < columns.size(); ++slot) {
        const int column = columns[slot];
        m_places[slot] = static_cast<uint8_t>(column - 1);
        m_places[kSlots + slot] = static_cast<uint8_t>(column >= 2 ? column - 2 : 0);
        m_first |= static_cast<uint16_t>((column == 1 ? 1u : 0u) << slot);
        m_live |= static_cast<uint16_t>(1u << slot);
    }
    m_wide = columns.size() > 8;
    m_lastIndex = static_cast<uint8_t>(columns.back() - 1);
    m_usable = true;
}

bool CsvLineSplit::available()
{
#if defined(QOVI_CSV_AVX512)
    return processorKernelRuns(ProcessorKernel::Avx512Vbmi);
#else
    return false;
#endif
}

#if !defined(QOVI_CSV_AVX512)
// Never usable here: every line is left to the field-by-field split.
size_t CsvLineSplit::splitLines(const char *&, const char *, size_t, uint64_t *, uint8_t *, size_t, const char **) const
{
    return 0;
}
#endif

} // namespace XYPictureDomain
