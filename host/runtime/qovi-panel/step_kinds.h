#pragma once
// One function per kind of step. Each checks its members, runs, and answers
// the members of its line after "step"; InputError for a step that cannot run.
#include "json_fields.h"
#include "json_writer.h"
#include "steps.h"

namespace qovi_panel {

// Object steps.
JsonObject action_step(const Json &step, const StepContext &context);
JsonObject get_step(const Json &step, const StepContext &context);
JsonObject set_step(const Json &step, const StepContext &context);
JsonObject call_step(const Json &step, const StepContext &context);

// Host steps.
JsonObject set_variable_step(const Json &step, const StepContext &context);
JsonObject tick_step(const Json &step, const StepContext &context);
JsonObject dump_step(const Json &step, const StepContext &context);

// The operator on the next host keyboard (gui_events.cpp).
JsonObject keyboard_step(const Json &step, const StepContext &context);

// Painting.
JsonObject draw_step(const Json &step, const StepContext &context);

} // namespace qovi_panel
