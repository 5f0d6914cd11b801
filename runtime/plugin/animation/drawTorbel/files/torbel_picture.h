#pragma once
// Picture files for custom icons. A script can name any file in the roots: a
// FIFO or a device must not block the host, and a small file must not decode
// into a picture far larger than an icon cell can show.
#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace torbel_picture {

// Largest picture file read, in bytes.
inline constexpr qint64 kMaxFileBytes = 8 << 20;
// Largest picture side, in pixels, read from the header before decoding.
inline constexpr int kMaxSide = 4096;

// The picture in the file `name` of the open folder `folderFd`, its format
// taken from the data. A null image when it is no regular file, is larger
// than the bounds, or does not decode.
QImage load(int folderFd, const QByteArray &name);

// A side up to which a picture is kept as it is, whatever it is drawn at: it
// costs little and keeps its own pixels.
inline constexpr int kKeptSide = 64;

// The picture no larger than `side` in either direction (nor than it is), in
// the nearest pixels as a painter would draw it there; pictures up to
// kKeptSide are kept as they are. Icons are held at the size they are drawn.
QImage atMost(const QImage &picture, int64_t side);

} // namespace torbel_picture
