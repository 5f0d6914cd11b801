// Picture files given as custom icons: special files and pictures far larger
// than an icon, which must neither block the host nor cost it more memory
// than the icon cells hold.
#include <QImageReader>
#include <csignal>
#include <ctime>
#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "instrumented_build.h"
#include "files/torbel_picture.h"
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

enum Method { kChangeFileIcon = 13 };

using TorbelPicture = TorbelTest;

// A forked child runs the call, so a call that blocks is seen and killed, and
// the memory it takes is its own. The time is the processor time the call
// takes, which a loaded machine does not stretch; a call that waits is caught
// by the wait for its answer.
struct Measured {
    bool finished = false;
    int result = 0;
    qint64 ms = 0;
    qint64 peakKiB = 0;
};

qint64 processorMs()
{
    timespec now;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Measured measureIconCall(const std::string &picture)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Torbel object;
        // The peak so far is forgotten: what is measured is the call's own.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        const bool cleared = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        const qint64 rssBefore = statusKiB("VmRSS:");
        const qint64 start = processorMs();
        const int result = intCall(object, kChangeFileIcon, {text(picture), text("*png")});
        const qint64 values[3] = {result, processorMs() - start, cleared ? statusKiB("VmHWM:") - rssBefore : -1};
        const ssize_t written = ::write(fds[1], values, sizeof values);
        ::_exit(written == sizeof values ? 0 : 1);
    }
    ::close(fds[1]);
    Measured measured;
    pollfd wait = {fds[0], POLLIN, 0};
    qint64 values[3] = {};
    if (::poll(&wait, 1, 5000) == 1 && ::read(fds[0], values, sizeof values) == sizeof values) {
        measured = {true, int(values[0]), values[1], values[2]};
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return measured;
}

void writeBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    writeBigEndian(png, quint32(data.size()));
    const QByteArray body = QByteArray(type) + data;
    png += body;
    writeBigEndian(png, crc32Of(body));
}

// A zlib stream of `count` zero bytes: one fixed-Huffman block of a literal
// zero and then copies of 258 bytes at distance 1.
QByteArray zerosStream(quint64 count)
{
    QByteArray out("\x78\x01", 2);
    quint32 bits = 0;
    int used = 0;
    const auto put = [&](quint32 value, int length) { // LSB first
        bits |= value << used;
        used += length;
        while (used >= 8) {
            out.append(char(bits & 0xFF));
            bits >>= 8;
            used -= 8;
        }
    };
    const auto putCode = [&](quint32 code, int length) { // Huffman codes go MSB first
        for (int i = length - 1; i >= 0; --i)
            put((code >> i) & 1u, 1);
    };
    put(1, 1); // last block
    put(1, 2); // fixed codes
    putCode(0x30, 8); // literal 0
    quint64 left = count - 1;
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8); // length 258
        putCode(0, 5); // distance 1
    }
    for (; left > 0; --left)
        putCode(0x30, 8);
    putCode(0, 7); // end of block
    if (used > 0)
        put(0, 8 - used);
    writeBigEndian(out, quint32((count % 65521) << 16 | 1)); // Adler-32 of zeros
    return out;
}

// A valid 8-bit grey PNG of side x side black pixels, under a megabyte.
QByteArray hugePng(quint32 side)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    writeBigEndian(header, side);
    writeBigEndian(header, side);
    header.append("\x08\x00\x00\x00\x00", 5);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zerosStream(quint64(side) * (side + 1)));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// Special files and a picture far larger than an icon, each given as a custom icon.
TEST_F(TorbelPicture, IconPicturesThatAreNoSmallPicture)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(kUser + "/fifo.png").constData(), 0666), 0);
    ASSERT_EQ(::mknod(QFile::encodeName(kUser + "/null.png").constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(kUser + "/socket.png");
    qstrncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const QByteArray huge = hugePng(12000);
    ASSERT_LT(huge.size(), 1 << 20);
    writeFile(kUser + "/huge.png", huge);
    {
        // The picture is what it claims: Qt reads its size from the header.
        QFile file(kUser + "/huge.png");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QImageReader(&file).size(), QSize(12000, 12000));
    }
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(0x112233);
    ASSERT_TRUE(small.save(kUser + "/small.png"));
    // Image plug-ins load once, before the measured calls.
    EXPECT_EQ(measureIconCall("$QOVI_DIR_USER/small.png").result, 0);

    struct Row {
        const char *name;
        int expected;
    };
    for (const Row &row :
         {Row{"fifo.png", -1}, Row{"null.png", -1}, Row{"socket.png", -1}, Row{"huge.png", -1}, Row{"small.png", 0}}) {
        SCOPED_TRACE(row.name);
        const Measured m = measureIconCall(std::string("$QOVI_DIR_USER/") + row.name);
        EXPECT_TRUE(m.finished) << "the call blocked";
        if (!m.finished)
            continue;
        EXPECT_EQ(m.result, row.expected);
        // Decoding the huge picture takes seconds even natively.
        EXPECT_LT(m.ms, qovi_test::kAddressSanitized ? 400 : 100);
        EXPECT_GE(m.peakKiB, 0) << "peak memory not measured";
        EXPECT_LT(m.peakKiB, 64 * 1024);
    }
    ::close(sock);
}

// Custom icons are held at the size they are drawn: eight keys of pictures
// of 4096 x 4096 cost the host what eight cells hold, and a small constant.
TEST_F(TorbelPicture, CustomIconsAreHeldAtTheirCellSize)
{
    const QByteArray picture = hugePng(4096);
    ASSERT_LT(picture.size(), torbel_picture::kMaxFileBytes);
    writeFile(kUser + "/big.png", picture);
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(0x112233);
    ASSERT_TRUE(small.save(kUser + "/small.png"));
    TorbelFields fields;
    fields.iconSize = 48;
    fields.rowHeight = 30;
    constexpr qint64 kCellBytes = 48 * 48 * 4;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const auto object = makeTorbel(fields, 0, 0, 499, 399);
        // Image plug-ins load once, before what is measured.
        qint64 values[3] = {intCall(*object, kChangeFileIcon, {text("$QOVI_DIR_USER/small.png"), text("*s")}), 0, 0};
        ::malloc_trim(0);
        const qint64 before = statusKiB("VmRSS:");
        for (int key = 0; key < 8; ++key) {
            const std::string pattern = "*k" + std::to_string(key);
            if (intCall(*object, kChangeFileIcon, {text("$QOVI_DIR_USER/big.png"), text(pattern)}) != 0)
                values[0] = -1;
        }
        for (const MImg_type &icon : qAsConst(object->m_vecIcons))
            values[1] += icon.image.sizeInBytes();
        ::malloc_trim(0);
        values[2] = before < 0 ? -1 : statusKiB("VmRSS:") - before;
        const ssize_t written = ::write(fds[1], values, sizeof values);
        ::_exit(written == sizeof values ? 0 : 1);
    }
    ::close(fds[1]);
    qint64 values[3] = {};
    const bool answered = ::read(fds[0], values, sizeof values) == sizeof values;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(answered);
    EXPECT_EQ(values[0], 0);
    EXPECT_LE(values[1], 8 * kCellBytes + 8 * 4096) << "bytes held by the icons";
    // The sanitizer's allocator keeps what is freed for a while: only the
    // plain builds measure the process.
    if (!qovi_test::kAddressSanitized) {
        EXPECT_GE(values[2], 0) << "memory not measured";
        EXPECT_LE(values[2] * 1024, 8 * kCellBytes + (2 << 20)) << "KiB the process grew by";
    }
}

} // namespace
