#pragma once
// Host GUI services: operation log, configuration-environment version, windows,
// keyboards, screen capture, stop, and the event records of drawing objects.
#include <cstdint>
#include <string>

#include "qovi_export.h"

class draw_object_c;
namespace Kv { namespace utils { class IBuffer; } }

namespace qovi_gui_run_and_draw_obj_action {
// Action under which an operation-log line is printed; the host gives the values meaning.
enum qovi_operation_log_action : int32_t {};
} // namespace qovi_gui_run_and_draw_obj_action

QOVI_HOST_API void __gui_operation_log_print(draw_object_c *object,
                                             qovi_gui_run_and_draw_obj_action::qovi_operation_log_action action,
                                             const char *utf8_text);

// Event record of a drawing object (format: see the stand-in's event_dispatch.h).
class QOVI_HOST_API CEventDispatch {
public:
    CEventDispatch();
    virtual ~CEventDispatch();
    bool deserialize(Kv::utils::IBuffer *source);
    int32_t event_code() const { return m_code; }
    const std::string &action() const { return m_action; }

private:
    int32_t m_code = 0;
    std::string m_action;
};
