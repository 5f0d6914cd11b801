// The careful reading finds fields by their commas and reads them as strtod
// does; the quick one parses the fields it needs where they lie, the way a
// minimal reader would, and checks the line along the way. A plain run
// gathers its lines' points by column and hands them to its readers a block
// of lines at a time.
#include "csv_line_point.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "csv_decimal.h"
#include "csv_file.h"
#include "csv_lines.h"
#include "qovi_tools.h"

namespace XYPictureDomain {
namespace {

// A field that CsvFieldNumber hands to CsvFromChars as it stands: no
// blank, no sign but "-", a digit or point first.
bool startsPlainNumber(const char *p, const char *end)
{
    if (p < end && *p == '-')
        ++p;
    return p < end && ((*p >= '0' && *p <= '9') || *p == '.');
}

bool endsField(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

} // namespace

void CsvLineFields::split(const char *line, size_t length)
{
    m_line.assign(line, length);
    m_fields.clear();
    SplitCsvStr(m_line, m_fields, ',');
    m_read.assign(m_fields.size(), 0);
    m_numbers.resize(m_fields.size());
}

bool CsvLineFields::number(int column, float &out)
{
    if (column < 1 || static_cast<size_t>(column) > m_fields.size())
        return false;
    const auto i = static_cast<size_t>(column) - 1;
    if (!m_read[i]) {
        const std::string &field = m_fields[i];
        m_numbers[i] = static_cast<float>(CsvFieldNumber(field.c_str(), field.c_str() + field.size()));
        m_read[i] = 1;
    }
    out = m_numbers[i];
    return true;
}

bool CsvLineFields::point(CsvColumns columns, float &x, float &y)
{
    return (columns.x == 0 || number(columns.x, x)) && number(columns.y, y);
}

bool CsvLinePoint(const char *line, size_t length, bool, CsvColumns columns, float &x, float &y)
{
    CsvLineFields fields;
    fields.split(line, length);
    return fields.point(columns, x, y);
}

namespace {

bool validSink(const CsvPointSink &sink)
{
    return sink.columns.y >= 1 && sink.columns.x >= 0 && (sink.columns.x != 0) == (sink.xs != nullptr) && sink.ys;
}

size_t slotOf(const std::vector<int> &columns, int column)
{
    return static_cast<size_t>(std::lower_bound(columns.begin(), columns.end(), column) - columns.begin());
}

// How far from a line's start its fields are looked for by their separators.
constexpr int kQuickBytes = 256;
// The bytes read from a line's start: the separators' blocks, and a field
// that starts in the last of them.
constexpr int kQuickReach = kQuickBytes + kWholeFieldReach;

// Bit i set when byte i of the 64 at p ends a field: a comma, "\r" or "\n".
uint64_t separatorBits(const char *p)
{
    uint64_t bits = 0;
#ifdef __SSE2__
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, newline)), _mm_cmpeq_epi8(v, cr));
        bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * i);
    }
#else
    using csv_decimal::zeroBytes;
    for (int i = 0; i < 8; ++i) {
        const uint64_t chunk = csv_decimal::loadBytes(p + 8 * i);
        const uint64_t hits = zeroBytes(chunk ^ 0x2C2C2C2C2C2C2C2CULL) | zeroBytes(chunk ^ 0x0A0A0A0A0A0A0A0AULL) |
                              zeroBytes(chunk ^ 0x0D0D0D0D0D0D0D0DULL);
        // The top bit of each byte gathered into the top byte, byte i to bit i.
        bits |= (((hits >> 7) * 0x0102040810204080ULL) >> 56) << (8 * i);
    }
#endif
    return bits;
}

// The field ends of a line, in order, found 64 bytes at a time within its
// first kQuickBytes.
class SeparatorScan {
public:
    explicit SeparatorScan(const char *line) : m_line(line), m_bits(separatorBits(line)) {}

    // The next one; null past kQuickBytes.
    const char *next()
    {
        while (m_bits == 0) {
            m_base += 64;
            if (m_base == kQuickBytes)
                return nullptr;
            m_bits = separatorBits(m_line + m_base);
        }
        const char *at = m_line + m_base + __builtin_ctzll(m_bits);
        m_bits &= m_bits - 1;
        return at;
    }

private:
    const char *m_line;
    int m_base = 0;
    uint64_t m_bits;
};

} // namespace

CsvPlainRun::CsvPlainRun(std::vector<CsvPointSink> sinks) : CsvPlainRun(std::move(sinks), fastestCsvFieldKernel()) {}

CsvPlainRun::CsvPlainRun(std::vector<CsvPointSink> sinks, CsvFieldKernel kernel)
    : m_sinks(std::move(sinks)), m_kernel(csvFieldKernelAvailable(kernel) ? kernel : CsvFieldKernel::Scalar)
{
    if (m_sinks.empty() || !std::all_of(m_sinks.begin(), m_sinks.end(), validSink))
        return;
    for (const CsvPointSink &sink : m_sinks) {
        if (sink.columns.x != 0)
            m_columns.push_back(sink.columns.x);
        m_columns.push_back(sink.columns.y);
    }
    std::sort(m_columns.begin(), m_columns.end());
    m_columns.erase(std::unique(m_columns.begin(), m_columns.end()), m_columns.end());
    m_values.assign(m_columns.size(), 0.0);
    m_decimals.assign(m_columns.size(), CsvDecimal{});
    m_quick.assign(m_columns.size(), 0);
    m_stride = m_columns.size();
    // Past the last row: the kernel's last step, and the slots the line
    // split may write past a row's.
    const size_t fields = m_stride * kBlockLines + 64;
    m_lanes.assign(fields, 0.0f);
    for (const CsvPointSink &sink : m_sinks) {
        m_xSlot.push_back(sink.columns.x != 0 ? slotOf(m_columns, sink.columns.x) : 0);
        m_ySlot.push_back(slotOf(m_columns, sink.columns.y));
    }
    m_slotPoints.assign(m_stride * kBlockLines, 0.0f);
    for (size_t k = 0; k < m_stride; ++k)
        m_slotColumns.push_back(m_slotPoints.data() + k * kBlockLines);
    m_words.assign(fields, 0);
    m_forms.assign(fields, 0);
    m_declined.assign(fields / 64 + 1, 0);
    m_lineStarts.assign(kBlockLines, nullptr);
    m_carefulRows.assign(kBlockLines, 0);
    if (m_kernel == CsvFieldKernel::Avx512)
        m_lineSplit = CsvLineSplit(m_columns);
}

// The careful reading of the line of `row` into its lanes, or null; the
// start of the next line.
const char *CsvPlainRun::carefulRow(const char *line, const char *end, size_t row)
{
    const char *next = carefulFields(line, end);
    if (next) {
        for (size_t k = 0; k < m_columns.size(); ++k) {
            m_lanes[at(k, row)] = static_cast<float>(m_values[k]);
        }
    }
    return next;
}

// The common line: its fields up to the last read one end within
// kQuickBytes, and, unless split for the kernel, each read one is a whole
// decimal of CsvWholeFieldDecimal. The separators are found apart from the
// numbers, so that no field's parse waits for the one before it. Null for
// any other line, which carefulFields reads; the lanes of `row` it wrote are
// written again then.
template <bool split>
inline const char *CsvPlainRun::quickFields(const char *line, const char *end, size_t row)
{
    if (end - line < kQuickReach)
        return nullptr;
    SeparatorScan separators(line);
    const int *const columns = m_columns.data();
    const size_t count = m_columns.size();
    // Locals: a byte stored may alias any member.
    uint64_t *const words = m_words.data() + at(0, row);
    uint8_t *const forms = m_forms.data() + at(0, row);
    float *const lanes = m_lanes.data() + at(0, row);
    const char *field = line;
    size_t slot = 0;
    for (int k = 1;; ++k) {
        const char *separator = separators.next();
        if (!separator)
            return nullptr;
        if (k == columns[slot]) {
            const size_t i = slot;
            if (split) {
                // Both readings are made before the sign is known.
                const bool negative = *field == '-';
                const uint64_t plain = csv_decimal::loadBytes(field);
                const uint64_t signed_ = csv_decimal::loadBytes(field + 1);
                words[i] = negative ? signed_ : plain;
                const ptrdiff_t length = separator - field - negative;
                forms[i] = static_cast<uint8_t>((length <= 8 ? length : 0) | (negative ? kCsvNegative : 0));
            } else {
                CsvDecimal decimal{};
                if (!CsvWholeFieldDecimal(field, separator, decimal))
                    return nullptr;
                lanes[i] = decimal.floatValue();
            }
            if (++slot == count) {
                field = separator;
                break;
            }
        }
        if (*separator != ',')
            return nullptr;
        field = separator + 1;
    }
    const auto *newline =
        *field == '\n' ? field : static_cast<const char *>(std::memchr(field, '\n', static_cast<size_t>(end - field)));
    if (!newline || newline - line > CsvLineReader::kMaxLineBytes)
        return nullptr;
    return newline + 1;
}

// The read fields of one plain line parsed into m_values, or null; the start
// of the next line. Each field skipped or parsed takes at least its comma, so
// a column far past the line's end costs no more than the line.
const char *CsvPlainRun::carefulFields(const char *line, const char *end)
{
    size_t slot = 0;
    const char *p = line;
    for (int k = 1;; ++k) {
        if (k == m_columns[slot]) {
            if (!startsPlainNumber(p, end))
                return nullptr;
            // Each decimal's division waits until the line is checked, so
            // that the next field's parse does not wait for it.
            const char *next = nullptr;
            m_quick[slot] = CsvDecimalAt(p, end, m_decimals[slot], next);
            if (!m_quick[slot]) {
                const auto parsed = std::from_chars(p, end, m_values[slot]);
                if (parsed.ec != std::errc())
                    return nullptr;
                next = parsed.ptr;
            }
            // Hexadecimal numbers stop at their "x" here and so decline.
            if (next == end || !endsField(*next))
                return nullptr;
            p = next;
            if (++slot == m_columns.size())
                break;
        } else {
            while (p < end && *p != ',' && *p != '\n' && *p != '\r')
                ++p;
            if (p == end || *p != ',')
                return nullptr;
        }
        if (*p != ',')
            return nullptr;
        ++p;
    }
    // The rest of the line is no field that is read; its length is bounded.
    const auto *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!newline || newline - line > CsvLineReader::kMaxLineBytes)
        return nullptr;
    for (size_t k = 0; k < m_columns.size(); ++k) {
        if (m_quick[k])
            m_values[k] = m_decimals[k].value();
    }
    return newline + 1;
}

const char *CsvPlainRun::take(const char *line, const char *end, size_t most)
{
    if (m_columns.empty())
        return line;
    while (most > 0) {
        const size_t block = std::min(most, kBlockLines);
        const size_t rows = takeBlock(line, end, block);
        append(rows);
        if (rows < block)
            break;
        most -= block;
    }
    return line;
}

// Up to `block` lines into the lanes; how many were taken, `line` moved past them.
size_t CsvPlainRun::takeBlock(const char *&line, const char *end, size_t block)
{
    size_t rows = 0;
    while (rows < block) {
        const size_t split = m_lineSplit.usable()
                                 ? m_lineSplit.splitLines(line, end, block - rows, &m_words[at(0, rows)],
                                                          &m_forms[at(0, rows)], m_stride, &m_lineStarts[rows])
                                 : 0;
        std::fill_n(&m_carefulRows[rows], split, 0);
        rows += split;
        if (rows == block)
            break;
        m_lineStarts[rows] = line;
        const char *next = quickFields<true>(line, end, rows);
        m_carefulRows[rows] = !next;
        if (!next) {
            if (!(next = carefulRow(line, end, rows)))
                break;
            for (size_t k = 0; k < m_columns.size(); ++k) // its lanes are written: the kernel declines it
                m_forms[at(k, rows)] = 0;
        }
        line = next;
        ++rows;
    }
    const size_t settled = settleBlock(end, rows);
    if (settled < rows)
        line = m_lineStarts[settled];
    return settled;
}

// The kernel's conversion of a split block, then each line it declined a
// field of read as without a kernel: the lines up to the first that no
// reading takes.
size_t CsvPlainRun::settleBlock(const char *end, size_t rows)
{
    const size_t fields = at(0, rows);
    convertShortFieldsBy(m_kernel, {m_words.data(), m_forms.data(), fields, m_lanes.data(),
                                    m_declined.data()});
    size_t unsettled = 0; // the first row not settled yet
    for (size_t w = 0; w * 64 < fields; ++w) {
        for (uint64_t declined = m_declined[w]; declined != 0; declined &= declined - 1) {
            const size_t row = (w * 64 + static_cast<size_t>(__builtin_ctzll(declined))) / m_stride;
            if (row < unsettled)
                continue;
            unsettled = row + 1;
            const char *line = m_lineStarts[row];
            if (!m_carefulRows[row] && !quickFields<false>(line, end, row) && !carefulRow(line, end, row))
                return row;
        }
    }
    return rows;
}

void CsvPlainRun::append(size_t rows)
{
    // The rows' points by slot first: each sink then copies whole runs of
    // them, and no sink's vector is written twice.
    copySlotColumnsBy(m_kernel, m_lanes.data(), m_stride, rows, m_slotColumns.data());
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        if (std::vector<float> *xs = m_sinks[i].xs)
            xs->insert(xs->end(), m_slotColumns[m_xSlot[i]], m_slotColumns[m_xSlot[i]] + rows);
        std::vector<float> &ys = *m_sinks[i].ys;
        ys.insert(ys.end(), m_slotColumns[m_ySlot[i]], m_slotColumns[m_ySlot[i]] + rows);
    }
}

const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys)
{
    return CsvPlainLinePoints(line, end, columns, most, xs, ys, fastestCsvFieldKernel());
}

const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys, CsvFieldKernel kernel)
{
    return CsvPlainRun({CsvPointSink{columns, xs, &ys}}, kernel).take(line, end, most);
}

} // namespace XYPictureDomain
