// CsvFileCache: the text of each file read once, the results of each reader
// setting computed once.
#include "csv_file_cache.h"

#include <QFile>

#include "csv_lines.h"
#include "platform_calls.h"

namespace XYPictureDomain {

int CsvFileCache::Read(const QString &path, CCsvFile &reader)
{
    reader.ClearAll();
    QFile file(path); // closed on every return
    if (!file.open(QIODevice::ReadOnly))
        return kCsvCannotOpen;
    FileStamp info;
    if (!RegularFileStamp(file.handle(), info) || info.size > CsvLineReader::kMaxWholeBytes)
        return reader.ReadFromDevice(file);
    const Stamp stamp{info.size, info.seconds, info.nanoseconds};
    const std::pair<unsigned long long, unsigned long long> key{info.device, info.file};
    auto found = m_files.find(key);
    if (found == m_files.end() || !(found->second.stamp == stamp)) {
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
        found = m_files.emplace(key, File{stamp, std::move(text), {}}).first;
    }
    File &cached = found->second;
    const CCsvFile::Settings settings = reader.GetSettings();
    auto result = cached.results.find(settings);
    if (result == cached.results.end()) {
        const int code = reader.ReadFromFileText(cached.text);
        result = cached.results.emplace(settings, Result{code, reader.GetXValue(), reader.GetYValue()}).first;
        return code;
    }
    reader.GetXValue() = result->second.x;
    reader.GetYValue() = result->second.y;
    return result->second.code;
}

} // namespace XYPictureDomain
