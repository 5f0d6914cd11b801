// CsvLineReader: a line search over a buffer that holds a whole file, or at
// most one partial line plus one chunk of a larger one.
#include "csv_lines.h"

#include <QIODevice>
#include <QTextCodec>
#include <algorithm>
#include <cstring>

namespace XYPictureDomain {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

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
        if (const auto *end = static_cast<const char *>(std::memchr(begin, '\n', static_cast<size_t>(available)))) {
            m_pos += end - begin + 1;
            return take(begin, end - begin, keep);
        }
        if (available > kMaxLineBytes) {
            if (keep)
                return Next::tooLong;
            m_buffer.clear();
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
        const qint64 rest = m_buffer.size() - m_pos;
        if (rest == 0 && !dropped)
            return Next::end;
        const char *last = m_buffer.constData() + m_pos;
        m_pos = m_buffer.size();
        return take(last, rest, keep);
    }
}

CsvLineReader::Next CsvLineReader::take(const char *begin, qint64 length, bool keep)
{
    if (length > 0 && begin[length - 1] == '\r')
        --length;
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
