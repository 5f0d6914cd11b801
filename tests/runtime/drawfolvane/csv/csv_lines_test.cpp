// CsvLineReader's line ends on a device that hands its bytes over in small
// pieces, so that a "\r\n" falls across two reads, and across the point
// where a skipped line's bytes are let go.
#include <gtest/gtest.h>

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "csv/csv_lines.h"

namespace {

using XYPictureDomain::CsvLineReader;

// A pipe-like device: at most `piece` bytes a read.
class PieceDevice : public QIODevice {
public:
    PieceDevice(QByteArray data, qint64 piece) : m_data(std::move(data)), m_piece(piece) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min({max, m_piece, static_cast<qint64>(m_data.size()) - m_pos});
        std::memcpy(out, m_data.constData() + m_pos, static_cast<size_t>(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_piece;
    qint64 m_pos = 0;
};

std::vector<std::string> lines(CsvLineReader &reader)
{
    std::vector<std::string> out;
    while (reader.next(true) == CsvLineReader::Next::line)
        out.emplace_back(reader.line(), reader.length());
    return out;
}

TEST(CsvLineReader, LineEndsInEveryPieceSize)
{
    const QByteArray text("a\r\nb\rc\n\r\nd\r\re\r");
    const std::vector<std::string> expected{"a", "b", "c", "", "d", "", "e"};
    for (qint64 piece : {1, 2, 3, 5, 64}) {
        SCOPED_TRACE(piece);
        PieceDevice device(text, piece);
        CsvLineReader reader(device);
        EXPECT_EQ(lines(reader), expected);
    }
    CsvLineReader inMemory(text);
    EXPECT_EQ(lines(inMemory), expected);
}

TEST(CsvLineReader, ASkippedLinesCrLfEndsItOnceWhereItsBytesAreLetGo)
{
    // The skipped line's "\r" is the last byte of the reads that pass the
    // line bound, its "\n" the first of the next read.
    constexpr qint64 kPiece = 64 * 1024;
    const qint64 length = (CsvLineReader::kMaxLineBytes / kPiece + 1) * kPiece - 1;
    PieceDevice device(QByteArray(static_cast<int>(length), ',') + "\r\nx\r\ny", kPiece);
    CsvLineReader reader(device);
    ASSERT_EQ(reader.next(false), CsvLineReader::Next::line);
    EXPECT_EQ(lines(reader), (std::vector<std::string>{"x", "y"}));
}

} // namespace
