// The careful reading finds fields by their commas and reads them as strtod
// does; the quick one parses field after field where they lie, the way a
// minimal reader would, and checks the line along the way.
#include "csv_line_point.h"

#include <algorithm>
#include <charconv>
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

// Start of the 1-based `column` of the line; null when the line has fewer fields.
const char *findField(const char *line, size_t length, int column)
{
    if (column < 1)
        return nullptr;
    const char *const end = line + length;
    const char *field = line;
    for (int k = 1; k < column; ++k) {
        const auto *comma = static_cast<const char *>(std::memchr(field, ',', static_cast<size_t>(end - field)));
        if (!comma)
            return nullptr;
        field = comma + 1;
    }
    return field;
}

// The fields of one data line. A line holding a double quote may quote its
// commas, so the host's SplitCsvStr splits it. Any other line is split at its
// commas in place: that gives the same fields, faster and without a copy.
class LineFields {
public:
    LineFields(const char *line, size_t length, bool quoted) : m_line(line), m_length(length), m_hostSplit(quoted)
    {
        if (m_hostSplit)
            SplitCsvStr(std::string(line, length), m_fields, ',');
    }

    // The number in the 1-based `column`; false when the line has fewer fields.
    bool number(int column, float &out) const
    {
        if (!m_hostSplit) {
            const char *field = findField(m_line, m_length, column);
            if (!field)
                return false;
            out = static_cast<float>(CsvFieldNumber(field, m_line + m_length));
            return true;
        }
        if (column < 1 || static_cast<size_t>(column) > m_fields.size())
            return false;
        const std::string &field = m_fields[static_cast<size_t>(column) - 1];
        out = static_cast<float>(CsvFieldNumber(field.c_str(), field.c_str() + field.size()));
        return true;
    }

private:
    const char *m_line;
    size_t m_length;
    bool m_hostSplit;
    std::vector<std::string> m_fields;
};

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

bool CsvLinePoint(const char *line, size_t length, bool quoted, CsvColumns columns, float &x, float &y)
{
    const LineFields fields(line, length, quoted);
    return (columns.x == 0 || fields.number(columns.x, x)) && fields.number(columns.y, y);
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

} // namespace

CsvPlainRun::CsvPlainRun(std::vector<CsvPointSink> sinks) : m_sinks(std::move(sinks))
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
    for (const CsvPointSink &sink : m_sinks) {
        m_xSlot.push_back(sink.columns.x != 0 ? slotOf(m_columns, sink.columns.x) : 0);
        m_ySlot.push_back(slotOf(m_columns, sink.columns.y));
    }
}

// The read fields of one plain line parsed into m_values, or null; the start
// of the next line. Each field skipped or parsed takes at least its comma, so
// a column far past the line's end costs no more than the line.
inline const char *CsvPlainRun::lineFields(const char *line, const char *end)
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
    for (size_t n = 0; n < most; ++n) {
        const char *next = lineFields(line, end);
        if (!next)
            break;
        for (size_t i = 0; i < m_sinks.size(); ++i) {
            if (m_sinks[i].xs)
                m_sinks[i].xs->push_back(static_cast<float>(m_values[m_xSlot[i]]));
            m_sinks[i].ys->push_back(static_cast<float>(m_values[m_ySlot[i]]));
        }
        line = next;
    }
    return line;
}

const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys)
{
    return CsvPlainRun({CsvPointSink{columns, xs, &ys}}).take(line, end, most);
}

} // namespace XYPictureDomain
