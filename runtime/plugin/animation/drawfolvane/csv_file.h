#pragma once
// Reads one curve's X and Y values from comma-separated text, a CSV file or
// the text of a string variable: one line is one point.
#include <QString>
#include <vector>

namespace XYPictureDomain {

class CsvLineReader;

// The number at the start of a field as strtod reads it in the "C" locale;
// the field is NUL-terminated at or after `end`.
double CsvFieldNumber(const char *field, const char *end);

// Results of the two read operations.
enum CsvResult : int {
    kCsvRead = 0,
    kCsvBadData = 2,     // empty text, short line, column below 1, or fewer rows than asked for
    kCsvCannotOpen = 3,  // the file cannot be opened or read
    kCsvTooFewLines = 4, // fewer lines than the start row
};

class CCsvFile {
public:
    // xStep >= 1: X is 0, xStep, 2 * xStep, ... and the X column is not read.
    // rowCount 0: up to 20480 data lines; n > 0: exactly n are needed.
    CCsvFile(int xColumn, int yColumn, int startRow, int rowCount, int xStep);
    virtual ~CCsvFile();

    int ReadFromFile(QString path);
    int ReadFromCSVTable(QString text);
    std::vector<float> &GetXValue() { return m_vecXValue; }
    std::vector<float> &GetYValue() { return m_vecYValue; }
    void ClearAll();

private:
    int Read(CsvLineReader &lines);
    bool AppendPoint(const char *line, size_t length);
    bool generatesX() const { return m_nXStep >= 1; }

    int m_nXStep;
    int m_nXColumn;
    int m_nYColumn;
    int m_nStartRow;
    int m_nRowCount;
    std::vector<float> m_vecXValue;
    std::vector<float> m_vecYValue;
};

} // namespace XYPictureDomain
