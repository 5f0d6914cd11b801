#pragma once
// What the tests read of a CSV file cache beyond its answers.
#include "csv/csv_file_cache.h"

namespace XYPictureDomain {

struct CsvFileCacheProbe {
    static int fileReads(const CsvFileCache &cache) { return cache.m_fileReads; }
};

} // namespace XYPictureDomain

namespace folvane_test {

// How many times the cache read a file from its start.
inline int FileReads(const XYPictureDomain::CsvFileCache &cache)
{
    return XYPictureDomain::CsvFileCacheProbe::fileReads(cache);
}

} // namespace folvane_test
