#pragma once
// Host tools: directories, file paths, CSV splitting, comparisons, the tick
// counter and the strategy runner.
#include <cstdint>
#include <string>
#include <vector>

#include "qovi_export.h"

// Directory of the host's files; code 0 is the one holding "update.ini".
// Never null; the text stays valid until the directory changes.
QOVI_HOST_API const char *Qovi_GetDirectory(int code);
// 0 when the path names a file the runtime may read.
QOVI_HOST_API int Qovi_GetFilePath(std::string &path);
// Makes an acceptable path absolute in place: 0 (already absolute) or 1
// (rewritten); 2 or more refuses and leaves the path as it was.
QOVI_HOST_API int Qovi_ConvertToAbsPath(std::string &path);
// Appends the fields of `line` split at every `separator`; no quoting, empty
// fields are kept, so an empty line gives one empty field.
QOVI_HOST_API void SplitCsvStr(const std::string &line, std::vector<std::string> &out, char separator);
// Non-zero when |a - b| <= tolerance.
QOVI_HOST_API int Qovi_IsEqual(double a, double b, double tolerance);
// Milliseconds of the host's clock.
QOVI_HOST_API int64_t Qovi_GetTickCount();
// Runs a user strategy; 0 = started.
QOVI_HOST_API int Qovi_Stgy_RunUserStgy(int strategy, int arg);
