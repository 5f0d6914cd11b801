#include "interactive.h"

#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cstdint>

#include "painting.h"
#include "panel_objects.h"
#include "panel_window.h"
#include "qovihost_standin.h"
#include "stdin_lines.h"

namespace qovi_panel {
namespace {

// The host's action codes for a touch.
enum TouchCode : int { code_click = 11111, code_press = 22222, code_release = 33333, code_move = 66666 };

class InteractiveRun {
public:
    InteractiveRun(const StepContext &context, LineWriter &out, int first_step, const QSize &size)
        : m_context(context), m_out(out), m_next(first_step), m_size(size),
          m_window(size, [this](PanelWindow::Touch t, QPoint at, unsigned long ms) { touch(t, at, ms); }),
          m_input([this](const std::string &line) { input(line); },
                  [this] {
                      error_line("a line of standard input is longer than " + std::to_string(StdinLines::max_line) +
                                 " bytes");
                  },
                  [] { QGuiApplication::quit(); })
    {
    }

    void exec(const QString &title)
    {
        m_window.setTitle(title);
        refresh();
        m_window.show();
        QGuiApplication::exec();
    }

private:
    void run(const Json &step) { m_out.write(run_step(m_next++, step, m_context)); }

    void error_line(const std::string &why) { m_out.write(JsonObject().add("step", m_next++).add("error", why)); }

    void refresh()
    {
        try {
            m_window.show_picture(paint_objects(m_context.objects, m_size));
        } catch (const std::exception &e) {
            m_out.write(JsonObject().add("window", "paint").add("error", e.what()));
        } catch (...) {
            m_out.write(JsonObject().add("window", "paint").add("error", "the plug-in threw an exception"));
        }
    }

    void input(const std::string &line)
    {
        if (line.find_first_not_of(" \t") == std::string::npos)
            return;
        try {
            run(qovi::common::parse_json(line));
        } catch (const qovi::common::JsonInputError &e) {
            error_line(e.what()); // the reader's message starts with "not JSON: "
        }
        refresh();
    }

    // The host's tick runs with the clock of the input events, so that a
    // second press as quick as on the panel is a double press there too.
    void follow_clock(unsigned long ms)
    {
        const auto now = static_cast<uint32_t>(ms); // the X server's clock wraps at 32 bits
        if (m_clock_started) {
            const uint32_t elapsed = now - m_clock;
            if (elapsed < uint32_t(INT32_MAX))
                qovi::standin::advance_tick(elapsed);
        }
        m_clock = now;
        m_clock_started = true;
    }

    // The topmost object whose region holds the point, or "".
    std::string object_at(QPoint at) const
    {
        const auto &objects = m_context.objects.all();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            int left = 0, top = 0, right = -1, bottom = -1;
            try {
                it->object->get_region(left, top, right, bottom);
            } catch (...) {
                continue;
            }
            if (at.x() >= left && at.x() <= right && at.y() >= top && at.y() <= bottom)
                return it->name;
        }
        return {};
    }

    void action(int code, QPoint at)
    {
        run(Json{{"object", m_touched}, {"action", code}, {"x", at.x()}, {"y", at.y()}});
    }

    // A press goes to the object under it, which then gets the moves and the
    // release of that touch; the press is followed by its click record.
    void touch(PanelWindow::Touch kind, QPoint at, unsigned long ms)
    {
        follow_clock(ms);
        switch (kind) {
        case PanelWindow::Touch::press:
            m_touched = object_at(at);
            if (m_touched.empty())
                return;
            action(code_press, at);
            action(code_click, at);
            break;
        case PanelWindow::Touch::move:
            if (m_touched.empty())
                return;
            action(code_move, at);
            break;
        case PanelWindow::Touch::release:
            if (m_touched.empty())
                return;
            action(code_release, at);
            m_touched.clear();
            break;
        }
        refresh();
    }

    const StepContext &m_context;
    LineWriter &m_out;
    int m_next;
    QSize m_size;
    PanelWindow m_window;
    StdinLines m_input;
    std::string m_touched; // the object of the touch in progress
    uint32_t m_clock = 0;
    bool m_clock_started = false;
};

} // namespace

QSize window_size(const Scenario &scenario)
{
    for (auto it = scenario.steps.rbegin(); it != scenario.steps.rend(); ++it) {
        if (!member(*it, "draw"))
            continue;
        try {
            return draw_size(*it);
        } catch (const InputError &) {
            // that step fails when it runs; an earlier one may give the size
        }
    }
    long long right = 0, bottom = 0, left = INT_MAX, top = INT_MAX;
    for (const ObjectEntry &object : scenario.objects) {
        right = std::max(right, object.region[2] + 1LL);
        bottom = std::max(bottom, object.region[3] + 1LL);
        left = std::min(left, std::max(object.region[0], 0) * 1LL);
        top = std::min(top, std::max(object.region[1], 0) * 1LL);
    }
    if (scenario.objects.empty())
        left = top = 0;
    const auto side = [](long long length) { return static_cast<int>(std::clamp(length, 1LL, 1LL * max_draw_side)); };
    return QSize(side(right + left), side(bottom + top));
}

void run_interactive(const StepContext &context, LineWriter &out, int first_step, const QSize &size,
                     const QString &title)
{
    InteractiveRun(context, out, first_step, size).exec(title);
}

} // namespace qovi_panel
