// Steps that drive one object: action codes, property get and set, script calls.
#include <QJsonArray>
#include <cmath>

#include "json_fields.h"
#include "panel_objects.h"
#include "qovihost_standin.h"
#include "rtdb.h"
#include "step_kinds.h"

namespace qovi_panel {
namespace {

using qovi::standin::ScriptArgs;

// Looks up the step's object by name and, once it is found, adds the name as the first output
// field. Every step line therefore starts with "object".
draw_object_c &target(const QJsonObject &step, const StepContext &context, JsonObject &fields)
{
    const std::string name = string_member(step, "object");
    draw_object_c *object = context.objects.find(name);
    if (!object)
        throw InputError("no object named \"" + name + "\"");
    fields.add("object", name);
    return *object;
}

JsonObject &add_record(JsonObject &fields, const ScriptPropRecord &record)
{
    // Reports the whole record after the object's call, so values the object wrote into it appear,
    // including members the step never filled.
    return fields.add("handled", record.handled)
        .add("type", record.value_type)
        .add("int", record.int_value)
        .add("real", record.real_value)
        .add("text", record.text_value);
}

// An integer gives value type 1, a number with a fraction 2 (its integer
// value the truncation), a text 3.
void fill_value(ScriptPropRecord &record, const QJsonValue &value)
{
    if (value.isString()) {
        record.value_type = SCRIPT_VALUE_TEXT;
        record.text_value = value.toString().toStdString();
        return;
    }
    if (!value.isDouble())
        throw InputError("\"value\" must be a number or a text");
    const double v = value.toDouble();
    // The range test uses the truncated value, so 2147483647.9 passes with integer value
    // 2147483647. NaN and infinities fail every comparison and are rejected here.
    if (!(std::trunc(v) >= -2147483648.0 && std::trunc(v) <= 2147483647.0))
        throw InputError("\"value\" is beyond the range of int32");
    if (is_whole(value)) {
        record.value_type = SCRIPT_VALUE_NUMBER;
    } else {
        record.value_type = SCRIPT_VALUE_REAL;
        // For a whole number, real_value keeps the record's own value. For 2.5 the record gets
        // type real, real 2.5 and integer 2; for -2.5 the integer is -2.
        record.real_value = v;
    }
    record.int_value = static_cast<int32_t>(std::trunc(v));
}

// {"variable": NAME} is the id of that variable, {"variable": ID} the id as
// written (-1: no variable), for parameters that take a variable reference.
ScriptArgs::Arg variable_arg(const QJsonObject &reference, const std::string &where)
{
    if (reference.size() != 1 || !reference.contains(QLatin1String("variable")))
        throw InputError(where + " must be a number, a text, a list of numbers or {\"variable\": ...}");
    const QJsonValue v = reference.value(QLatin1String("variable"));
    if (v.isString()) {
        const std::string name = v.toString().toStdString();
        // A name is resolved against the database when the step runs, so the variable must already
        // exist by then.
        const int id = Rtdb_SvrGetDataIDFromName(name.c_str());
        if (id == RTDB_NO_SUCH_VARIABLE)
            throw InputError(where + " names no variable \"" + name + "\"");
        return ScriptArgs::variable(id);
    }
    // A numeric reference skips the lookup, so -1, or an id that no variable has, reaches the
    // method as written.
    if (v.isDouble() && is_whole(v) && v.toDouble() >= -2147483648.0 && v.toDouble() <= 2147483647.0)
        return ScriptArgs::variable(static_cast<int>(v.toDouble()));
    throw InputError(where + ": \"variable\" must be a variable name or a whole number");
}

ScriptArgs::Arg script_arg(const QJsonValue &value, int index)
{
    const std::string where = "\"args\"[" + std::to_string(index) + "]";
    // The checks run in this order. An object is a variable reference, a number passes as a double
    // even when whole, and a text passes as text. true, false and null fall through to the error.
    if (value.isObject())
        return variable_arg(value.toObject(), where);
    if (value.isDouble())
        return ScriptArgs::number(value.toDouble());
    if (value.isString())
        return ScriptArgs::text(value.toString().toStdString());
    if (value.isArray()) {
        std::vector<double> numbers;
        for (const QJsonValue &item : value.toArray()) {
            // The loop stops at the first non-number, and the size comparison then tells a full
            // list from a partial one. An empty list passes as an empty number array.
            if (!item.isDouble())
                break;
            numbers.push_back(item.toDouble());
        }
        if (numbers.size() == static_cast<size_t>(value.toArray().size()))
            return ScriptArgs::number_array(std::move(numbers));
    }
    throw InputError(where + " must be a number, a text, a list of numbers or {\"variable\": ...}");
}

std::vector<ScriptArgs::Arg> script_args(const QJsonObject &step)
{
    const QJsonValue list = step.value(QLatin1String("args"));
    // Without "args" the method is called with an empty argument list.
    if (list.isUndefined())
        return {};
    if (!list.isArray())
        throw InputError("\"args\" must be a list");
    std::vector<ScriptArgs::Arg> args;
    for (int i = 0; i < list.toArray().size(); ++i)
        args.push_back(script_arg(list.toArray().at(i), i));
    return args;
}

} // namespace

JsonObject action_step(const QJsonObject &step, const StepContext &context)
{
    check_keys(step, {"object", "action", "x", "y"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    const int code = int_member(step, "action");
    // x and y default to 0. The output records only the action code and the returned value, not
    // the coordinates.
    const int x = int_member_or(step, "x", 0);
    const int y = int_member_or(step, "y", 0);
    fields.add("action", code);
    return fields.add("ret", object.RunAndDrawObj(code, x, y));
}

JsonObject get_step(const QJsonObject &step, const StepContext &context)
{
    check_keys(step, {"object", "get"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    ScriptPropRecord record;
    record.prop_id = int_member(step, "get");
    fields.add("get", record.prop_id);
    fields.add("ret", object.SvrGetProp(&record));
    return add_record(fields, record);
}

JsonObject set_step(const QJsonObject &step, const StepContext &context)
{
    check_keys(step, {"object", "set", "value"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    ScriptPropRecord record;
    record.prop_id = int_member(step, "set");
    const QJsonValue value = step.value(QLatin1String("value"));
    // Checked here because the value is read raw: fill_value accepts either a number or a text,
    // which no typed helper does.
    if (value.isUndefined())
        throw InputError("\"value\" is missing");
    fill_value(record, value);
    fields.add("set", record.prop_id);
    fields.add("ret", object.SvrSetProp(&record));
    return add_record(fields, record);
}

JsonObject call_step(const QJsonObject &step, const StepContext &context)
{
    check_keys(step, {"object", "call", "args"});
    JsonObject fields;
    draw_object_c &object = target(step, context, fields);
    // The arguments are parsed before the method number is read, so a bad argument is reported
    // first. args must outlive SvrRunFunc, because the record holds only its address.
    ScriptArgs args(script_args(step));
    ScriptCallRecord record;
    record.method = int_member(step, "call");
    record.args = &args;
    fields.add("call", record.method);
    fields.add("ret", object.SvrRunFunc(&record));
    fields.add("handled", record.handled);
    // Result fields appear only when the method set one. A method that sets none prints just
    // object, call, ret and handled.
    if (args.has_int_result())
        fields.add("int", args.int_result());
    if (args.has_string_result())
        fields.add("text", args.string_result());
    return fields;
}

} // namespace qovi_panel
