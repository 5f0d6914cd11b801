#pragma once
// The point of one CSV data line, read from the fields the host's
// SplitCsvStr gives for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace XYPictureDomain {

// 1-based columns of a line's point; x 0 when X is generated, not read, and
// below 0 for a column that no line holds.
struct CsvColumns {
    int x;
    int y;
};

// The fields of one data line as the host's SplitCsvStr gives them: how it
// treats quotes, blanks and empty fields is the host's. Each field's number
// is read once, however many readers take it.
class CsvLineFields {
public:
    // Splits the line [line, line + length), its end removed.
    void split(const char *line, size_t length);
    // The number of the 1-based `column`; false when the line has fewer fields.
    bool number(int column, float &out);
    // The point of `columns`; false when the line has too few fields.
    bool point(CsvColumns columns, float &x, float &y);

private:
    std::string m_line;
    std::vector<std::string> m_fields;
    std::vector<float> m_numbers; // by field, read in the line numbered in m_readIn
    std::vector<uint32_t> m_readIn;
    uint32_t m_lineNumber = 0; // of the line split last
};

} // namespace XYPictureDomain
