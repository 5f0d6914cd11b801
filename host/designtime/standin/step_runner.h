#pragma once
// Runs the scenario's steps on one object record and prints each step's line.
#include "environment.h"
#include "iqoviset.h"
#include "json_lines.h"
#include "plugin_module.h"
#include "scenario.h"

namespace qovi {
namespace designtime {

class StepRunner {
public:
    StepRunner(const PluginModule& plugin, StandInEnvironment& environment, JsonLines& out);

    // Prints {"step": index, "ret": ...} (version_info adds "version"), or
    // {"step": index, "error": text} when the step could not be carried out;
    // answers false then.
    bool run(size_t index, const ScenarioStep& step);

    const DrawObjDllRecord& record() const { return m_record; }

private:
    json::Object init();
    json::Object load(const ScenarioStep& step);
    json::Object save(const ScenarioStep& step);
    json::Object version_info();
    json::Object exit();
    json::Object edit(size_t index, const ScenarioStep& step);

    const PluginModule& m_plugin;
    JsonLines& m_out;
    DrawObjDllRecord m_record{};
};

} // namespace designtime
} // namespace qovi
