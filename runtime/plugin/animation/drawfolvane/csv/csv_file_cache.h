#pragma once
// The CSV files read during one load of the curves: a file that several
// curves name is read once, and curves that read it with equal settings
// share one result. A file is known by its device and inode, whatever path
// names it, and read again when its size or modification time changed. The
// readers a load expects next are parsed in the same pass as the first one.
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "csv/csv_file.h"

namespace XYPictureDomain {

class CsvFileCache {
public:
    // What reader.ReadFromFile(path) answers, with the values it leaves.
    // Files that are no regular files, larger than the line reader reads in
    // one piece, or past what the cache keeps in all are read as
    // ReadFromFile reads them, and not kept.
    int Read(const QString &path, CCsvFile &reader);

    // The settings of the readers expected to read the file that the next
    // Read names, that one's among them or not. Whatever of them the file's
    // text has no result for yet is parsed along with that Read; a wrong
    // guess costs time, never a result. The result of a Read whose settings
    // are among them once is handed to its reader, not kept.
    void Expect(std::vector<CCsvFile::Settings> settings) { m_expected = std::move(settings); }

private:
    friend struct CsvFileCacheProbe; // the tests' view of m_fileReads

    struct Stamp {
        long long size, seconds, nanoseconds;
        bool operator==(const Stamp &o) const
        {
            return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
        }
    };
    struct Result {
        int code;
        std::vector<float> x, y;
    };
    struct File {
        Stamp stamp;
        QByteArray text;
        std::map<CCsvFile::Settings, Result> results;
    };

    std::map<std::pair<unsigned long long, unsigned long long>, File> m_files; // by device and inode
    long long m_textBytes = 0; // of all kept texts, at most CsvLineReader::kMaxWholeBytes
    int m_fileReads = 0; // times a file was read from its start
    std::vector<CCsvFile::Settings> m_expected;

    int ReadText(File &file, CCsvFile &reader);
    bool askedAgain(const CCsvFile::Settings &settings) const;
};

} // namespace XYPictureDomain
