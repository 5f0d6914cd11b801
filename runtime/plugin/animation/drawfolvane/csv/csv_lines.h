#pragma once
// The lines of CSV bytes, each ended by "\n", "\r\n" or a lone "\r" (a last
// line may lack its end): a line ended by "\r" alone is read as its own
// line rather than run into the next. A line kept for parsing is bounded; a skipped line may be of any
// length, since only its end is looked for.
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <memory>

class QIODevice;
class QTextDecoder;

namespace XYPictureDomain {

class CsvLineReader {
public:
    // Far beyond any sensible CSV line; keeps a file of one endless line from
    // filling memory.
    static constexpr qint64 kMaxLineBytes = qint64{1} << 20;
    // A file up to this size is read in one piece; a larger one chunk by chunk.
    static constexpr qint64 kMaxWholeBytes = qint64{16} << 20;

    enum class Next { line, tooLong, end, readError };

    // Reads the device. A byte-order mark at its start selects the encoding,
    // which is then read as UTF-8; without one the bytes are taken as they are.
    explicit CsvLineReader(QIODevice &device);
    // Bytes already in memory, taken as they are and never changed, so that
    // readers may share them.
    explicit CsvLineReader(QByteArray text);
    ~CsvLineReader();
    CsvLineReader(const CsvLineReader &) = delete;
    CsvLineReader &operator=(const CsvLineReader &) = delete;

    // The whole text of the device as the device reader takes it; tooLarge
    // when that is more than kMaxWholeBytes.
    enum class Text { read, tooLarge, readError };
    static Text readText(QIODevice &device, QByteArray &text);

    // Moves to the next line. With keep false the line's bytes are not
    // wanted and its length is never refused. After Next::line, line() holds
    // the bytes without the line end until the next call; the byte after them
    // is "\r", "\n" or NUL.
    Next next(bool keep);
    const char *line() const { return m_line; }
    size_t length() const { return m_length; }

private:
    enum class Fill { more, end, error };

    Fill fill();
    Fill readChunk(QByteArray &chunk);
    qint64 chunkBytes() const;
    Next take(const char *begin, qint64 length, bool keep);
    void compact();

    QIODevice *m_device = nullptr;
    std::unique_ptr<QTextDecoder> m_decoder;
    bool m_started = false;
    QByteArray m_buffer;
    qint64 m_pos = 0;
    const char *m_line = "";
    size_t m_length = 0;
};

} // namespace XYPictureDomain
