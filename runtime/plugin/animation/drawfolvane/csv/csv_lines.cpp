// CsvLineReader: a line search over a buffer that holds a whole file, or at
// most one partial line plus one chunk of a larger one.
#include "csv/csv_lines.h"

#include <QIODevice>
#include <QTextCodec>
#include <algorithm>
#include <cstring>

namespace XYPictureDomain {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// The first line end in [begin, end): "\n", "\r\n" or a lone "\r", and
// its length. A "\r" on the last byte may yet be followed by "\n" when
// more is to come: no end then.
const char *lineEnd(const char *begin, const char *end, bool more, int &endLength)
{
    const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
    const char *scanned = newline ? newline : end;
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', static_cast<size_t>(scanned - begin)));
    if (!cr) {
        endLength = 1;
        return newline;
    }
    if (cr + 1 == end && more)
        return nullptr;
    endLength = cr + 1 < end && cr[1] == '\n' ? 2 : 1;
    return cr;
}

} // namespace

CsvLineReader::CsvLineReader(QIODevice &device) : m_device(&device) {}

CsvLineReader::CsvLineReader(QByteArray text) : m_started(true), m_buffer(std::move(text)) {}

CsvLineReader::~CsvLineReader() = default;

CsvLineReader::Text CsvLineReader::readText(QIODevice &device, QByteArray &text)
{
    CsvLineReader reader(device);
    for (;;) {
        switch (reader.fill()) {
        case Fill::more:
            if (reader.m_buffer.size() > kMaxWholeBytes)
                return Text::tooLarge;
            continue;
        case Fill::error: return Text::readError;
        case Fill::end: text = std::move(reader.m_buffer); return Text::read;
        }
    }
}

CsvLineReader::Next CsvLineReader::next(bool keep)
{
    bool dropped = false; // a skipped line's first bytes were let go unread
    for (;;) {
        const char *begin = m_buffer.constData() + m_pos;
        const qint64 available = m_buffer.size() - m_pos;
        int endLength = 0;
        if (const char *end = lineEnd(begin, begin + available, m_device != nullptr, endLength)) {
            m_pos += end - begin + endLength;
            return take(begin, end - begin, keep);
        }
        if (available > kMaxLineBytes) {
            if (keep)
                return Next::tooLong;
            // A "\r" at the end stays: with the "\n" that may follow it, it
            // ends this line once.
            const bool cr = m_buffer.endsWith('\r');
            m_buffer = cr ? QByteArray(1, '\r') : QByteArray();
            m_pos = 0;
            dropped = true;
        }
        if (m_device) {
            compact();
            switch (fill()) {
            case Fill::more: continue;
            case Fill::error: return Next::readError;
            case Fill::end: break;
            }
        }
        qint64 rest = m_buffer.size() - m_pos;
        if (rest == 0 && !dropped)
            return Next::end;
        const char *last = m_buffer.constData() + m_pos;
        m_pos = m_buffer.size();
        if (rest > 0 && last[rest - 1] == '\r')
            --rest; // the last line's own end, a lone "\r"
        return take(last, rest, keep);
    }
}

CsvLineReader::Next CsvLineReader::take(const char *begin, qint64 length, bool keep)
{
    if (keep && length > kMaxLineBytes)
        return Next::tooLong;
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

qint64 CsvLineReader::chunkBytes() const
{
    // A file that fits is read in one piece; the byte more sees its end.
    if (!m_device->isSequential()) {
        const qint64 rest = m_device->size() - m_device->pos();
        if (rest >= 0 && rest < kMaxWholeBytes)
            return std::max(rest + 1, kChunkBytes);
    }
    return kChunkBytes;
}

CsvLineReader::Fill CsvLineReader::fill()
{
    if (!m_device)
        return Fill::end;
    if (m_decoder) {
        QByteArray chunk;
        const Fill result = readChunk(chunk);
        if (result == Fill::more)
            m_buffer += m_decoder->toUnicode(chunk).toUtf8();
        return result;
    }
    // Undecoded bytes go straight into the buffer.
    const int old = m_buffer.size();
    const qint64 want = chunkBytes();
    m_buffer.resize(old + static_cast<int>(want));
    const qint64 got = m_device->read(m_buffer.data() + old, want);
    m_buffer.resize(old + static_cast<int>(std::max<qint64>(got, 0)));
    if (got < 0)
        return Fill::error;
    if (got == 0)
        return Fill::end;
    if (!m_started) {
        m_started = true;
        if (QTextCodec *codec = QTextCodec::codecForUtfText(m_buffer, nullptr)) {
            m_decoder.reset(codec->makeDecoder());
            m_buffer = m_decoder->toUnicode(m_buffer).toUtf8();
        }
    }
    return Fill::more;
}

CsvLineReader::Fill CsvLineReader::readChunk(QByteArray &chunk)
{
    const qint64 want = chunkBytes();
    chunk.resize(static_cast<int>(want));
    const qint64 got = m_device->read(chunk.data(), want);
    if (got < 0)
        return Fill::error;
    if (got == 0)
        return Fill::end;
    chunk.resize(static_cast<int>(got));
    return Fill::more;
}

} // namespace XYPictureDomain
