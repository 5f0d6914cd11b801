// Steps that act on the host: variables changed from outside, the tick
// counter, and the variable dump.
#include "host_setup.h"
#include "json_fields.h"
#include "qovi_tools.h"
#include "qovihost_standin.h"
#include "step_kinds.h"

namespace qovi_panel {
namespace {

using qovi::standin::VariableState;
using qovi::standin::VariableType;

// Integer and on/off variables report their integer member, and real ones their real member. Text
// falls out of the switch to the text member.
JsonObject &add_value(JsonObject &fields, const VariableState &var)
{
    switch (var.type) {
    case VariableType::integer:
    case VariableType::on_off: return fields.add("value", var.integer);
    case VariableType::real: return fields.add("value", var.real);
    case VariableType::text: break;
    }
    return fields.add("value", var.text);
}

// true and false go through the number setter as 1.0 and 0.0. Null, arrays and objects are
// refused. A host refusal is rethrown as InputError carrying the host's message.
void assign(int id, const Json &value)
{
    try {
        if (value.is_boolean())
            qovi::standin::set_variable(id, value.get<bool>() ? 1.0 : 0.0);
        else if (value.is_number())
            qovi::standin::set_variable(id, value.get<double>());
        else if (value.is_string())
            qovi::standin::set_variable(id, value.get<std::string>());
        else
            throw InputError("\"value\" must be a number, a text or true/false");
    } catch (const std::invalid_argument &e) {
        throw InputError(e.what());
    }
}

} // namespace

JsonObject set_variable_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"set_variable", "value"});
    const std::string name = string_member(step, "set_variable");
    // Only variables declared in the scenario can be set; any other name gets id 0.
    const int id = context.host.variable_id(name);
    if (id == 0)
        throw InputError("no variable named \"" + name + "\"");
    const Json *value = member(step, "value");
    if (!value)
        throw InputError("\"value\" is missing");
    assign(id, *value);
    JsonObject fields;
    fields.add("set_variable", name);
    // The value is read back after the assignment, so the line shows what the host holds, in the
    // variable's own type.
    return add_value(fields, qovi::standin::variable(id));
}

JsonObject tick_step(const Json &step, const StepContext &)
{
    check_keys(step, {"tick"});
    const long long ms = whole_member(step, "tick");
    qovi::standin::advance_tick(ms);
    // now is read after advancing, so it already includes this step's milliseconds.
    return JsonObject().add("tick", ms).add("now", static_cast<long long>(Qovi_GetTickCount()));
}

JsonObject dump_step(const Json &step, const StepContext &)
{
    check_keys(step, {"dump"});
    if (string_member(step, "dump") != "variables")
        throw InputError("\"dump\" knows only \"variables\"");
    JsonArray list;
    // Lists ids 1 through variable_count in id order, each with its name, type and current value.
    for (int id = 1; id <= qovi::standin::variable_count(); ++id) {
        const VariableState &var = qovi::standin::variable(id);
        JsonObject entry;
        entry.add("id", id).add("name", var.name).add("type", variable_type_name(var.type));
        list.push(add_value(entry, var));
    }
    return JsonObject().add("dump", "variables").add("variables", list);
}

} // namespace qovi_panel
