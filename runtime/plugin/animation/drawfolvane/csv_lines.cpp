// CsvLineReader: a line search over a buffer that holds at most one partial
// line plus one chunk.
#include "csv_lines.h"

#include <QIODevice>
#include <QTextCodec>
#include <cstring>

namespace XYPictureDomain {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

} // namespace

// The device is read lazily; m_started stays false so the first chunk read is checked for a
// byte-order mark.
CsvLineReader::CsvLineReader(QIODevice &device) : m_device(&device) {}

// With no device, fill answers end at once, so the whole text is the buffer and no byte-order
// check or decoding happens.
CsvLineReader::CsvLineReader(QByteArray text) : m_started(true), m_buffer(std::move(text)) {}

CsvLineReader::~CsvLineReader() = default;

CsvLineReader::Next CsvLineReader::next(bool keep)
{
    bool dropped = false; // a skipped line's first bytes were let go unread
    for (;;) {
        char *begin = m_buffer.data() + m_pos;
        const qint64 available = m_buffer.size() - m_pos;
        // m_pos moves past the '\n', so the next call searches only bytes after this line.
        if (auto *end = static_cast<char *>(std::memchr(begin, '\n', static_cast<size_t>(available)))) {
            m_pos += end - begin + 1;
            return take(begin, end - begin, keep);
        }
        // With no newline among more than kMaxLineBytes unread bytes, a kept line fails; a skipped
        // line's bytes are discarded so the buffer stays bounded, and dropped makes its tail still
        // count as one line.
        if (available > kMaxLineBytes) {
            if (keep)
                return Next::tooLong;
            m_buffer.clear();
            m_pos = 0;
            dropped = true;
        }
        // Moving the partial line to the front before filling keeps the buffer at one partial line
        // plus one chunk.
        compact();
        switch (fill()) {
        case Fill::more: continue;
        case Fill::error: return Next::readError;
        case Fill::end: break;
        }
        // At end of input, leftover bytes without a final newline become the last line; an empty
        // buffer ends the input unless a dropped line's tail must still be reported.
        if (m_buffer.isEmpty() && !dropped)
            return Next::end;
        // Marking the whole buffer consumed makes the following call find it empty and answer end.
        m_pos = m_buffer.size();
        return take(m_buffer.data(), m_buffer.size(), keep);
    }
}

CsvLineReader::Next CsvLineReader::take(char *begin, qint64 length, bool keep)
{
    // A CRLF ending leaves a trailing '\r', which is cut here.
    if (length > 0 && begin[length - 1] == '\r')
        --length;
    if (keep && length > kMaxLineBytes)
        return Next::tooLong;
    // The NUL lets callers read the line as a C string, such as CsvFieldNumber's strtod_l.
    begin[length] = '\0'; // the line end, or the buffer's own terminator
    m_line = begin;
    m_length = static_cast<size_t>(length);
    return Next::line;
}

void CsvLineReader::compact()
{
    if (m_pos > 0) {
        m_buffer.remove(0, static_cast<int>(m_pos));
        m_pos = 0;
    }
}

CsvLineReader::Fill CsvLineReader::fill()
{
    if (!m_device)
        return Fill::end;
    QByteArray chunk;
    const Fill result = readChunk(chunk);
    if (result != Fill::more)
        return result;
    if (!m_started) {
        m_started = true;
        // With a null default, a codec comes back only for a byte-order mark; without one the
        // bytes are kept as they are. The decoder keeps its state, so a character split between
        // chunks still decodes, and the result is stored as UTF-8.
        if (QTextCodec *codec = QTextCodec::codecForUtfText(chunk, nullptr))
            m_decoder.reset(codec->makeDecoder());
    }
    if (m_decoder)
        m_buffer += m_decoder->toUnicode(chunk).toUtf8();
    else
        m_buffer += chunk;
    return Fill::more;
}

CsvLineReader::Fill CsvLineReader::readChunk(QByteArray &chunk)
{
    // The chunk is sized for a full read, then shrunk to what the device delivered.
    chunk.resize(static_cast<int>(kChunkBytes));
    const qint64 got = m_device->read(chunk.data(), kChunkBytes);
    if (got < 0)
        return Fill::error;
    if (got == 0)
        return Fill::end;
    chunk.resize(static_cast<int>(got));
    return Fill::more;
}

} // namespace XYPictureDomain
