// Recorders of every observable host call, with optional listeners.
#include <utility>

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// Holds entries in call order plus an optional listener for one kind of host call.
template <class Entry>
struct Recorder {
    std::vector<Entry> entries;
    std::function<void(const Entry &)> listener;

    // The listener gets the caller's entry and runs on a copy of itself, so it
    // may record further calls or replace the listener without pulling the
    // ground from under its own feet.
    void add(const Entry &entry)
    {
        // Stored before the listener runs, so the listener already finds its entry in the
        // accessor's vector. If the listener throws, the entry stays recorded.
        entries.push_back(entry);
        if (listener) {
            const std::function<void(const Entry &)> call = listener;
            // The caller's entry is passed, not entries.back(); a further record from the listener
            // may reallocate the vector and leave such a reference dangling.
            call(entry);
        }
    }
};

// One recorder per entry type; the record overloads below choose among them by overload resolution
// on the entry's type.
struct Recorders {
    Recorder<MonitorEntry> monitor;
    Recorder<LogEntry> log;
    Recorder<OperationLogEntry> operation_log;
    Recorder<GuiCall> gui;
    Recorder<VariableWrite> variable_write;
    Recorder<ScriptCall> script;
    Recorder<HistoryOpenCall> history_open;
    Recorder<HistoryReadCall> history_read;
    Recorder<RegistryEvent> registry;
};

// One process-wide instance, built on first use, behind every recorder function in this file.
Recorders &recorders()
{
    static Recorders r;
    return r;
}

} // namespace

namespace detail {

void reset_recorders()
{
    // Assigning a fresh Recorders drops listeners as well as entries. The static object itself
    // stays, so references from the accessors still name the same, now empty, vectors.
    recorders() = Recorders();
}

// Each overload only forwards; the recorder's add does the storing and notification.
void record(const MonitorEntry &entry)
{
    recorders().monitor.add(entry);
}
void record(const LogEntry &entry)
{
    recorders().log.add(entry);
}
void record(const OperationLogEntry &entry)
{
    recorders().operation_log.add(entry);
}
void record(const GuiCall &entry)
{
    recorders().gui.add(entry);
}
void record(const VariableWrite &entry)
{
    recorders().variable_write.add(entry);
}
void record(const ScriptCall &entry)
{
    recorders().script.add(entry);
}
void record(const HistoryOpenCall &entry)
{
    recorders().history_open.add(entry);
}
void record(const HistoryReadCall &entry)
{
    recorders().history_read.add(entry);
}
void record(const RegistryEvent &entry)
{
    recorders().registry.add(entry);
}

} // namespace detail

const std::vector<MonitorEntry> &monitor_reports()
{
    // The accessors return the live vectors: a held reference sees later entries and clears. A
    // later record may reallocate, though, which invalidates iterators and element references
    // taken earlier.
    return recorders().monitor.entries;
}
const std::vector<LogEntry> &log_lines()
{
    return recorders().log.entries;
}
const std::vector<OperationLogEntry> &operation_logs()
{
    return recorders().operation_log.entries;
}
const std::vector<GuiCall> &gui_calls()
{
    return recorders().gui.entries;
}
const std::vector<VariableWrite> &variable_writes()
{
    return recorders().variable_write.entries;
}
const std::vector<ScriptCall> &script_calls()
{
    return recorders().script.entries;
}
const std::vector<HistoryOpenCall> &history_opens()
{
    return recorders().history_open.entries;
}
const std::vector<HistoryReadCall> &history_reads()
{
    return recorders().history_read.entries;
}
const std::vector<RegistryEvent> &registry_events()
{
    return recorders().registry.entries;
}

// Entries only: listeners stay installed, unlike with reset_recorders.
void clear_records()
{
    Recorders &r = recorders();
    r.monitor.entries.clear();
    r.log.entries.clear();
    r.operation_log.entries.clear();
    r.gui.entries.clear();
    r.variable_write.entries.clear();
    r.script.entries.clear();
    r.history_open.entries.clear();
    r.history_read.entries.clear();
    r.registry.entries.clear();
}

void set_monitor_listener(std::function<void(const MonitorEntry &)> listener)
{
    // An empty function turns notification off, since add tests the listener before calling.
    // Because add calls through a copy, a listener may replace itself here.
    recorders().monitor.listener = std::move(listener);
}
void set_log_listener(std::function<void(const LogEntry &)> listener)
{
    recorders().log.listener = std::move(listener);
}
void set_operation_log_listener(std::function<void(const OperationLogEntry &)> listener)
{
    recorders().operation_log.listener = std::move(listener);
}
void set_gui_listener(std::function<void(const GuiCall &)> listener)
{
    recorders().gui.listener = std::move(listener);
}
void set_variable_write_listener(std::function<void(const VariableWrite &)> listener)
{
    recorders().variable_write.listener = std::move(listener);
}
void set_script_listener(std::function<void(const ScriptCall &)> listener)
{
    recorders().script.listener = std::move(listener);
}

// Opens and reads have separate recorders and listeners, so a test can follow one without the
// other.
void set_history_open_listener(std::function<void(const HistoryOpenCall &)> listener)
{
    recorders().history_open.listener = std::move(listener);
}
void set_history_read_listener(std::function<void(const HistoryReadCall &)> listener)
{
    recorders().history_read.listener = std::move(listener);
}
void set_registry_listener(std::function<void(const RegistryEvent &)> listener)
{
    // Follows the same replace or clear rule as the other listener setters.
    recorders().registry.listener = std::move(listener);
}

} // namespace standin
} // namespace qovi
