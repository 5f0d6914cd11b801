// Bounded picture reads: looked at before opening, opened without blocking,
// read whole within the byte bound, and measured from the header.
#include "files/torbel_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include "files/torbel_fd.h"

namespace torbel_picture {
namespace {

bool isSmallRegularFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
}

// The whole file, or an empty array when it grows past the bound while read.
QByteArray readBounded(int fd)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 || bytes.size() + n > kMaxFileBytes)
            return QByteArray();
        if (n == 0)
            return bytes;
        bytes.append(chunk, static_cast<int>(n));
    }
}

} // namespace

QImage load(int folderFd, const QByteArray &name)
{
    // Devices and FIFOs are refused before they are opened: opening one can block or act.
    struct stat before;
    if (::fstatat(folderFd, name.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !isSmallRegularFile(before))
        return QImage();
    torbel_fd::UniqueFd fd(::openat(folderFd, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened;
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !isSmallRegularFile(opened) ||
        opened.st_dev != before.st_dev || opened.st_ino != before.st_ino)
        return QImage();
    QByteArray bytes = readBounded(fd.get());
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return QImage();
    return reader.read();
}

QImage atMost(const QImage &picture, int64_t side)
{
    const int64_t bound = std::max<int64_t>(side, kKeptSide);
    if (picture.width() <= bound && picture.height() <= bound)
        return picture;
    const QSize size(int(std::min<int64_t>(picture.width(), bound)), int(std::min<int64_t>(picture.height(), bound)));
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace torbel_picture
