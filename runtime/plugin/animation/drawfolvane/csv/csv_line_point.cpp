// CsvLineFields: one host split a line, its fields' numbers read on demand.
#include "csv/csv_line_point.h"

#include <algorithm>

#include "csv/csv_number.h"
#include "qovi_tools.h"

namespace XYPictureDomain {

void CsvLineFields::split(const char *line, size_t length)
{
    m_line.assign(line, length);
    m_fields.clear();
    SplitCsvStr(m_line, m_fields, ',');
    if (m_numbers.size() < m_fields.size()) {
        m_numbers.resize(m_fields.size());
        m_readIn.resize(m_fields.size(), 0);
    }
    if (++m_lineNumber == 0) { // wrapped: no field is read in this line
        std::fill(m_readIn.begin(), m_readIn.end(), 0);
        m_lineNumber = 1;
    }
}

bool CsvLineFields::number(int column, float &out)
{
    if (column < 1 || static_cast<size_t>(column) > m_fields.size())
        return false;
    const auto i = static_cast<size_t>(column) - 1;
    if (m_readIn[i] != m_lineNumber) {
        m_numbers[i] = CsvFieldNumber(m_fields[i].c_str());
        m_readIn[i] = m_lineNumber;
    }
    out = m_numbers[i];
    return true;
}

bool CsvLineFields::point(CsvColumns columns, float &x, float &y)
{
    return (columns.x == 0 || number(columns.x, x)) && number(columns.y, y);
}

} // namespace XYPictureDomain
