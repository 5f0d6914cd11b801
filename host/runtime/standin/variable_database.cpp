// The typed real-time database behind Rtdb_*.
#include "rtdb.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// The `failures` map holds injected codes keyed by (id, operation). Variables are only added,
// never removed until reset, so an id stays valid once given.
struct Database {
    std::vector<VariableState> variables; // id = index + 1
    std::map<std::string, int> ids;
    std::map<std::pair<int, VariableOp>, int> failures;
};

Database &db()
{
    static Database d;
    return d;
}

// Ids start at 1. With three variables, id 3 maps to index 2, and ids 0, 4 and negatives give
// null.
VariableState *find(int id)
{
    Database &d = db();
    if (id < 1 || static_cast<size_t>(id) > d.variables.size())
        return nullptr;
    return &d.variables[static_cast<size_t>(id) - 1];
}

// Integer and on/off variables share the `integer` field.
bool is_integral(VariableType t)
{
    return t == VariableType::integer || t == VariableType::on_off;
}
// Every type except text counts as a number, real included.
bool is_number(VariableType t)
{
    return t != VariableType::text;
}

// Shortest "%g" form that reads back to the same double.
std::string number_text(double v)
{
    char text[40];
    // Tries 15, 16, then 17 digits and keeps the first that reads back exactly: 0.1 stops at 15 as
    // "0.1". NaN never compares equal, so it stops at 15 through the isnan test.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, v);
        if (std::strtod(text, nullptr) == v || std::isnan(v))
            break;
    }
    return text;
}

// Throws on infinities, NaN, fractions and values outside int32: 2.5 and 2147483648.0 both throw.
// On/off folds any other whole number to 1, so 5 and -3 give 1.
int stored_integer(VariableType type, double value)
{
    if (!std::isfinite(value) || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
        throw std::invalid_argument("integer variable value must be a whole 32-bit number");
    const int v = static_cast<int>(value);
    return type == VariableType::on_off ? (v != 0 ? 1 : 0) : v;
}

// Text variables throw. Integer and on/off values go through the whole-number check, and real
// values are stored as given.
void assign_number(VariableState &var, double value)
{
    if (!is_number(var.type))
        throw std::invalid_argument("text variable '" + var.name + "' takes a text");
    if (is_integral(var.type))
        var.integer = stored_integer(var.type, value);
    else
        var.real = value;
}

// Failure of an access before the variable's type is looked at.
int access_failure(int id, VariableOp op)
{
    // An injected code is checked first, so it applies even to an id that does not exist.
    const auto injected = db().failures.find({id, op});
    if (injected != db().failures.end())
        return injected->second;
    return find(id) ? rtdb_ok : rtdb_unknown_id;
}

// The order is injected failure, then unknown id, then wrong type. For example, rtdb_get_int on a
// real variable gives rtdb_wrong_type unless a code was injected.
int check_access(int id, VariableOp op, bool type_ok)
{
    const int failure = access_failure(id, op);
    if (failure != rtdb_ok)
        return failure;
    return type_ok ? rtdb_ok : rtdb_wrong_type;
}

// Applies the change only when access is rtdb_ok. Every attempt, failed ones too, is recorded; an
// unknown id is recorded with an empty name.
template <class Apply>
int write(const char *function, int id, bool type_ok, std::string value_text, Apply apply)
{
    const int result = check_access(id, VariableOp::set, type_ok);
    if (result == rtdb_ok)
        apply(*find(id));
    const VariableState *var = find(id);
    detail::record(VariableWrite{function, id, var ? var->name : std::string(), std::move(value_text), result});
    return result;
}

// strtod skips leading white space, and only spaces and tabs may follow the number. "12 " gives
// 12, while "12x" and "" are rejected.
bool parse_number(const std::string &text, double &out)
{
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtod follows the C locale, which the stand-in never changes.
    const double v = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    out = v;
    return true;
}

} // namespace

namespace detail {

void reset_variables()
{
    db() = Database();
}

bool variable_number(int id, double &out)
{
    if (access_failure(id, VariableOp::get) != rtdb_ok)
        return false;
    const VariableState &var = *find(id);
    switch (var.type) {
    case VariableType::integer:
    case VariableType::on_off: out = var.integer; return true;
    case VariableType::real: out = var.real; return true;
    case VariableType::text: return parse_number(var.text, out);
    }
    return false;
}

} // namespace detail

namespace {

int insert(VariableState var)
{
    // An empty or taken name throws before anything is stored. The new id is the new size, so the
    // first variable gets 1.
    if (var.name.empty() || db().ids.count(var.name))
        throw std::invalid_argument("variable name '" + var.name + "' is empty or taken");
    db().variables.push_back(std::move(var));
    const int id = static_cast<int>(db().variables.size());
    // The key is read from the stored element because `var` has been moved from.
    db().ids[db().variables.back().name] = id;
    return id;
}

} // namespace

int add_variable(const std::string &name, VariableType type, double value)
{
    VariableState var{name, type, 0, 0.0, std::string()};
    // The value is checked before insertion, so a bad value throws without adding the variable.
    assign_number(var, value);
    return insert(std::move(var));
}

int add_variable(const std::string &name, VariableType type, int value)
{
    // Every int converts to double exactly, so the double overload's checks see the same number.
    return add_variable(name, type, static_cast<double>(value));
}

int add_variable(const std::string &name, VariableType type, const std::string &value)
{
    if (type != VariableType::text)
        throw std::invalid_argument("number variable '" + name + "' takes a number");
    return insert(VariableState{name, type, 0, 0.0, value});
}

int add_variable(const std::string &name, VariableType type, const char *value)
{
    // A null pointer is taken as empty text.
    return add_variable(name, type, std::string(value ? value : ""));
}

// Sets the value directly: no injected failure applies and no write is recorded.
void set_variable(int id, double value)
{
    VariableState *var = find(id);
    if (!var)
        throw std::out_of_range("no variable with id " + std::to_string(id));
    assign_number(*var, value);
}

void set_variable(int id, const std::string &value)
{
    VariableState *var = find(id);
    if (!var)
        throw std::out_of_range("no variable with id " + std::to_string(id));
    if (var->type != VariableType::text)
        throw std::invalid_argument("number variable '" + var->name + "' takes a number");
    var->text = value;
}

const VariableState &variable(int id)
{
    const VariableState *var = find(id);
    if (!var)
        throw std::out_of_range("no variable with id " + std::to_string(id));
    return *var;
}

int variable_count()
{
    return static_cast<int>(db().variables.size());
}

void inject_variable_failure(int id, VariableOp op, int code)
{
    if (code == 0)
        throw std::invalid_argument("an injected failure needs a non-zero code");
    // A later injection for the same id and operation replaces the earlier code.
    db().failures[{id, op}] = code;
}

void clear_variable_failure(int id, VariableOp op)
{
    db().failures.erase({id, op});
}

// ---------------------------------------------------------------------------
// The host calls.

namespace {

// An unknown id answers false, but check_access reports rtdb_unknown_id before the type result is
// used.
bool has_type(int id, bool (*pred)(VariableType))
{
    const VariableState *var = find(id);
    return var && pred(var->type);
}

bool real_type(VariableType t)
{
    return t == VariableType::real;
}
bool text_type(VariableType t)
{
    return t == VariableType::text;
}

int rtdb_id_of(const char *name)
{
    // A null name is treated like an unknown one.
    if (!name)
        return RTDB_NO_SUCH_VARIABLE;
    const auto it = db().ids.find(name);
    return it == db().ids.end() ? RTDB_NO_SUCH_VARIABLE : it->second;
}

int rtdb_name(int id, std::string *name)
{
    if (!name)
        return rtdb_bad_argument;
    // Any variable has a name, so only access is checked, not type.
    const int result = access_failure(id, VariableOp::get);
    if (result == rtdb_ok)
        *name = find(id)->name;
    return result;
}

int rtdb_get_int(int id, int *value)
{
    if (!value)
        return rtdb_bad_argument;
    // Both integer and on/off variables can be read as int.
    const int result = check_access(id, VariableOp::get, has_type(id, is_integral));
    if (result == rtdb_ok)
        *value = find(id)->integer;
    return result;
}

int rtdb_get_float(int id, double *value)
{
    if (!value)
        return rtdb_bad_argument;
    const int result = check_access(id, VariableOp::get, has_type(id, real_type));
    if (result == rtdb_ok)
        *value = find(id)->real;
    return result;
}

int rtdb_get_str(int id, std::string *value)
{
    if (!value)
        return rtdb_bad_argument;
    const int result = check_access(id, VariableOp::get, has_type(id, text_type));
    if (result == rtdb_ok)
        *value = find(id)->text;
    return result;
}

int rtdb_string_value_of(const char *name, std::string *value)
{
    if (!name || !value)
        return rtdb_bad_argument;
    const int id = rtdb_id_of(name);
    // An unknown name gives rtdb_unknown_name, a separate code from an unknown id.
    return id == RTDB_NO_SUCH_VARIABLE ? rtdb_unknown_name : rtdb_get_str(id, value);
}

int rtdb_set_int(int id, int value)
{
    return write("Rtdb_SvrSetInt", id, has_type(id, is_integral), std::to_string(value), [value](VariableState &var) {
        // On/off folds any non-zero value to 1, as stored_integer does; an int needs no range
        // check.
        var.integer = var.type == VariableType::on_off ? (value != 0 ? 1 : 0) : value;
    });
}

int rtdb_set_float(int id, double value)
{
    // The recorded text is the shortest form that reads back to the same double.
    return write("Rtdb_SvrSetFloat", id, has_type(id, real_type), number_text(value),
                 [value](VariableState &var) { var.real = value; });
}

int rtdb_set_str(int id, const char *value)
{
    // A null value is recorded and refused before any access check, so injected failures and
    // unknown ids do not change the answer.
    if (!value) {
        detail::record(VariableWrite{"Rtdb_SvrSetStr", id, find(id) ? find(id)->name : std::string(), std::string(),
                                     rtdb_bad_argument});
        return rtdb_bad_argument;
    }
    const std::string text(value);
    return write("Rtdb_SvrSetStr", id, has_type(id, text_type), text, [&text](VariableState &var) { var.text = text; });
}

} // namespace
} // namespace standin
} // namespace qovi

using namespace qovi::standin;

int Rtdb_SvrGetDataIDFromName(const char *name)
{
    return rtdb_id_of(name);
}
int Rtdb_SvrGetDataName(int id, std::string *name)
{
    return rtdb_name(id, name);
}
int Rtdb_SvrGetInt(int id, int *value)
{
    return rtdb_get_int(id, value);
}
int Rtdb_SvrGetFloat(int id, double *value)
{
    return rtdb_get_float(id, value);
}
int Rtdb_SvrGetStr(int id, std::string *value)
{
    return rtdb_get_str(id, value);
}
int Rtdb_SvrGetStringValueFromName(const char *name, std::string *value)
{
    return rtdb_string_value_of(name, value);
}
// The two trailing int parameters are ignored by all three setters.
int Rtdb_SvrSetInt(int id, int value, int, int)
{
    return rtdb_set_int(id, value);
}
int Rtdb_SvrSetFloat(int id, double value, int, int)
{
    return rtdb_set_float(id, value);
}
int Rtdb_SvrSetStr(int id, const char *value, int, int)
{
    return rtdb_set_str(id, value);
}
