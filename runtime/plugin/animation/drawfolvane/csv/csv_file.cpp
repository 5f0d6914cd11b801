// CCsvFile: lines before the start row are skipped unsplit; each data line is
// parsed in place, a plain one field after field, any other through its
// commas, or by the host when it holds a double quote.
#include "csv_file.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "csv_decimal.h"
#include "csv_line_point.h"
#include "csv_lines.h"
#include "curve_limits.h"
#include "generated_x.h"
#include "platform_calls.h"
#include "qt_text.h"

namespace XYPictureDomain {
namespace {

bool isCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// strtod in the "C" locale of the number at the start of [field, end): blanks
// skipped, the longest numeric prefix taken, 0 when there is none. Plain
// decimal numbers go through CsvFromChars, which rounds them as strtod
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
        if (CsvFromChars(number, end, value).ec == std::errc())
            return value;
    }
    return CLocaleStrtod(field);
}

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
        const int64_t plain = AppendPlainPoints(lines, limit - dataLines);
        linesRead += plain;
        dataLines += plain;
    }
    if (linesRead < m_nStartRow)
        return kCsvTooFewLines;
    if (m_nRowCount > 0 && dataLines < m_nRowCount)
        return kCsvBadData;
    if (generatesX())
        m_vecXValue = generatedX(m_vecYValue.size(), m_nXStep);
    return kCsvRead;
}

CsvColumns CCsvFile::columns() const
{
    if (generatesX())
        return {0, m_nYColumn};
    // A read X column below 1 is one that no line holds.
    return {m_nXColumn >= 1 ? m_nXColumn : -1, m_nYColumn};
}

bool CCsvFile::AppendPoint(const char *line, size_t length, bool quoted)
{
    float x = 0;
    float y = 0;
    if (!CsvLinePoint(line, length, quoted, columns(), x, y))
        return false;
    if (!generatesX())
        m_vecXValue.push_back(x);
    m_vecYValue.push_back(y);
    return true;
}

int64_t CCsvFile::AppendPlainPoints(CsvLineReader &lines, int64_t most)
{
    const size_t before = m_vecYValue.size();
    const char *next = CsvPlainLinePoints(lines.unread(), lines.plainEnd(), columns(), static_cast<size_t>(most),
                                          generatesX() ? nullptr : &m_vecXValue, m_vecYValue);
    lines.skipLine(next);
    return static_cast<int64_t>(m_vecYValue.size() - before);
}

} // namespace XYPictureDomain
