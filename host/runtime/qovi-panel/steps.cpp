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
    {"keyboard", keyboard_step},
};

std::string kind_list()
{
    std::string list;
    for (const StepKind &kind : kinds)
        list += (list.empty() ? "\"" : ", \"") + std::string(kind.key) + "\"";
    return list;
}

// Members that go with a kind: the object it drives and its arguments.
const char *const companions[] = {"object", "x", "y", "value", "args", "size", "result"};

bool names_a_kind(const std::string &key)
{
    for (const StepKind &kind : kinds)
        if (key == kind.key)
            return true;
    return false;
}

bool is_companion(const std::string &key)
{
    for (const char *companion : companions)
        if (key == companion)
            return true;
    return false;
}

// The step's members that `pick` accepts, each quoted, comma-separated.
template <class Pick>
std::string quoted_keys(const Json &step, Pick pick)
{
    std::string list;
    for (const auto &item : step.items())
        if (pick(item.key()))
            list += (list.empty() ? "\"" : ", \"") + item.key() + "\"";
    return list;
}

// The kind of a step, or why it has none: the members no step knows (a
// misspelt kind, say), or the kinds given together.
const StepKind &kind_of(const Json &step)
{
    if (!step.is_object())
        throw InputError("a step must be a JSON object with one of " + kind_list());
    std::vector<const StepKind *> found;
    for (const StepKind &kind : kinds)
        if (step.contains(kind.key))
            found.push_back(&kind);
    if (found.size() > 1)
        throw InputError("a step has one kind only, not " + quoted_keys(step, names_a_kind));
    if (found.empty()) {
        const std::string unknown =
            quoted_keys(step, [](const std::string &key) { return !names_a_kind(key) && !is_companion(key); });
        throw InputError(
            (unknown.empty() ? std::string("the step names no kind") : "unknown member " + unknown + " in the step") +
            "; a step needs exactly one of " + kind_list());
    }
    return *found.front();
}

} // namespace

JsonObject run_step(int index, const Json &step, const StepContext &context)
{
    JsonObject line;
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
