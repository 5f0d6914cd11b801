#pragma once
// Control side of the stand-in host runtime (libqovihost.so): what tests and
// the scenario runner use to set the host up, script its answers, inject
// failures and read back what the plug-ins did. Nothing here is visible to
// the plug-ins; they see only the host headers in include/.
//
// Every piece of state lives in the library and is shared by the whole
// process. reset() puts all of it back to the defaults documented below.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "datasave.h"
#include "fault_injection.h"
#include "script_args.h"
#include "qovi_export.h"
#include "script_host.h"

class draw_object_c;
namespace rtti {
class clazz_c;
}

namespace qovi {
namespace standin {

// Everything back to defaults: variables, history, recorders and listeners,
// class registry, scripted script results, GUI answers, tick, directories,
// allowed folders, language and injected failures. Open history cursors are
// released.
QOVI_HOST_API void reset();

// ---------------------------------------------------------------------------
// Recorders. Each host call is appended as it happens; a listener, when set,
// is called with the new entry right after it was recorded.

struct MonitorEntry {
    int level;
    int code;
    std::string text;
    int flag;
};

struct LogEntry {
    int level;
    std::string function;
    std::string file;
    int line;
    int reserved;
    int kind;
    std::string tag;
    std::string text; // formatted
};

struct OperationLogEntry {
    const draw_object_c *object;
    int action;
    std::string text;
};

// One call of a __gui_* service (other than the operation log) or of
// Qovi_Stgy_RunUserStgy, in call order. Numbers and texts are the arguments
// in the order the function takes them; a null text is recorded as absent.
struct GuiCall {
    std::string function;
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;
    std::vector<bool> text_present; // parallel to texts: false for a null argument
    const void *subject = nullptr; // __gui_sync_variable: the connection
    std::string reply; // text handed back: the keyboard's buffer, the synced text
    int result = 0;
};

// One call of Rtdb_SvrSetInt/SetFloat/SetStr, failed calls included.
struct VariableWrite {
    std::string function;
    int id;
    std::string name; // "" for an unknown id
    std::string value; // "%d", shortest round-trip "%g", or the text
    int result;
};

struct ScriptCall {
    const Script::IHost *host;
    std::vector<uint8_t> code;
    bool ok;
    Script::ValueType result; // what the caller got (untouched value on failure)
};

struct HistoryOpenCall {
    std::string group;
    std::vector<std::string> names;
    time_t start;
    time_t end;
    int flags;
    int result;
};

struct HistoryReadCall {
    int first;
    int count;
    int result;
};

enum class RegistryAction { registered, unregistered };

struct RegistryEvent {
    RegistryAction action;
    const rtti::clazz_c *clazz;
    int result;
};

QOVI_HOST_API const std::vector<MonitorEntry> &monitor_reports();
QOVI_HOST_API const std::vector<LogEntry> &log_lines();
QOVI_HOST_API const std::vector<OperationLogEntry> &operation_logs();
QOVI_HOST_API const std::vector<GuiCall> &gui_calls();
QOVI_HOST_API const std::vector<VariableWrite> &variable_writes();
QOVI_HOST_API const std::vector<ScriptCall> &script_calls();
QOVI_HOST_API const std::vector<HistoryOpenCall> &history_opens();
QOVI_HOST_API const std::vector<HistoryReadCall> &history_reads();
QOVI_HOST_API const std::vector<RegistryEvent> &registry_events();
// Empties every recorder above (the rest of the state stays).
QOVI_HOST_API void clear_records();

QOVI_HOST_API void set_monitor_listener(std::function<void(const MonitorEntry &)> listener);
QOVI_HOST_API void set_log_listener(std::function<void(const LogEntry &)> listener);
QOVI_HOST_API void set_operation_log_listener(std::function<void(const OperationLogEntry &)> listener);
QOVI_HOST_API void set_gui_listener(std::function<void(const GuiCall &)> listener);
QOVI_HOST_API void set_variable_write_listener(std::function<void(const VariableWrite &)> listener);
QOVI_HOST_API void set_script_listener(std::function<void(const ScriptCall &)> listener);
QOVI_HOST_API void set_history_open_listener(std::function<void(const HistoryOpenCall &)> listener);
QOVI_HOST_API void set_history_read_listener(std::function<void(const HistoryReadCall &)> listener);
QOVI_HOST_API void set_registry_listener(std::function<void(const RegistryEvent &)> listener);

// ---------------------------------------------------------------------------
// Variable database. Ids are given in order from 1. Typed access: GetInt and
// SetInt serve integer and on/off variables, GetFloat and SetFloat real ones,
// GetStr, SetStr and GetStringValueFromName text ones; anything else fails
// with rtdb_wrong_type. An on/off variable stores 1 for any non-zero set.

enum class VariableType { integer, real, text, on_off };

enum RtdbResult : int {
    rtdb_ok = 0,
    rtdb_unknown_id = -1,
    rtdb_wrong_type = -2,
    rtdb_bad_argument = -3, // null output or input pointer
    rtdb_unknown_name = -4, // Rtdb_SvrGetStringValueFromName (the id lookup answers -260)
    rtdb_injected = -5, // default code of an injected failure
};

enum class VariableOp { get, set };

// Adds a variable; throws std::invalid_argument for an empty or taken name or
// a value of the wrong kind (a number for a text variable, a text for a
// number one, a fraction for an integer or on/off one).
QOVI_HOST_API int add_variable(const std::string &name, VariableType type, double value = 0.0);
QOVI_HOST_API int add_variable(const std::string &name, VariableType type, int value);
QOVI_HOST_API int add_variable(const std::string &name, VariableType type, const std::string &value);
QOVI_HOST_API int add_variable(const std::string &name, VariableType type, const char *value);

// Changes a value the way the outside world would: no write is recorded.
// Throws std::out_of_range for an unknown id, std::invalid_argument for a
// value of the wrong kind.
QOVI_HOST_API void set_variable(int id, double value);
QOVI_HOST_API void set_variable(int id, const std::string &value);

struct VariableState {
    std::string name;
    VariableType type;
    int integer; // integer and on/off
    double real;
    std::string text;
};
// Throws std::out_of_range for an unknown id.
QOVI_HOST_API const VariableState &variable(int id);
QOVI_HOST_API int variable_count();

// Makes every get or set of `id` fail with `code` (non-zero) until cleared.
QOVI_HOST_API void inject_variable_failure(int id, VariableOp op, int code = rtdb_injected);
QOVI_HOST_API void clear_variable_failure(int id, VariableOp op);

// ---------------------------------------------------------------------------
// Group history for DataSave_*.

enum HistoryResult : int {
    history_ok = 0,
    history_bad_argument = -1, // null pointer, negative count or range
    history_unknown_group = -2,
    history_unknown_member = -3,
    history_unknown_handle = -4,
    history_bad_range = -5, // first + count beyond the records
    history_callback_stop = -6, // the callback answered non-zero
    history_injected = -7, // default code of an injected failure
};

struct HistoryMember {
    std::string name;
    uint16_t type; // QOVI_VT_*; any other code is stored and delivered as it is
};

// Defines (or replaces) a group. Throws std::invalid_argument for an empty
// group name or member list.
QOVI_HOST_API void define_group(const std::string &group, const std::vector<HistoryMember> &members);
// Appends a record, kept in time order (records of the same time stay in the
// order added). One value per member, converted to the member's type.
// Throws std::invalid_argument for an unknown group or a wrong value count.
QOVI_HOST_API void add_history_record(const std::string &group, time_t time, const std::vector<double> &values);
// Records per callback call (default 64); values below 1 count as 1.
QOVI_HOST_API void set_history_batch_size(int records);

enum class HistoryOp { open, read, close };
// The next and every following call of `op` fails with `code`; 0 clears it.
// A failed close keeps the cursor open and the handle as it was.
QOVI_HOST_API void inject_history_failure(HistoryOp op, int code = history_injected);
// DataSave_GetCount answers `count` for every known handle until cleared.
QOVI_HOST_API void inject_history_count(int count);
QOVI_HOST_API void clear_history_count();
// Cursors opened and not yet closed.
QOVI_HOST_API int open_history_cursors();

// ---------------------------------------------------------------------------
// Scripts. script_SvrRunProg runs the shared byte code (common/expression.h)
// over the variable database: integer, on/off and real variables as their
// numbers, a text variable as the number it spells (C locale, blanks around
// allowed) or else a failed run. An empty or null program fails.
// Forced outcomes replace the run: next ones are used first, one per call,
// then the every-call one if set.

QOVI_HOST_API void force_next_script_result(const Script::ValueType &value);
QOVI_HOST_API void force_next_script_failure();
QOVI_HOST_API void force_every_script_result(const Script::ValueType &value);
QOVI_HOST_API void force_every_script_failure();
QOVI_HOST_API void clear_forced_scripts();

// ---------------------------------------------------------------------------
// Class registry.

// Registered class objects in registration order.
QOVI_HOST_API const std::vector<rtti::clazz_c *> &registered_classes();
// The registered class object whose get_name() is `name`, or null.
QOVI_HOST_API rtti::clazz_c *find_class(const std::string &name);

// ---------------------------------------------------------------------------
// GUI answers.

struct QovisetVersion {
    int major = 3;
    int minor = 3;
    int build = 2;
    int revision = 5883;
    std::string text = "3.3.2.5883";
    bool leave_untouched = false; // answer without touching the caller's outputs
};
QOVI_HOST_API void set_qoviset_version(const QovisetVersion &version);

// What the operator does on the next keyboard (__gui_input_dialog_open and
// __gui_open_customed_input): the answer, and the text left in the buffer
// (cut to 1023 bytes). With no reply queued the keyboard opens and the
// operator confirms the buffer unchanged (answer 1).
QOVI_HOST_API void push_keyboard_reply(int result, const std::string &text);
QOVI_HOST_API void push_keyboard_failure();
// A text that __gui_sync_variable hands to `connection`, first in first out.
QOVI_HOST_API void push_sync_text(const void *connection, const std::string &text);

// ---------------------------------------------------------------------------
// Event records: construction counters and an injected read failure.

struct EventDispatchCounts {
    int constructed;
    int destroyed;
};
QOVI_HOST_API EventDispatchCounts event_dispatch_counts();
// From now on, deserialize calls 0 .. k-1 read normally and call k fails
// (answers false without reading); a negative k disables the failure.
QOVI_HOST_API void set_event_dispatch_fail_at(int k);

// ---------------------------------------------------------------------------
// Tools.

// The tick counter stays within 0 .. INT64_MAX: a negative value sets 0, an
// advance past either end stops there.
QOVI_HOST_API void set_tick_count(int64_t ms);
QOVI_HOST_API void advance_tick(int64_t ms);
// Does what SplitCsvStr does from now on (a test sees which lines reach it and
// what fields they get); an empty function restores the plain split.
using CsvSplitter = std::function<void(const std::string &line, std::vector<std::string> &out, char separator)>;
QOVI_HOST_API void set_csv_splitter(CsvSplitter splitter);
// Directory that Qovi_GetDirectory(code) answers; the default for every code is
// the current directory.
QOVI_HOST_API void set_directory(int code, const std::string &path);

enum PathResult : int {
    path_ok = 0,
    path_rewritten = 1, // Qovi_ConvertToAbsPath changed the text
    path_empty = 2,
    path_not_found = 3, // missing, or a dangling link
    path_not_file = 4, // a folder or another kind of node
    path_outside = 5, // resolves outside every allowed folder
};
// Folders the runtime may read files from; a relative path is taken relative
// to the first. Default: the current directory at reset(). An empty list
// refuses every path.
QOVI_HOST_API void set_allowed_folders(const std::vector<std::string> &folders);

enum class PathCall { get_file_path, convert_to_abs_path };
// Makes every call of `call` answer `code` (non-zero, path unchanged) without
// looking at the path; 0 clears it.
QOVI_HOST_API void inject_path_failure(PathCall call, int code);

// ---------------------------------------------------------------------------
// Language: the current language of Kv::linguist (1033 English by default,
// 2052 Chinese).
QOVI_HOST_API void set_language(int language);
QOVI_HOST_API int language();

} // namespace standin
} // namespace qovi
