#pragma once
// Reads one curve's X and Y values from comma-separated text, a CSV file or
// the text of a string variable: one line is one point.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <tuple>
#include <vector>

class QIODevice;

namespace XYPictureDomain {

class CsvLineFields;
class CsvLineReader;
struct CsvColumns;

// Results of the two read operations.
enum CsvResult : int {
    kCsvRead = 0,
    kCsvBadData = 2, // empty text, short line, column below 1, or fewer rows than asked for
    kCsvCannotOpen = 3, // the file cannot be opened or read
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
    // The file's bytes from an open device, or its whole text as
    // CsvLineReader::readText gives it: what ReadFromFile answers for them.
    int ReadFromDevice(QIODevice &device);
    int ReadFromFileText(const QByteArray &text);
    // Several readers of one such text in one pass over it per start row and
    // row count: each reader is left with what its own ReadFromFileText
    // leaves, and codes[i] is what it answers.
    static void ReadFromFileText(const QByteArray &text, const std::vector<CCsvFile *> &readers,
                                 std::vector<int> &codes);
    std::vector<float> &GetXValue() { return m_vecXValue; }
    std::vector<float> &GetYValue() { return m_vecYValue; }
    void ClearAll();

    // Readers with equal settings read the same values from the same text.
    struct Settings {
        int xColumn, yColumn, startRow, rowCount, xStep;
        bool operator<(const Settings &o) const
        {
            return std::tie(xColumn, yColumn, startRow, rowCount, xStep) <
                   std::tie(o.xColumn, o.yColumn, o.startRow, o.rowCount, o.xStep);
        }
        bool operator==(const Settings &o) const { return !(*this < o) && !(o < *this); }
    };
    Settings GetSettings() const { return {m_nXColumn, m_nYColumn, m_nStartRow, m_nRowCount, m_nXStep}; }

private:
    int Read(CsvLineReader &lines);
    // Readers of equal start row and row count; codes by reader.
    static void ReadTogether(CsvLineReader &lines, const std::vector<CCsvFile *> &readers, std::vector<int> &codes);
    bool AppendPoint(CsvLineFields &fields);
    CsvColumns columns() const;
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
