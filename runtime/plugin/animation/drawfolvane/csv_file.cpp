// CCsvFile: lines before the start row are skipped unsplit; each data line is
// parsed in place, the needed fields found by their commas and read as C
// numbers, so no field is copied. Only a line holding a double quote is split
// by the host.
#include "csv_file.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// strtod of the field that starts at `field`: blanks skipped, the longest
// numeric prefix taken, 0 when there is none. The field ends at a comma or at
// the line's terminator, neither of which a number can contain.
double fieldNumber(const char *field)
{
    return strtod_l(field, nullptr, cLocale());
}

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
    LineFields(const char *line, size_t length) : m_line(line), m_length(length)
    {
        m_hostSplit = std::memchr(line, '"', length) != nullptr;
        if (m_hostSplit)
            SplitCsvStr(std::string(line, length), m_fields, ',');
    }

    // Start of the 1-based `column`, ended by a comma or a NUL; null when the
    // line has fewer fields.
    const char *field(int column) const
    {
        if (!m_hostSplit)
            return findField(m_line, m_length, column);
        if (column < 1 || static_cast<size_t>(column) > m_fields.size())
            return nullptr;
        return m_fields[static_cast<size_t>(column) - 1].c_str();
    }

private:
    const char *m_line;
    size_t m_length;
    bool m_hostSplit = false;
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
    CsvLineReader lines(file);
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
        if (!AppendPoint(lines.line(), lines.length()))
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

bool CCsvFile::AppendPoint(const char *line, size_t length)
{
    const LineFields fields(line, length);
    if (!generatesX()) {
        const char *x = fields.field(m_nXColumn);
        if (!x)
            return false;
        m_vecXValue.push_back(static_cast<float>(fieldNumber(x)));
    }
    const char *y = fields.field(m_nYColumn);
    if (!y)
        return false;
    m_vecYValue.push_back(static_cast<float>(fieldNumber(y)));
    return true;
}

} // namespace XYPictureDomain
