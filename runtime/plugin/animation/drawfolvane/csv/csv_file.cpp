// CCsvFile: lines before the start row are skipped unsplit; each data line is
// split by the host's SplitCsvStr, once for all the readers of a pass.
#include "csv/csv_file.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "csv/csv_line_point.h"
#include "csv/csv_lines.h"
#include "object/curve_limits.h"
#include "sources/generated_x.h"
#include "csv/platform_calls.h"
#include "qt_text.h"

namespace XYPictureDomain {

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
    ReadOnlyFile opened(path);
    QFile file; // closed on every return
    if (!opened.handTo(file))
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
    std::vector<int> codes;
    ReadTogether(lines, {this}, codes);
    return codes[0];
}

// Readers are grouped by start row and row count, and each group gets its own pass over a fresh
// CsvLineReader of the same text. For example, readers with (startRow, rowCount) of (1,0), (3,0)
// and (1,0) give two passes: one for readers 0 and 2, one for reader 1. Each group's codes are
// then written back at the readers' original indices.
void CCsvFile::ReadFromFileText(const QByteArray &text, const std::vector<CCsvFile *> &readers, std::vector<int> &codes)
{
    codes.assign(readers.size(), kCsvRead);
    // Readers that count their lines alike share a pass.
    std::map<std::pair<int, int>, std::vector<size_t>> passes;
    for (size_t i = 0; i < readers.size(); ++i)
        passes[{readers[i]->m_nStartRow, readers[i]->m_nRowCount}].push_back(i);
    for (const auto &pass : passes) {
        std::vector<CCsvFile *> group;
        for (const size_t i : pass.second) {
            readers[i]->ClearAll();
            group.push_back(readers[i]);
        }
        CsvLineReader lines(text);
        std::vector<int> groupCodes;
        ReadTogether(lines, group, groupCodes);
        for (size_t k = 0; k < pass.second.size(); ++k)
            codes[pass.second[k]] = groupCodes[k];
    }
}

namespace {

// The readers of one pass still reading: each line goes to them all, and a
// reader that meets a bad line stops where its own read would stop.
class ActiveReaders {
public:
    ActiveReaders(const std::vector<CCsvFile *> &readers, std::vector<int> &codes) : m_codes(codes)
    {
        m_codes.assign(readers.size(), kCsvRead);
        for (size_t i = 0; i < readers.size(); ++i)
            m_active.push_back(i);
    }
    const std::vector<size_t> &indices() const { return m_active; }
    bool empty() const { return m_active.empty(); }
    // The index must still be active, since the result of find is erased unchecked. Erasing keeps
    // the remaining indices in order.
    void stop(size_t i, int code)
    {
        m_codes[i] = code;
        m_active.erase(std::find(m_active.begin(), m_active.end(), i));
    }
    void stopAll(int code)
    {
        while (!m_active.empty())
            stop(m_active.back(), code);
    }

private:
    std::vector<int> &m_codes;
    std::vector<size_t> m_active;
};

} // namespace

void CCsvFile::ReadTogether(CsvLineReader &lines, const std::vector<CCsvFile *> &readers, std::vector<int> &codes)
{
    // Every code starts as kCsvRead before the empty check, so an empty group still leaves codes
    // sized to it.
    ActiveReaders active(readers, codes);
    if (readers.empty())
        return;
    // Only the first reader's start row and row count are used, so callers must pass readers that
    // agree on both.
    const int startRow = readers[0]->m_nStartRow;
    const int rowCount = readers[0]->m_nRowCount;
    // A row count of 0 reads up to kMaxCurvePoints lines. A negative one gives a negative limit,
    // so the first data line ends the loop, and the reserve is clamped to 0.
    const int64_t limit = rowCount != 0 ? rowCount : kMaxCurvePoints;
    const auto expected = static_cast<size_t>(std::clamp<int64_t>(limit, 0, kMaxCurvePoints));
    for (CCsvFile *reader : readers) {
        reader->m_vecXValue.reserve(expected);
        reader->m_vecYValue.reserve(expected);
    }
    CsvLineFields fields;
    int64_t linesRead = 0;
    int64_t dataLines = 0;
    for (;;) {
        const bool dataLine = linesRead + 1 >= startRow;
        const CsvLineReader::Next next = lines.next(dataLine && dataLines < limit);
        if (next == CsvLineReader::Next::end)
            break;
        if (next == CsvLineReader::Next::readError)
            return active.stopAll(kCsvCannotOpen);
        if (next == CsvLineReader::Next::tooLong)
            return active.stopAll(kCsvBadData);
        ++linesRead;
        if (!dataLine)
            continue;
        // Data lines past the limit end the read without error: with rowCount 5, the sixth data
        // line stops it.
        if (++dataLines > limit)
            break;
        // One split of the line serves every reader.
        fields.split(lines.line(), lines.length());
        // Walking backwards means an erase in stop shifts only the entries already visited.
        for (size_t k = active.indices().size(); k-- > 0;) { // a stop moves only the later ones
            const size_t i = active.indices()[k];
            if (!readers[i]->AppendPoint(fields))
                active.stop(i, kCsvBadData);
        }
        if (active.empty())
            return;
    }
    // The indices are copied because stop erases from the vector being walked.
    for (const size_t i : std::vector<size_t>(active.indices())) {
        CCsvFile &reader = *readers[i];
        // For example, startRow 10 and a nine-line text gives kCsvTooFewLines. A positive row
        // count that the data lines did not reach gives kCsvBadData.
        if (linesRead < startRow)
            active.stop(i, kCsvTooFewLines);
        else if (rowCount > 0 && dataLines < rowCount)
            active.stop(i, kCsvBadData);
        else if (reader.generatesX())
            reader.m_vecXValue = generatedX(reader.m_vecYValue.size(), reader.m_nXStep);
    }
}

CsvColumns CCsvFile::columns() const
{
    // X column 0 tells CsvLineFields::point to skip reading X.
    if (generatesX())
        return {0, m_nYColumn};
    // A read X column below 1 is one that no line holds.
    return {m_nXColumn >= 1 ? m_nXColumn : -1, m_nYColumn};
}

bool CCsvFile::AppendPoint(CsvLineFields &fields)
{
    float x = 0;
    float y = 0;
    // A missing field pushes nothing, so X and Y stay equal in length up to the bad line.
    if (!fields.point(columns(), x, y))
        return false;
    if (!generatesX())
        m_vecXValue.push_back(x);
    m_vecYValue.push_back(y);
    return true;
}

} // namespace XYPictureDomain
