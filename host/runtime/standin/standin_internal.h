#pragma once
// Shared between the stand-in's own files; not part of the control API.
#include <string>

#include "kv_utils.h"
#include "qovihost_standin.h"

namespace qovi {
namespace standin {
namespace detail {

// Each module puts its own state back to defaults; reset() calls them all.
void reset_recorders();
void reset_variables();
void reset_history();
void reset_scripts();
void reset_registry();
void reset_gui();
void reset_event_dispatch();
void reset_tools();
void reset_paths();
void reset_language();

void record(const MonitorEntry &entry);
void record(const LogEntry &entry);
void record(const OperationLogEntry &entry);
void record(const GuiCall &entry);
void record(const VariableWrite &entry);
void record(const ScriptCall &entry);
void record(const HistoryOpenCall &entry);
void record(const HistoryReadCall &entry);
void record(const RegistryEvent &entry);

// The value of a variable as a number for the script runner: integer, on/off
// and real variables, and text variables that spell a number.
bool variable_number(int id, double &out);

// One string in the host string form from `source` (see kv_utils.h for the rules).
bool read_host_string(Kv::utils::IBuffer *source, std::string &out);

// Current directory, "." when it cannot be read.
std::string current_directory();

} // namespace detail
} // namespace standin
} // namespace qovi
