// The host's GUI side as qovi-panel shows it: a line for every window,
// strategy, screen, stop, keyboard and sync call and for every operation-log
// line the plug-ins print, and the "keyboard" step that says what the
// operator does on the next keyboard.
#include "gui_events.h"

#include "json_fields.h"
#include "qovihost_standin.h"
#include "step_kinds.h"

namespace qovi_panel {
namespace {

using qovi::standin::GuiCall;

// {"gui": FUNCTION, "numbers": [...], "texts": [...] (null for a null text),
//  "reply": TEXT (keyboards and syncs), "result": N}
JsonObject gui_line(const GuiCall &call)
{
    JsonArray numbers, texts;
    for (int64_t n : call.numbers)
        numbers.push(static_cast<long long>(n));
    for (size_t i = 0; i < call.texts.size(); ++i) {
        if (call.text_present[i])
            texts.push(std::string_view(call.texts[i]));
        else
            texts.push(nullptr);
    }
    JsonObject line;
    line.add("gui", call.function).add("numbers", numbers).add("texts", texts);
    const bool answers = call.function == "__gui_input_dialog_open" || call.function == "__gui_open_customed_input" ||
                         call.function == "__gui_sync_variable";
    if (answers)
        line.add("reply", call.reply);
    return line.add("result", call.result);
}

} // namespace

void install_gui_listeners(LineWriter &out)
{
    qovi::standin::set_gui_listener([&out](const GuiCall &call) {
        // Every connection asks for the environment's version while it is read.
        if (call.function != "__gui_get_qoviset_version")
            out.write(gui_line(call));
    });
    qovi::standin::set_operation_log_listener([&out](const qovi::standin::OperationLogEntry &entry) {
        out.write(JsonObject().add("oplog", entry.text).add("action", entry.action));
    });
}

void remove_gui_listeners()
{
    qovi::standin::set_gui_listener(nullptr);
    qovi::standin::set_operation_log_listener(nullptr);
}

JsonObject keyboard_step(const Json &step, const StepContext &)
{
    check_keys(step, {"keyboard", "result"});
    const std::string text = string_member(step, "keyboard");
    const int result = int_member_or(step, "result", 1);
    if (result == 0)
        qovi::standin::push_keyboard_failure();
    else
        qovi::standin::push_keyboard_reply(result, text);
    return JsonObject().add("keyboard", text).add("result", result);
}

} // namespace qovi_panel
