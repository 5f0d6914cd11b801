/*
 * Splits standard input into lines inside the Qt event loop. Each time stdin is readable the
 * notifier calls read_some, which makes one read of up to 4096 bytes. take cuts those bytes at
 * '\n' and passes each complete line to the line callback. A partial line waits in m_pending
 * across reads, and finish runs at end of input or on a read error.
 */
#include "stdin_lines.h"

#include <cerrno>
#include <unistd.h>

namespace qovi_panel {

StdinLines::StdinLines(std::function<void(const std::string &)> line, std::function<void()> overlong,
                       std::function<void()> ended)
    : m_notifier(STDIN_FILENO, QSocketNotifier::Read), m_line(std::move(line)), m_overlong(std::move(overlong)),
      m_ended(std::move(ended))
{
    QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { read_some(); });
}

void StdinLines::read_some()
{
    char buffer[4096];
    // n == 0 is end of input; after EINTR or EAGAIN the notifier simply fires again later.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0)
        take(buffer, static_cast<size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        finish();
}

void StdinLines::take(const char *data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (!m_dropping) {
                // Removes one trailing '\r', so CRLF input gives the same lines as LF input.
                if (!m_pending.empty() && m_pending.back() == '\r')
                    m_pending.pop_back();
                m_line(m_pending);
            }
            m_pending.clear();
            // The newline ends a dropped line, so the next line is read in full.
            m_dropping = false;
        } else if (!m_dropping) {
            // A line of exactly max_line (1048576) bytes is still delivered. Its next byte instead
            // clears the buffer, calls overlong once and drops everything up to the next '\n', and
            // that line never reaches m_line.
            if (m_pending.size() == max_line) {
                m_pending.clear();
                m_dropping = true;
                m_overlong();
            } else {
                m_pending.push_back(data[i]);
            }
        }
    }
}

void StdinLines::finish()
{
    // Disabling the notifier stops any further read_some call, so ended is called only once.
    m_notifier.setEnabled(false);
    // A last line with no closing '\n' is still delivered, unless it was being dropped.
    if (!m_pending.empty() && !m_dropping)
        m_line(m_pending);
    m_pending.clear();
    m_ended();
}

} // namespace qovi_panel
