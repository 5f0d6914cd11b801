// CsvFileCache: the text of each file read once, the results of each reader
// setting computed once.
#include "csv/csv_file_cache.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "csv/csv_lines.h"
#include "csv/platform_calls.h"

namespace XYPictureDomain {

int CsvFileCache::Read(const QString &path, CCsvFile &reader)
{
    reader.ClearAll();
    ReadOnlyFile opened(path); // closed on every return
    if (!opened.isOpen())
        return kCsvCannotOpen;
    FileStamp info;
    const bool whole = RegularFileStamp(opened.descriptor(), info) && info.size <= CsvLineReader::kMaxWholeBytes;
    const Stamp stamp{info.size, info.seconds, info.nanoseconds};
    const std::pair<unsigned long long, unsigned long long> key{info.device, info.file};
    auto found = whole ? m_files.find(key) : m_files.end();
    if (whole && found != m_files.end() && found->second.stamp == stamp)
        return ReadText(found->second, reader);
    QFile file;
    if (!opened.handTo(file))
        return kCsvCannotOpen;
    if (!whole)
        return reader.ReadFromDevice(file);
    QByteArray text;
    switch (CsvLineReader::readText(file, text)) {
    case CsvLineReader::Text::read: break;
    case CsvLineReader::Text::readError: return kCsvCannotOpen;
    case CsvLineReader::Text::tooLarge: // grown since: read it as it is now
        return file.seek(0) ? reader.ReadFromDevice(file) : kCsvCannotOpen;
    }
    ++m_fileReads;
    if (found != m_files.end()) {
        m_textBytes -= found->second.text.size();
        m_files.erase(found);
    }
    if (m_textBytes + text.size() > CsvLineReader::kMaxWholeBytes)
        return reader.ReadFromFileText(text);
    m_textBytes += text.size();
    return ReadText(m_files.emplace(key, File{stamp, std::move(text), {}}).first->second, reader);
}

// Whether a reader of these settings may ask after this one: it is expected
// again, or the load gave no guess for it. A result no later reader is
// expected to ask for is handed over instead of copied; a wrong guess only
// costs a parse.
bool CsvFileCache::askedAgain(const CCsvFile::Settings &settings) const
{
    return std::count(m_expected.begin(), m_expected.end(), settings) != 1;
}

// The reader's result, parsed together with the expected readers' that are
// not kept yet.
int CsvFileCache::ReadText(File &file, CCsvFile &reader)
{
    const CCsvFile::Settings settings = reader.GetSettings();
    auto result = file.results.find(settings);
    if (result == file.results.end()) {
        std::vector<CCsvFile> others;
        others.reserve(m_expected.size());
        for (const CCsvFile::Settings &s : m_expected) {
            const bool known =
                s == settings || file.results.count(s) != 0 ||
                std::any_of(others.begin(), others.end(), [&](const CCsvFile &o) { return o.GetSettings() == s; });
            if (!known)
                others.emplace_back(s.xColumn, s.yColumn, s.startRow, s.rowCount, s.xStep);
        }
        std::vector<CCsvFile *> readers{&reader};
        for (CCsvFile &other : others)
            readers.push_back(&other);
        std::vector<int> codes;
        CCsvFile::ReadFromFileText(file.text, readers, codes);
        for (size_t i = 1; i < readers.size(); ++i)
            file.results.emplace(readers[i]->GetSettings(), Result{codes[i], std::move(readers[i]->GetXValue()),
                                                                   std::move(readers[i]->GetYValue())});
        if (askedAgain(settings))
            file.results.emplace(settings, Result{codes[0], reader.GetXValue(), reader.GetYValue()});
        return codes[0];
    }
    const int code = result->second.code;
    if (askedAgain(settings)) {
        reader.GetXValue() = result->second.x;
        reader.GetYValue() = result->second.y;
    } else {
        reader.GetXValue() = std::move(result->second.x);
        reader.GetYValue() = std::move(result->second.y);
        file.results.erase(result);
    }
    return code;
}

} // namespace XYPictureDomain
