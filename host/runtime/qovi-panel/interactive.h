#pragma once
// qovi-panel --window: after the scenario's steps, the objects live in a
// window. Touches of the mouse and steps read from standard input run
// through the same step runner, numbered on from the scenario's steps.
#include <QSize>
#include <QString>

#include "json_writer.h"
#include "qovi-panel/scenario.h"
#include "steps.h"

namespace qovi_panel {

// The size of the scenario's last draw step; without one, the objects'
// regions with the margin they leave at the top left.
QSize window_size(const Scenario &scenario);

// Runs until the window is closed or standard input ends.
void run_interactive(const StepContext &context, LineWriter &out, int first_step, const QSize &size,
                     const QString &title);

} // namespace qovi_panel
