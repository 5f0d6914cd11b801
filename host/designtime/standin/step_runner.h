#pragma once
// Runs the scenario's steps on one object record and prints each step's line.
#include <array>

#include "environment.h"
#include "iqoviset.h"
#include "json_lines.h"
#include "plugin_module.h"
#include "standin/scenario.h"

namespace qovi {
namespace designtime {

class StepRunner {
public:
    StepRunner(const PluginModule &plugin, StandInEnvironment &environment, JsonLines &out);

    // Prints {"step": index, "ret": ...} with what the step adds (README), or
    // {"step": index, "error": text} when the step could not be carried out;
    // answers false then.
    bool run(size_t index, const ScenarioStep &step);

    const DrawObjDllRecord &record() const { return m_record; }

private:
    json::Object init();
    json::Object load(const ScenarioStep &step);
    json::Object save(const ScenarioStep &step);
    json::Object version_info();
    json::Object exit();
    json::Object edit(size_t index, const ScenarioStep &step);
    json::Object preview(const ScenarioStep &step);
    json::Object generate();
    json::Object find(const ScenarioStep &step);
    json::Object replace(const ScenarioStep &step);
    json::Object methods();
    json::Object handles(const ScenarioStep &step);
    json::Array handle_list(int count);

    const PluginModule &m_plugin;
    StandInEnvironment &m_environment;
    JsonLines &m_out;
    DrawObjDllRecord m_record{};
    // The object rectangle of the last preview, which a drag takes by default.
    std::array<int, 4> m_object_rect{};
    bool m_previewed = false;
};

} // namespace designtime
} // namespace qovi
