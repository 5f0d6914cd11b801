#pragma once
// What the file-browser targets share: the private storage the process moves
// into before anything else, a small fixed tree in both roots at the start of
// every input, painting as the host paints, and the checks that nothing
// beside the roots changed and that nothing outside them was listed.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "fuzz_runtime.h"
#include "panel_storage.h"
#include "object/torbel.h"
#include "torbel_storage.h"

namespace qovi_fuzz {

inline const QString kOutsideFile = QStringLiteral("/storage/outside/keep.txt");
inline const QByteArray kOutsideBytes = "beside the roots";

// Runs first, while the process has one thread. Without a private storage
// the target must not run: it would reach the machine's own roots.
inline void startFileBrowserRuntime()
{
    std::string error;
    if (!qovi::standin::enter_private_storage(error)) {
        std::fprintf(stderr, "no private storage for the file-browser target: %s\n", error.c_str());
        std::exit(1);
    }
    setenv("TZ", "UTC", 1);
    startRuntime();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A picture the icon method can load.
inline const QByteArray &pictureBytes()
{
    static const QByteArray bytes = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(0xFF336699);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

// Both roots with a few files and folders, nested ones, a link that leaves
// the roots and one from one root into the other; the file beside them.
inline void freshStorage()
{
    using torbel_storage::kUsb;
    using torbel_storage::kUser;
    torbel_storage::resetStorage();
    writeFile(kOutsideFile, kOutsideBytes);
    writeFile(kUser + QStringLiteral("/log/day01.csv"), "t,v\n1,3\n");
    writeFile(kUser + QStringLiteral("/log/deep/inner/a.csv"), "a");
    writeFile(kUser + QStringLiteral("/报表.pdf"), "%PDF-1.4\n");
    writeFile(kUser + QStringLiteral("/icon.png"), pictureBytes());
    writeFile(kUsb + QStringLiteral("/data.csv"), "x,y\n0,1\n");
    QDir().mkpath(kUsb + QStringLiteral("/empty"));
    QFile::link(QStringLiteral("/storage/outside"), kUser + QStringLiteral("/away"));
    QFile::link(kUser + QStringLiteral("/log"), kUsb + QStringLiteral("/to_user"));
}

// The object's region and the image painted on.
constexpr int kTorbelWidth = 160;
constexpr int kTorbelHeight = 120;

// A saved painter on a pre-filled image, as the host paints; the painter's
// origin may be moved to (x, y), so that an object far out shows.
inline void paint(Torbel &o, qreal x = 0, qreal y = 0)
{
    QImage image(kTorbelWidth, kTorbelHeight, QImage::Format_RGB32);
    image.fill(0xFF123456);
    QPainter painter(&image);
    painter.translate(-x, -y);
    painter.save();
    o.Draw(&painter);
    painter.restore();
}

// Whether a real location is one of the roots or lies below one.
inline bool inRoots(const QString &real)
{
    for (const QString &root : {torbel_storage::kUser, torbel_storage::kUsb})
        if (real == root || real.startsWith(root + QLatin1Char('/')))
            return true;
    return false;
}

// Nothing beside the roots was made, removed or changed; both roots remain.
inline void checkOutsideUntouched()
{
    const QStringList outside = QDir(QStringLiteral("/storage/outside"))
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    FUZZ_CHECK(outside == QStringList{QStringLiteral("keep.txt")});
    QFile kept(kOutsideFile);
    FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == kOutsideBytes);
    for (const QString &folder : {QStringLiteral("/storage/user_dirx"), QStringLiteral("/media/usb0x")})
        FUZZ_CHECK(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    FUZZ_CHECK(QFileInfo(torbel_storage::kUser).isDir() && QFileInfo(torbel_storage::kUsb).isDir());
}

// Every entry listed lies in a folder whose real location is inside the
// roots (the entry itself may be a link that leaves them: it is shown, not
// followed). A folder removed since the listing was made shows nothing.
inline void checkListedInside(const QList<QFileInfo> &entries)
{
    for (const QFileInfo &entry : entries) {
        const QFileInfo folder(entry.absolutePath());
        FUZZ_CHECK(!folder.exists() || inRoots(folder.canonicalFilePath()));
    }
}

} // namespace qovi_fuzz
