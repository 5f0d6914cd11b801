// CCsvFile: lines before the start row are skipped unsplit; each data line is
// parsed in place, the needed fields found by their commas and read as C
// numbers, so no field is copied. Only a line holding a double quote is split
// by the host.
#include "csv_file.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <locale.h>
#include <string>
#include <vector>

#include "csv_lines.h"
#include "curve_limits.h"
#include "generated_x.h"
#include "qovi_tools.h"
#include "qt_text.h"

namespace XYPictureDomain {
namespace {

// The process locale follows the environment; CSV numbers never do.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// strtod in the "C" locale of the number at the start of [field, end): blanks
// skipped, the longest numeric prefix taken, 0 when there is none. Plain
// decimal numbers go through std::from_chars, which rounds them as strtod
// does; strtod itself reads the rest: infinities, NaNs (with their payload),
// hexadecimal numbers, results beyond the double range and whatever is no
// number. strtod stops at the byte at `end` at the latest, once blanks are
// behind it: those it would skip past the field's end.
double CsvFieldNumber(const char *field, const char *end)
{
    while (field < end && isCBlank(*field))
        ++field;
    if (field == end)
        return 0;
    const char *number = field < end && *field == '+' ? field + 1 : field;
    const char *digits = number == field && number < end && *number == '-' ? number + 1 : number;
    const bool hex = end - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const bool plainDecimal = digits < end && ((*digits >= '0' && *digits <= '9') || *digits == '.') && !hex;
    if (plainDecimal) {
        double value = 0;
        if (std::from_chars(number, end, value).ec == std::errc())
            return value;
    }
    return strtod_l(field, nullptr, cLocale());
}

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

} // namespace

CCsvFile::CCsvFile(int xColumn, int yColumn, int startRow, int rowCount, int xStep)
    : m_nXStep(xStep), m_nXColumn(xColumn), m_nYColumn(yColumn), m_nStartRow(startRow), m_nRowCount(rowCount)
{
}

CCsvFile::~CCsvFile() = default;

void CCsvFile::ClearAll()
{
    m_vecXValue.clear();
    m_vecYValue.clear();
}

int CCsvFile::ReadFromFile(QString path)
{
    ClearAll();
    QFile file(path); // closed on every return
    if (!file.open(QIODevice::ReadOnly))
        return kCsvCannotOpen;
    return ReadFromDevice(file);
}

int CCsvFile::ReadFromDevice(QIODevice &device)
{
    ClearAll();
    CsvLineReader lines(device);
    return Read(lines);
}

int CCsvFile::ReadFromFileText(const QByteArray &text)
{
    ClearAll();
    CsvLineReader lines(text);
    return Read(lines);
}

int CCsvFile::ReadFromCSVTable(QString text)
{
    ClearAll();
    if (text.isEmpty())
        return kCsvBadData;
    CsvLineReader lines(toAsciiText(text));
    return Read(lines);
}

int CCsvFile::Read(CsvLineReader &lines)
{
    const int64_t limit = m_nRowCount != 0 ? m_nRowCount : kMaxCurvePoints;
    const auto expected = static_cast<size_t>(std::clamp<int64_t>(limit, 0, kMaxCurvePoints));
    m_vecXValue.reserve(expected);
    m_vecYValue.reserve(expected);
    int64_t linesRead = 0;
    int64_t dataLines = 0;
    for (;;) {
        const bool dataLine = linesRead + 1 >= m_nStartRow;
        const CsvLineReader::Next next = lines.next(dataLine && dataLines < limit);
        if (next == CsvLineReader::Next::end)
            break;
        if (next == CsvLineReader::Next::readError)
            return kCsvCannotOpen;
        if (next == CsvLineReader::Next::tooLong)
            return kCsvBadData;
        ++linesRead;
        if (!dataLine)
            continue;
        if (++dataLines > limit)
            break;
        if (!AppendPoint(lines.line(), lines.length(), lines.lineHasQuote()))
            return kCsvBadData;
    }
    if (linesRead < m_nStartRow)
        return kCsvTooFewLines;
    if (m_nRowCount > 0 && dataLines < m_nRowCount)
        return kCsvBadData;
    if (generatesX())
        m_vecXValue = generatedX(m_vecYValue.size(), m_nXStep);
    return kCsvRead;
}

bool CCsvFile::AppendPoint(const char *line, size_t length, bool quoted)
{
    const LineFields fields(line, length, quoted);
    float value = 0;
    if (!generatesX()) {
        if (!fields.number(m_nXColumn, value))
            return false;
        m_vecXValue.push_back(value);
    }
    if (!fields.number(m_nYColumn, value))
        return false;
    m_vecYValue.push_back(value);
    return true;
}

} // namespace XYPictureDomain
