#pragma once
// qoviset.exe's edit step: opens the plug-in's dialog (OnEditProperties) and
// runs the scenario's UI actions inside its modal loop.
#include <functional>
#include <string>

#include "json.h"
#include "standin/scenario.h"

namespace qovi {
namespace designtime {

class JsonLines;

// Runs `open` (which returns when its dialog closes) while the actions run
// inside its loop. Writes {"box": ...} and {"screenshot": ...} lines as they
// happen. An action that cannot be done, or a dialog still open after the
// last action, ends the process with status 4 after printing the step's
// error line; so does a dialog that does not close within the timeout.
// An interactive step runs no actions: `open` returns when the user closes
// the dialog (the timeout, when there is one, still holds).
void run_ui_actions(size_t stepIndex, const ScenarioStep &step, JsonLines &out, const std::function<void()> &open);

} // namespace designtime
} // namespace qovi
