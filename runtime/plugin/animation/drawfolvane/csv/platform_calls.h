#pragma once
// The CSV reader's two calls into the operating system, for Linux and for
// Windows: reading a number in the "C" locale, and what identifies an open
// file and its version.

namespace XYPictureDomain {

// strtod of text in the "C" locale, whatever locale the process has.
double CLocaleStrtod(const char *text, char **end = nullptr);

struct FileStamp {
    unsigned long long device = 0, file = 0; // which file, whatever path names it
    long long size = 0, seconds = 0, nanoseconds = 0; // which version of it
};

// The stamp of the regular file open as C runtime descriptor fd; false when
// it is no regular file or the system cannot tell.
bool RegularFileStamp(int fd, FileStamp &stamp);

} // namespace XYPictureDomain
