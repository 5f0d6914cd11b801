#pragma once
// The point of one CSV data line: the careful reading that takes any line,
// and a quick one for plain lines that gives the same point or declines.
#include <cstddef>
#include <vector>

#include "csv_decimal.h"

namespace XYPictureDomain {

// 1-based columns of a line's point; x 0 when X is generated, not read, and
// below 0 for a column that no line holds.
struct CsvColumns {
    int x;
    int y;
};

// Reads the point of the line [line, line + length), its end removed. A line
// holding a double quote (`quoted`) is split by the host's SplitCsvStr, any
// other at its commas. False when the line has too few fields.
bool CsvLinePoint(const char *line, size_t length, bool quoted, CsvColumns columns, float &x, float &y);

// Where one reader of a plain run puts its points: its columns, its X values
// (null when X is generated) and its Y values.
struct CsvPointSink {
    CsvColumns columns;
    std::vector<float> *xs;
    std::vector<float> *ys;
};

// Plain lines read for several readers at once: a field that several of them
// read is parsed once.
class CsvPlainRun {
public:
    explicit CsvPlainRun(std::vector<CsvPointSink> sinks);

    // Lines from `line` on, as long as each one's needed fields are plain
    // decimal numbers, each ended by a comma or the line end, and its "\n"
    // lies before `end`, and at most `most` of them: their points, as
    // CsvLinePoint reads them, appended to every sink. Answers the start of
    // the first line not taken, which is then left to CsvLinePoint. [line,
    // end) holds no double quote, so that no line reaching past `end` is
    // taken. A line that one sink alone would take but the run declines is
    // read just the same by CsvLinePoint.
    const char *take(const char *line, const char *end, size_t most);

private:
    // Lines parsed between two appends to the sinks.
    static constexpr size_t kBlockLines = 256;

    const char *lineFields(const char *line, const char *end, size_t row);
    const char *quickFields(const char *line, const char *end, size_t row);
    const char *carefulFields(const char *line, const char *end);
    float *lane(size_t slot) { return m_lanes.data() + slot * kBlockLines; }
    float *divisors(size_t slot) { return m_divisors.data() + slot * kBlockLines; }
    void append(size_t rows);

    std::vector<CsvPointSink> m_sinks;
    std::vector<int> m_columns;    // the columns read, ascending; empty when a sink is unusable
    std::vector<double> m_values;  // of the line being read, by m_columns
    std::vector<CsvDecimal> m_decimals; // of the line being read: its quick decimals,
    std::vector<char> m_quick;          // where m_quick is set
    std::vector<float> m_lanes;    // by m_columns, the points of up to kBlockLines lines,
    std::vector<float> m_divisors; // each its lane's value divided by its divisor
    std::vector<size_t> m_xSlot;   // by sink, its X and Y in m_columns
    std::vector<size_t> m_ySlot;
};

// The same for one reader.
const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys);

} // namespace XYPictureDomain
