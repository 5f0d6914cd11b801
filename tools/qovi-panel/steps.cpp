/*
 * Dispatches one scenario step to the function for its kind and wraps the result in an output line
 * that carries the step's index. A step's kind is chosen by which key from the kinds table it
 * contains, and exactly one such key must be present. Errors do not propagate out of run_step;
 * they become an "error" member of the line.
 */
#include "steps.h"

#include <string>
#include <vector>

#include "json_fields.h"
#include "step_kinds.h"

namespace qovi_panel {
namespace {

using StepFn = JsonObject (*)(const Json &, const StepContext &);

struct StepKind {
    const char *key;
    StepFn run;
};

// The member that names a step's kind, and what runs it.
const StepKind kinds[] = {
    {"action", action_step},
    {"get", get_step},
    {"set", set_step},
    {"call", call_step},
    {"set_variable", set_variable_step},
    {"tick", tick_step},
    {"draw", draw_step},
    {"dump", dump_step},
};

std::string kind_list()
{
    std::string list;
    for (const StepKind &kind : kinds)
        list += (list.empty() ? "\"" : ", \"") + std::string(kind.key) + "\"";
    return list;
}

const StepKind &kind_of(const Json &step)
{
    // Every match is collected, so a step with no kind key and a step with several are both
    // refused.
    std::vector<const StepKind *> found;
    for (const StepKind &kind : kinds)
        if (step.contains(kind.key))
            found.push_back(&kind);
    if (found.size() != 1)
        throw InputError("a step needs exactly one of " + kind_list());
    return *found.front();
}

} // namespace

JsonObject run_step(int index, const Json &step, const StepContext &context)
{
    JsonObject line;
    // "step" is added first, so the index appears in the line even when the step fails.
    line.add("step", index);
    try {
        return line.append(kind_of(step).run(step, context));
    } catch (const InputError &e) {
        return line.add("error", e.what());
    } catch (const std::exception &e) {
        return line.add("error", std::string("the plug-in threw: ") + e.what());
    } catch (...) {
        return line.add("error", "the plug-in threw an exception");
    }
}

} // namespace qovi_panel
