// The host GUI services: recorded, with scripted keyboard and sync answers.
#include "gui.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// The buffer size the keyboard functions assume; text written to or read from the buffer stays
// within 1023 bytes plus the terminator.
constexpr size_t kKeyboardBufferBytes = 1024;

struct KeyboardReply {
    int result;
    std::string text;
    bool edits; // false: leave the buffer as it was
};

struct Gui {
    QovisetVersion version;
    std::deque<KeyboardReply> replies;
    // Queues of scripted answers for each connection, used front first.
    std::map<const void *, std::deque<std::string>> sync_texts;
    std::string last_sync_text; // keeps the pointer handed out valid
};

Gui &gui()
{
    static Gui g;
    return g;
}

std::string text_of(const char *s)
{
    return s ? std::string(s) : std::string();
}

// The keyboard buffer as text, never read past its 1024 bytes.
std::string buffer_text(const char *buffer)
{
    // strnlen bounds the scan to 1023 bytes, so an unterminated buffer is read no further.
    return buffer ? std::string(buffer, strnlen(buffer, kKeyboardBufferBytes - 1)) : std::string();
}

GuiCall call_of(const char *function, std::vector<int64_t> numbers, std::vector<const char *> texts)
{
    GuiCall call;
    call.function = function;
    call.numbers = std::move(numbers);
    for (const char *t : texts) {
        call.texts.push_back(text_of(t));
        // text_present keeps a null text apart from an empty one, since text_of turns both into an
        // empty string.
        call.text_present.push_back(t != nullptr);
    }
    return call;
}

KeyboardReply next_reply()
{
    Gui &g = gui();
    // With no reply scripted, the operator accepts without editing: result 1, and the buffer stays
    // as it was.
    if (g.replies.empty())
        return KeyboardReply{1, std::string(), false};
    KeyboardReply r = g.replies.front();
    g.replies.pop_front();
    return r;
}

// Plays the operator on a keyboard over `buffer` and completes the record.
int run_keyboard(GuiCall call, char *buffer)
{
    const KeyboardReply reply = next_reply();
    // A null buffer gives result 0 whatever the reply, and that reply is still used up.
    call.result = buffer ? reply.result : 0;
    // A failure (result 0) or a reply that does not edit leaves the buffer untouched; a reply text
    // of 2000 bytes is cut to 1023 and terminated.
    if (buffer && reply.result != 0 && reply.edits) {
        const size_t n = std::min(reply.text.size(), kKeyboardBufferBytes - 1);
        std::memcpy(buffer, reply.text.data(), n);
        buffer[n] = '\0';
    }
    // The record keeps the buffer as it ends up, edited or not.
    call.reply = buffer_text(buffer);
    detail::record(call);
    return call.result;
}

int record_simple(const char *function, std::vector<int64_t> numbers, std::vector<const char *> texts = {})
{
    detail::record(call_of(function, std::move(numbers), std::move(texts)));
    return 0;
}

} // namespace

namespace detail {
void reset_gui()
{
    gui() = Gui();
}
} // namespace detail

void set_qoviset_version(const QovisetVersion &version)
{
    gui().version = version;
}

void push_keyboard_reply(int result, const std::string &text)
{
    gui().replies.push_back(KeyboardReply{result, text, true});
}

void push_keyboard_failure()
{
    // Result 0 with no edit, so run_keyboard leaves the buffer alone.
    gui().replies.push_back(KeyboardReply{0, std::string(), false});
}

void push_sync_text(const void *connection, const std::string &text)
{
    gui().sync_texts[connection].push_back(text);
}

} // namespace standin
} // namespace qovi

using namespace qovi::standin;

void __gui_operation_log_print(draw_object_c *object,
                               qovi_gui_run_and_draw_obj_action::qovi_operation_log_action action,
                               const char *utf8_text)
{
    detail::record(OperationLogEntry{object, static_cast<int>(action), text_of(utf8_text)});
}

int __gui_get_qoviset_version(int *major, int *minor, int *build, int *revision, std::string *text)
{
    const QovisetVersion &v = gui().version;
    // With leave_untouched set, no output is written; otherwise each non-null output gets its
    // field.
    if (!v.leave_untouched) {
        if (major)
            *major = v.major;
        if (minor)
            *minor = v.minor;
        if (build)
            *build = v.build;
        if (revision)
            *revision = v.revision;
        if (text)
            *text = v.text;
    }
    return record_simple("__gui_get_qoviset_version", {});
}

int __gui_input_dialog_open(int keyboard, char *buffer, int number_kind, const char *title, const char *text2,
                            const char *text3, int position, int x, int y, int reserved)
{
    // The buffer text is copied before the keyboard runs, so the record shows the contents the
    // dialog started with, apart from the reply.
    const std::string before = buffer_text(buffer);
    GuiCall call = call_of("__gui_input_dialog_open", {keyboard, number_kind, position, x, y, reserved},
                           {buffer ? before.c_str() : nullptr, title, text2, text3});
    return run_keyboard(std::move(call), buffer);
}

int __gui_open_customed_input(const char *keyboard, char *buffer, customed_input_info::keyboard_wnd_grid_index position,
                              int x, int y)
{
    const std::string before = buffer_text(buffer);
    GuiCall call =
        call_of("__gui_open_customed_input", {position, x, y}, {keyboard, buffer ? before.c_str() : nullptr});
    return run_keyboard(std::move(call), buffer);
}

const char *__gui_sync_variable(const void *connection)
{
    GuiCall call = call_of("__gui_sync_variable", {}, {});
    call.subject = connection;
    const char *answer = nullptr;
    // operator[] creates an empty queue for an unknown connection, so a connection with no
    // scripted answers gets nullptr.
    auto &queue = gui().sync_texts[connection];
    if (!queue.empty()) {
        // The answer lives in last_sync_text, so the returned pointer stays valid only until the
        // next answered sync call or a reset.
        gui().last_sync_text = queue.front();
        queue.pop_front();
        answer = gui().last_sync_text.c_str();
        call.reply = gui().last_sync_text;
        call.result = 1;
    }
    detail::record(call);
    return answer;
}

int __gui_wnd_open(uint16_t window)
{
    // The uint16_t window widens into the int64_t number list; like every record_simple call, this
    // returns 0.
    return record_simple("__gui_wnd_open", {window});
}
int __gui_wnd_close(uint16_t window)
{
    return record_simple("__gui_wnd_close", {window});
}

int __gui_screen_capture(const char *folder, const char *file, int mode, int left, int top, int right, int bottom)
{
    return record_simple("__gui_screen_capture", {mode, left, top, right, bottom}, {folder, file});
}

int __gui_operation_stop(int code)
{
    return record_simple("__gui_operation_stop", {code});
}
