// Linux: strtod_l, open and fstat. Windows: the C runtime's strtod, told the
// locale's decimal point, _wopen, and the file's volume and file index.
#include "csv/platform_calls.h"

#include <QFile>
#include <QString>
#include <cstdlib>

#ifdef _WIN32
#include <cctype>
#include <clocale>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace XYPictureDomain {

#ifdef _WIN32

// The Windows C runtime has no strtod_l that reads hexadecimal numbers,
// infinities and NaNs. Under a locale whose decimal point is not '.', strtod
// reads a copy of the number's bytes with '.' made that point and that point
// made a stop. Text that holds no number is 0, as strtod_l answers: the
// Windows strtod keeps the sign of a lone "-".
double CLocaleStrtod(const char *text, char **end)
{
    char *stop = nullptr;
    double value = 0;
    const char point = *std::localeconv()->decimal_point;
    if (point == '.' || point == '\0') {
        value = std::strtod(text, &stop);
    } else {
        const auto numberByte = [point](char c) {
            return c != point && c != '\0' &&
                   (std::strchr(" \t\n\v\f\r+-.()_", c) || std::isalnum(static_cast<unsigned char>(c)));
        };
        std::string copy;
        for (const char *p = text; numberByte(*p); ++p)
            copy += *p == '.' ? point : *p;
        char *copyEnd = nullptr;
        value = std::strtod(copy.c_str(), &copyEnd);
        stop = const_cast<char *>(text) + (copyEnd - copy.c_str());
    }
    if (stop == text)
        value = 0;
    if (end)
        *end = stop;
    return value;
}

namespace {

int openForReading(const QString &path)
{
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void closeDescriptor(int fd)
{
    _close(fd);
}

} // namespace

bool RegularFileStamp(int fd, FileStamp &stamp)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const auto wide = [](DWORD high, DWORD low) { return (static_cast<unsigned long long>(high) << 32) | low; };
    const unsigned long long written = wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = wide(info.nFileIndexHigh, info.nFileIndexLow);
    stamp.size = static_cast<long long>(wide(info.nFileSizeHigh, info.nFileSizeLow));
    stamp.seconds = static_cast<long long>(written / 10000000); // 100 ns ticks
    stamp.nanoseconds = static_cast<long long>(written % 10000000) * 100;
    return true;
}

#else

double CLocaleStrtod(const char *text, char **end)
{
    // The process locale follows the environment; CSV numbers never do.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, cLocale);
}

namespace {

int openForReading(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

void closeDescriptor(int fd)
{
    ::close(fd);
}

} // namespace

bool RegularFileStamp(int fd, FileStamp &stamp)
{
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.device = info.st_dev;
    stamp.file = info.st_ino;
    stamp.size = info.st_size;
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return true;
}

#endif

ReadOnlyFile::ReadOnlyFile(const QString &path)
{
    // A NUL would end the name the system opens before the caller's does.
    if (!path.isEmpty() && !path.contains(QChar(0)))
        m_fd = openForReading(path);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        closeDescriptor(m_fd);
}

bool ReadOnlyFile::handTo(QFile &file)
{
    if (m_fd < 0 || !file.open(m_fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    m_fd = -1;
    return true;
}

} // namespace XYPictureDomain
