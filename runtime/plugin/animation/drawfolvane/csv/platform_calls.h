#pragma once
// The CSV reader's calls into the operating system, for Linux and for
// Windows: reading a number in the "C" locale, opening a file, and what
// identifies an open file and its version.
class QFile;
class QString;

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

// A file open for reading as a C runtime descriptor, closed with this
// object unless handed to a QFile. Opening it costs the system one call,
// where a QFile asks after the file once more.
class ReadOnlyFile {
public:
    // Not open when the file cannot be opened, or the path holds a NUL.
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    // The descriptor opened in `file`, which closes it from then on; false,
    // and closed here still, when `file` refuses it.
    bool handTo(QFile &file);

private:
    int m_fd = -1;
};

} // namespace XYPictureDomain
