#pragma once
// Host GUI services: operation log, configuration-environment version, windows,
// keyboards, screen capture, stop, and the event records of drawing objects.
#include <cstdint>
#include <string>

#include "qovi_export.h"

class draw_object_c;
namespace Kv {
namespace utils {
class IBuffer;
}
}

namespace qovi_gui_run_and_draw_obj_action {
// Action under which an operation-log line is printed; the host gives the values meaning.
enum qovi_operation_log_action : int32_t {};
} // namespace qovi_gui_run_and_draw_obj_action

namespace customed_input_info {
// Placement of a host keyboard window on the screen grid (0 to 10).
enum keyboard_wnd_grid_index : int32_t {};
} // namespace customed_input_info

QOVI_HOST_API void __gui_operation_log_print(draw_object_c *object,
                                             qovi_gui_run_and_draw_obj_action::qovi_operation_log_action action,
                                             const char *utf8_text);

// Version of the configuration environment that made the project; an output
// the host does not know is left as the caller preset it. 0 = answered.
QOVI_HOST_API int __gui_get_qoviset_version(int *major, int *minor, int *build, int *revision, std::string *text);

// Opens a host keyboard over `buffer` (1024 bytes, NUL-terminated) and returns
// when the operator has finished; the keyboard edits the buffer in place.
// keyboard: 0 text, 1 number, 2 on/off. number_kind: 1 integer, 0 real, -1 on/off.
// Non-zero when the keyboard opened.
QOVI_HOST_API int __gui_input_dialog_open(int keyboard, char *buffer, int number_kind, const char *title,
                                          const char *text2, const char *text3, int position, int x, int y,
                                          int reserved);
// Opens a keyboard window that the project defines, over `buffer` as above.
QOVI_HOST_API int __gui_open_customed_input(const char *keyboard, char *buffer,
                                            customed_input_info::keyboard_wnd_grid_index position, int x, int y);
// The next text the host holds for `connection`, or null when none is pending.
// The text stays valid until the next call.
QOVI_HOST_API const char *__gui_sync_variable(const void *connection);

QOVI_HOST_API int __gui_wnd_open(uint16_t window);
QOVI_HOST_API int __gui_wnd_close(uint16_t window);
QOVI_HOST_API int __gui_screen_capture(const char *folder, const char *file, int mode, int left, int top, int right,
                                       int bottom);
QOVI_HOST_API int __gui_operation_stop(int code);

// Event record of a drawing object. Stored form:
//   int32 LE   event code
//   string     action, in the host string form (int32 LE byte count, UTF-8)
// deserialize answers false for a short read or a refused string; a negative
// string count throws Kv::utils::deserialize_block_error.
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
