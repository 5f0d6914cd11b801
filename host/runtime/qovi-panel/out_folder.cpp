// Component-by-component opens with O_NOFOLLOW, from a descriptor of the
// output folder, so nothing in the folder can redirect a write outside it.
#include "out_folder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "json_fields.h"

namespace qovi_panel {
#ifndef _WIN32 // out_folder_win32.cpp writes on Windows
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string failure(const QString &what, const char *why)
{
    return "cannot write " + what.toStdString() + ": " + why;
}

// Why opening `name` in `parent` failed with `error`; a link is named as
// such, whichever error the open gave for it.
std::string failure(const QString &what, int parent, const QByteArray &name, int error)
{
    struct stat info {};
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return failure(what, "it is a symbolic link");
    if (error == ENOTDIR)
        return failure(what, "a part of the path is not a folder");
    if (error == ENXIO)
        return failure(what, "it is not a regular file");
    return failure(what, std::strerror(error));
}

// The folder `name` inside `parent`, made when missing; never through a link.
int open_folder(int parent, const QByteArray &name)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name.constData(), flags);
    if (fd < 0 && errno == ENOENT && (::mkdirat(parent, name.constData(), 0777) == 0 || errno == EEXIST))
        fd = ::openat(parent, name.constData(), flags);
    return fd;
}

bool write_all(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

} // namespace
#endif

QString path_inside(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (path.isEmpty() || QDir::isAbsolutePath(path) || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")) || clean == QLatin1String("."))
        throw InputError("the path \"" + path.toStdString() + "\" must name a file inside the output folder");
    return clean;
}

#ifndef _WIN32
std::string make_folder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Each folder on the way, from the top down; one that exists is passed.
    for (int at = absolute.indexOf(QLatin1Char('/'), 1);; at = absolute.indexOf(QLatin1Char('/'), at + 1)) {
        const QString prefix = at < 0 ? absolute : absolute.left(at);
        if (::mkdir(QFile::encodeName(prefix).constData(), 0777) != 0 && errno != EEXIST)
            return "cannot make the folder " + prefix.toStdString() + ": " + std::strerror(errno);
        if (at < 0)
            break;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0)
        return "cannot make the folder " + absolute.toStdString() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "cannot make the folder " + absolute.toStdString() + ": it exists and is not a folder";
    return {};
}

std::string write_inside(const QString &folder, const QString &relative, const QByteArray &bytes)
{
    const QString shown = QDir(folder).filePath(relative);
    // The output folder itself is the user's choice and may be reached through a link.
    Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return failure(shown, std::strerror(errno));
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QByteArray name = QFile::encodeName(parts.takeLast());
    for (const QString &part : parts) {
        const QByteArray folder_name = QFile::encodeName(part);
        Descriptor next(open_folder(dir.get(), folder_name));
        if (next.get() < 0)
            return failure(shown, dir.get(), folder_name, errno);
        dir = std::move(next);
    }
    // O_NONBLOCK: opening a FIFO must not wait for a reader. Truncate only
    // once the target is known to be a regular file.
    Descriptor file(
        ::openat(dir.get(), name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return failure(shown, dir.get(), name, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failure(shown, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failure(shown, "it is not a regular file");
    if (::ftruncate(file.get(), 0) != 0 || !write_all(file.get(), bytes))
        return failure(shown, std::strerror(errno));
    return {};
}

#endif

} // namespace qovi_panel
