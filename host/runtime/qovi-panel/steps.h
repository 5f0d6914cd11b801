#pragma once
// Runs the steps of a scenario, one line each. A step that cannot run is
// reported in its own line and the next step runs.
#include <QString>

#include "json_fields.h"

#include "json_writer.h"

namespace qovi_panel {

class HostSetup;
class PanelObjects;

struct StepContext {
    PanelObjects &objects;
    const HostSetup &host;
    QString out_directory; // where "draw" files go
};

// The line of step `index`: {"step": index, ...what came back} or
// {"step": index, "error": why}. Never throws.
JsonObject run_step(int index, const Json &step, const StepContext &context);

} // namespace qovi_panel
