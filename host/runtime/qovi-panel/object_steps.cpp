// Steps that drive one object: action codes, property get and set, script calls.
#include <cmath>

#include "json_fields.h"
#include "panel_objects.h"
#include "qovihost_standin.h"
#include "rtdb.h"
#include "step_kinds.h"

namespace qovi_panel {
namespace {

using qovi::standin::ScriptArgs;

// Adds "object" to `fields` before any other member, so it is the first key of each of these step
// lines; an unknown name throws before anything is added.
draw_object_c &target(const Json &step, const StepContext &context, JsonObject &fields)
{
    const std::string name = string_member(step, "object");
    draw_object_c *object = context.objects.find(name);
    if (!object)
        throw InputError("no object named \"" + name + "\"");
    fields.add("object", name);
    return *object;
}

// The record's five members are reported in this fixed order whatever the plug-in filled in.
JsonObject &add_record(JsonObject &fields, const ScriptPropRecord &record)
{
    return fields.add("handled", record.handled)
        .add("type", record.value_type)
        .add("int", record.int_value)
        .add("real", record.real_value)
        .add("text", record.text_value);
}

// An integer gives value type 1, a number with a fraction 2 (its integer
// value the truncation), a text 3.
void fill_value(ScriptPropRecord &record, const Json &value)
{
    if (value.is_string()) {
        record.value_type = SCRIPT_VALUE_TEXT;
        record.text_value = value.get<std::string>();
        return;
    }
    if (!value.is_number())
        throw InputError("\"value\" must be a number or a text");
    const double v = value.get<double>();
    // The check is made on the truncated value, so 2147483647.9 passes and becomes 2147483647; NaN
    // fails both comparisons and is refused.
    if (!(std::trunc(v) >= -2147483648.0 && std::trunc(v) <= 2147483647.0))
        throw InputError("\"value\" is beyond the range of int32");
    if (is_whole(value)) {
        record.value_type = SCRIPT_VALUE_NUMBER;
    } else {
        record.value_type = SCRIPT_VALUE_REAL;
        record.real_value = v;
    }
    // E.g. -2.7 gives type 2, real -2.7 and int -2; a whole 5 gives type 1 and int 5, and
    // real_value keeps its default.
    record.int_value = static_cast<int32_t>(std::trunc(v));
}

// {"variable": NAME} is the id of that variable, {"variable": ID} the id as
// written (-1: no variable), for parameters that take a variable reference.
ScriptArgs::Arg variable_arg(const Json &reference, const std::string &where)
{
    const Json *v = member(reference, "variable");
    // Exactly one member is allowed, so {"variable": "a", "x": 1} is refused.
    if (reference.size() != 1 || !v)
        throw InputError(where + " must be a number, a text, a list of numbers or {\"variable\": ...}");
    if (v->is_string()) {
        const std::string name = v->get<std::string>();
        // A name is resolved to its id here, before the call, so an unknown name fails the step.
        const int id = Rtdb_SvrGetDataIDFromName(name.c_str());
        if (id == RTDB_NO_SUCH_VARIABLE)
            throw InputError(where + " names no variable \"" + name + "\"");
        return ScriptArgs::variable(id);
    }
    // A written id is passed unchecked, which is how -1 reaches the plug-in.
    if (is_int32(*v))
        return ScriptArgs::variable(static_cast<int>(v->get<double>()));
    throw InputError(where + ": \"variable\" must be a variable name or a whole number");
}

ScriptArgs::Arg script_arg(const Json &value, size_t index)
{
    const std::string where = "\"args\"[" + std::to_string(index) + "]";
    // An object is only ever a variable reference; any other shape throws inside variable_arg.
    if (value.is_object())
        return variable_arg(value, where);
    if (value.is_number())
        return ScriptArgs::number(value.get<double>());
    if (value.is_string())
        return ScriptArgs::text(value.get<std::string>());
    // Scanning stops at the first item that is not a number, and the size comparison then refuses
    // the list; an empty list becomes an empty number array.
    if (value.is_array()) {
        std::vector<double> numbers;
        for (const Json &item : value) {
            if (!item.is_number())
                break;
            numbers.push_back(item.get<double>());
        }
        if (numbers.size() == value.size())
            return ScriptArgs::number_array(std::move(numbers));
    }
    // true, false and null, as well as mixed lists, all end here.
    throw InputError(where + " must be a number, a text, a list of numbers or {\"variable\": ...}");
}

std::vector<ScriptArgs::Arg> script_args(const Json &step)
{
    const Json *list = member(step, "args");
    // A step without "args" calls the method with no arguments.
    if (!list)
        return {};
    if (!list->is_array())
        throw InputError("\"args\" must be a list");
    std::vector<ScriptArgs::Arg> args;
    for (size_t i = 0; i < list->size(); ++i)
        args.push_back(script_arg((*list)[i], i));
    return args;
}

} // namespace

JsonObject action_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"object", "action", "x", "y"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    const int code = int_member(step, "action");
    // A missing x or y is 0, while an action code is always required.
    const int x = int_member_or(step, "x", 0);
    const int y = int_member_or(step, "y", 0);
    fields.add("action", code);
    return fields.add("ret", object.RunAndDrawObj(code, x, y));
}

JsonObject get_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"object", "get"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    ScriptPropRecord record;
    // The plug-in reads prop_id from the record and writes the value and handled flag into it;
    // add_record reports them after "ret".
    record.prop_id = int_member(step, "get");
    fields.add("get", record.prop_id);
    fields.add("ret", object.SvrGetProp(&record));
    return add_record(fields, record);
}

JsonObject set_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"object", "set", "value"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    ScriptPropRecord record;
    record.prop_id = int_member(step, "set");
    const Json *value = member(step, "value");
    // An explicit check is needed because fill_value takes the value itself rather than the step.
    if (!value)
        throw InputError("\"value\" is missing");
    fill_value(record, *value);
    fields.add("set", record.prop_id);
    fields.add("ret", object.SvrSetProp(&record));
    return add_record(fields, record);
}

JsonObject call_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"object", "call", "args"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    // record.args points at this local, which must stay alive until SvrRunFunc returns.
    ScriptArgs args(script_args(step));
    ScriptCallRecord record;
    record.method = int_member(step, "call");
    record.args = &args;
    fields.add("call", record.method);
    fields.add("ret", object.SvrRunFunc(&record));
    fields.add("handled", record.handled);
    // "int" and "text" appear only when the plug-in set a result, so a line may have neither.
    if (args.has_int_result())
        fields.add("int", args.int_result());
    if (args.has_string_result())
        fields.add("text", args.string_result());
    return fields;
}

} // namespace qovi_panel
