#pragma once
// The point of one CSV data line: the careful reading that takes any line,
// and a quick one for plain lines that gives the same point or declines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "csv_decimal.h"
#include "csv_line_split.h"
#include "csv_short_fields.h"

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
    std::vector<float> m_numbers; // by field, where m_read is set
    std::vector<char> m_read;
};

// Reads the point of the line [line, line + length), its end removed, from
// the host's fields of it. False when the line has too few fields.
bool CsvLinePoint(const char *line, size_t length, bool quoted, CsvColumns columns, float &x, float &y);

// Where one reader of a plain run puts its points: its columns, its X values
// (null when X is generated) and its Y values.
struct CsvPointSink {
    CsvColumns columns;
    std::vector<float> *xs;
    std::vector<float> *ys;
};

// Plain lines read for several readers at once: a field that several of them
// read is parsed once. A block of lines is split first, by CsvLineSplit
// where it is usable with the AVX-512 kernel and field by field elsewhere,
// and its short fields are converted by a kernel after; a line with a field
// the kernel declines is read again one field at a time.
class CsvPlainRun {
public:
    explicit CsvPlainRun(std::vector<CsvPointSink> sinks);
    // The same with the given kernel, or the scalar one where it is not available.
    CsvPlainRun(std::vector<CsvPointSink> sinks, CsvFieldKernel kernel);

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
    static_assert(kBlockLines % 64 == 0 && kBlockLines % kCsvShortStep == 0);

    size_t takeBlock(const char *&line, const char *end, size_t block);
    size_t settleBlock(const char *end, size_t rows);
    template <bool split>
    const char *quickFields(const char *line, const char *end, size_t row);
    const char *carefulRow(const char *line, const char *end, size_t row);
    const char *carefulFields(const char *line, const char *end);
    size_t at(size_t slot, size_t row) const { return row * m_stride + slot; }
    void append(size_t rows);

    std::vector<CsvPointSink> m_sinks;
    CsvFieldKernel m_kernel;
    std::vector<int> m_columns;    // the columns read, ascending; empty when a sink is unusable
    std::vector<double> m_values;  // of the line being read, by m_columns
    std::vector<CsvDecimal> m_decimals; // of the line being read: its quick decimals,
    std::vector<char> m_quick;          // where m_quick is set
    size_t m_stride = 0;           // slots a row: m_columns' count
    std::vector<float> m_lanes;    // by row and slot, the points of up to kBlockLines lines
    std::vector<float> m_slotPoints;    // by slot, kBlockLines apart, the points of the rows appended last
    std::vector<float *> m_slotColumns; // by slot, its place there
    std::vector<size_t> m_xSlot;   // by sink, its X and Y in m_columns
    std::vector<size_t> m_ySlot;
    // A block split for the kernel: by row and slot, each read field's
    // short form; by row, its line. The vector split, with the AVX-512
    // kernel where it is usable.
    CsvLineSplit m_lineSplit{std::vector<int>{}};
    std::vector<uint64_t> m_words;
    std::vector<uint8_t> m_forms;
    std::vector<uint64_t> m_declined; // a bit a field, as m_words
    std::vector<const char *> m_lineStarts;
    std::vector<char> m_carefulRows; // read carefully while split
};

// The same for one reader.
const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys);
const char *CsvPlainLinePoints(const char *line, const char *end, CsvColumns columns, size_t most,
                               std::vector<float> *xs, std::vector<float> &ys, CsvFieldKernel kernel);

} // namespace XYPictureDomain
