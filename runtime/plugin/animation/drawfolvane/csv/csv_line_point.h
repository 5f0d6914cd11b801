#pragma once
// The point of one CSV data line: the careful reading that takes any line,
// and a quick one for plain lines that gives the same point or declines.
#include <cstddef>
#include <vector>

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

// Lines from `line` on, as long as each one's needed fields are plain decimal
// numbers, each ended by a comma or the line end, and its "\n" lies before
// `end`, and at most `most` of them: their points, as CsvLinePoint reads them,
// appended to xs (null when X is generated) and ys. Answers the start of the
// first line not taken, which is then left to CsvLinePoint. [line, end) holds
// no double quote, so that no line reaching past `end` is taken.
const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys);

} // namespace XYPictureDomain
