#pragma once
// Standard input read line by line inside the event loop.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <string>

namespace qovi_panel {

class StdinLines : public QObject {
public:
    // A line is at most this long; the rest of a longer one is dropped.
    static constexpr size_t max_line = 1 << 20;

    // `line` gets each line without its end; `overlong` is told of a line cut
    // off; `ended` is told once, when the input ends.
    StdinLines(std::function<void(const std::string &)> line, std::function<void()> overlong,
               std::function<void()> ended);

private:
    void read_some();
    void take(const char *data, size_t size);
    void finish();

    QSocketNotifier m_notifier;
    std::function<void(const std::string &)> m_line;
    std::function<void()> m_overlong;
    std::function<void()> m_ended;
    std::string m_pending;
    bool m_dropping = false; // inside a line that was too long
};

} // namespace qovi_panel
