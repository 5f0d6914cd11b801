// The careful reading finds fields by their commas and reads them as strtod
// does; the quick one parses field after field where they lie, the way a
// minimal reader would, and checks the line along the way.
#include "csv_line_point.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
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

// The point of one plain line, or null; columns checked by the caller.
inline const char *plainLinePoint(const char *line, const char *end, CsvColumns columns, float &x, float &y)
{
    const int last = std::max(columns.x, columns.y);
    // Each number parsed into its own place, converted once the line is
    // checked: the next parse does not wait for a conversion.
    double xValue = 0;
    double yValue = 0;
    const char *p = line;
    for (int k = 1;; ++k) {
        if (k == columns.x || k == columns.y) {
            if (!startsPlainNumber(p, end))
                return nullptr;
            double &value = k == columns.y ? yValue : xValue;
            const auto parsed = CsvFromChars(p, end, value);
            // Hexadecimal numbers stop at their "x" here and so decline.
            if (parsed.ec != std::errc() || parsed.ptr == end || !endsField(*parsed.ptr))
                return nullptr;
            if (k == columns.x && k == columns.y)
                xValue = yValue;
            p = parsed.ptr;
        } else {
            while (p < end && *p != ',' && *p != '\n' && *p != '\r')
                ++p;
            if (p == end || *p != ',')
                return nullptr;
        }
        if (k == last)
            break;
        if (*p != ',')
            return nullptr;
        ++p;
    }
    // The rest of the line is no field that is read; its length is bounded.
    const auto *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!newline || newline - line > CsvLineReader::kMaxLineBytes)
        return nullptr;
    if (columns.x != 0)
        x = static_cast<float>(xValue);
    y = static_cast<float>(yValue);
    return newline + 1;
}

} // namespace

const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys)
{
    if (columns.y < 1 || columns.x < 0 || (columns.x != 0) != (xs != nullptr))
        return line;
    float x = 0;
    float y = 0;
    for (size_t n = 0; n < most; ++n) {
        const char *next = plainLinePoint(line, end, columns, x, y);
        if (!next)
            break;
        if (xs)
            xs->push_back(x);
        ys.push_back(y);
        line = next;
    }
    return line;
}

} // namespace XYPictureDomain
