#pragma once
// One run of a scenario, from reading the file to unloading the plug-ins.
#include <QString>
#include <ostream>

#include "json_writer.h"

namespace qovi_panel {

struct PanelOptions {
    QString scenario;
    QString out_directory; // empty: the scenario's folder
    QString plugin_directory; // empty: the scenario's folder
    bool window = false; // after the steps, the objects in a window (interactive.h)
};

// exit_errors: the scenario ran to its end, but a line carries an error.
enum ExitStatus : int { exit_ok = 0, exit_failure = 1, exit_bad_scenario = 2, exit_errors = 3 };

// Prints the run's lines to `out` and problems with the scenario to `err`.
int run_panel(const PanelOptions &options, LineWriter &out, std::ostream &err);

} // namespace qovi_panel
