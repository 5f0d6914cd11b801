/*
 * Turns a scenario JSON file into a Scenario. The top-level keys are checked first. Then
 * update_ini, variables, plugins, objects, files, history and steps are parsed in that order, and
 * parsing stops at the first fault. Inner parsers throw InputError, which in_context rewrites into
 * a ScenarioError with a location prefix such as "objects[2]". Relative stream paths are made
 * absolute against the scenario's folder while parsing.
 */
#include "qovi-panel/scenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <set>

#include "json_fields.h"

namespace qovi_panel {
namespace {

using qovi::standin::VariableType;

// Runs `parse` and prefixes its error with where in the scenario it happened.
template <class Parse>
auto in_context(const std::string &where, Parse parse) -> decltype(parse())
{
    try {
        return parse();
    } catch (const InputError &e) {
        // For example, a bad type becomes "variables[1]: \"type\" must be …". Only InputError is
        // rewritten; a ScenarioError passes through unchanged.
        throw ScenarioError(where + ": " + e.what());
    }
}

const Json &array_member(const Json &top, const char *key)
{
    // A missing key acts as an empty list. The empty array is static because it is returned by
    // reference.
    static const Json none = Json::array();
    const Json *value = member(top, key);
    if (!value)
        return none;
    if (!value->is_array())
        throw ScenarioError(std::string("\"") + key + "\" must be a list");
    return *value;
}

const Json &object_entry(const Json &value, const std::string &where)
{
    if (!value.is_object())
        throw ScenarioError(where + ": must be an object");
    return value;
}

std::string entry_name(const char *list, size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::optional<std::string> parse_update_ini(const Json &top)
{
    const Json *value = member(top, "update_ini");
    // A missing key and null both mean the scenario gives no update.ini.
    if (!value || value->is_null())
        return std::nullopt;
    // In the string shorthand, a version "2.1" gives "[PREPARE]\nversion=2.1\n".
    if (value->is_string())
        return "[PREPARE]\nversion=" + value->get<std::string>() + "\n";
    if (value->is_object())
        return in_context("update_ini", [&] {
            // In the object form, "content" is taken as it stands and no other key is allowed.
            check_keys(*value, {"content"});
            return string_member(*value, "content");
        });
    throw ScenarioError("\"update_ini\" must be a version text, null or {\"content\": text}");
}

VariableType parse_variable_type(const std::string &name)
{
    if (name == "int")
        return VariableType::integer;
    if (name == "real")
        return VariableType::real;
    if (name == "text")
        return VariableType::text;
    if (name == "switch")
        return VariableType::on_off;
    throw InputError("\"type\" must be \"int\", \"real\", \"text\" or \"switch\", not \"" + name + "\"");
}

void check_variable_value(VariableType type, const std::optional<Json> &value)
{
    if (!value)
        return;
    // A missing value suits any type. int and switch take a 32-bit integer or a boolean, real
    // takes any number, and text takes only a string.
    bool ok = false;
    switch (type) {
    case VariableType::text: ok = value->is_string(); break;
    case VariableType::real: ok = value->is_number(); break;
    case VariableType::integer:
    case VariableType::on_off: ok = is_int32(*value) || value->is_boolean(); break;
    }
    if (!ok)
        throw InputError(std::string("\"value\" does not suit a variable of type \"") + variable_type_name(type) +
                         "\"");
}

VariableEntry parse_variable(const Json &entry)
{
    check_keys(entry, {"name", "type", "value"});
    VariableEntry declared;
    declared.name = string_member(entry, "name");
    declared.type = parse_variable_type(string_member(entry, "type"));
    if (const Json *value = member(entry, "value"))
        declared.value = *value;
    check_variable_value(declared.type, declared.value);
    return declared;
}

int hex_digit(char a)
{
    if (a >= '0' && a <= '9')
        return a - '0';
    if (a >= 'a' && a <= 'f')
        return a - 'a' + 10;
    if (a >= 'A' && a <= 'F')
        return a - 'A' + 10;
    return -1;
}

// Hex digits in pairs; blanks between them are allowed for readability.
std::vector<uint8_t> parse_hex(const std::string &text)
{
    // high holds the first digit of a pair, or -1 between pairs. Blanks are skipped anywhere, so
    // "0A ff" and "0 A f f" both give 0x0A, 0xFF.
    std::vector<uint8_t> bytes;
    int high = -1;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int digit = hex_digit(c);
        if (digit < 0)
            throw InputError("\"stream_hex\" holds a character that is no hex digit");
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // One digit left over means an odd digit count, for example "0A1".
    if (high >= 0)
        throw InputError("\"stream_hex\" has an odd number of hex digits");
    return bytes;
}

std::array<int, 4> parse_region(const Json &entry)
{
    const Json *value = member(entry, "region");
    // There must be exactly four entries, each a 32-bit integer. Their order, such as left below
    // right, is not checked.
    if (!value || !value->is_array() || value->size() != 4)
        throw InputError("\"region\" must be a list of four whole numbers [left, top, right, bottom]");
    std::array<int, 4> region{};
    for (size_t i = 0; i < 4; ++i) {
        const Json &v = (*value)[i];
        if (!is_int32(v))
            throw InputError("\"region\" must be a list of four whole numbers [left, top, right, bottom]");
        // JSON numbers are read as double, then converted to int.
        region[i] = static_cast<int>(v.get<double>());
    }
    return region;
}

ObjectEntry parse_object(const Json &entry, const QDir &directory)
{
    check_keys(entry, {"name", "class", "stream", "stream_hex", "region"});
    ObjectEntry declared;
    declared.name = string_member(entry, "name");
    declared.class_name = string_member(entry, "class");
    // Giving both keys or neither is rejected.
    const bool has_file = entry.contains("stream");
    if (has_file == entry.contains("stream_hex"))
        throw InputError("give exactly one of \"stream\" and \"stream_hex\"");
    // A relative stream path is resolved against the scenario's folder.
    if (has_file)
        declared.stream_file = directory.absoluteFilePath(QString::fromStdString(string_member(entry, "stream")));
    else
        declared.stream = parse_hex(string_member(entry, "stream_hex"));
    declared.region = parse_region(entry);
    return declared;
}

std::vector<VariableEntry> parse_variables(const Json &top)
{
    std::vector<VariableEntry> variables;
    std::set<std::string> names;
    const Json &list = array_member(top, "variables");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("variables", i);
        const Json &entry = object_entry(list[i], where);
        // Parse errors get the prefix "variables[i]". The name check runs after the entry has
        // parsed.
        variables.push_back(in_context(where, [&] { return parse_variable(entry); }));
        // std::set::insert answers false for a name already seen. Variables and objects use
        // separate sets, so one name may appear in both lists.
        if (variables.back().name.empty() || !names.insert(variables.back().name).second)
            throw ScenarioError(where + ": the name is empty or already taken");
    }
    return variables;
}

std::vector<std::string> parse_plugins(const Json &top)
{
    std::vector<std::string> plugins;
    const Json &list = array_member(top, "plugins");
    for (size_t i = 0; i < list.size(); ++i) {
        // An empty string is rejected. The same path may appear twice.
        if (!list[i].is_string() || list[i].get_ref<const std::string &>().empty())
            throw ScenarioError(entry_name("plugins", i) + ": must be a path");
        plugins.push_back(list[i].get<std::string>());
    }
    return plugins;
}

std::vector<ObjectEntry> parse_objects(const Json &top, const QDir &directory)
{
    std::vector<ObjectEntry> objects;
    std::set<std::string> names;
    const Json &list = array_member(top, "objects");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("objects", i);
        const Json &entry = object_entry(list[i], where);
        objects.push_back(in_context(where, [&] { return parse_object(entry, directory); }));
        if (objects.back().name.empty() || !names.insert(objects.back().name).second)
            throw ScenarioError(where + ": the name is empty or already taken");
    }
    return objects;
}

std::vector<Json> parse_steps(const Json &top)
{
    const Json &steps = array_member(top, "steps");
    // Here steps are only checked to be objects. Their members are checked by the step that runs
    // them, as draw_step does.
    for (size_t i = 0; i < steps.size(); ++i)
        object_entry(steps[i], entry_name("steps", i));
    return steps.get<std::vector<Json>>();
}

} // namespace

const char *variable_type_name(VariableType type)
{
    switch (type) {
    case VariableType::integer: return "int";
    case VariableType::real: return "real";
    case VariableType::text: return "text";
    case VariableType::on_off: return "switch";
    }
    // This is reached only for a value outside the four enumerators.
    return "?";
}

Scenario parse_scenario(const QByteArray &text, const QString &directory)
{
    Json top;
    try {
        // A JSON syntax error becomes a ScenarioError without a location prefix.
        top = qovi::common::parse_json(text.toStdString());
    } catch (const qovi::common::JsonInputError &e) {
        throw ScenarioError(e.what());
    }
    if (!top.is_object())
        throw ScenarioError("the scenario must be a JSON object");
    // Keys are checked before any member is parsed, so an unknown key is reported first, prefixed
    // "scenario: ".
    in_context("scenario", [&] {
        check_keys(top, {"update_ini", "variables", "files", "history", "storage", "plugins", "objects", "steps"});
    });

    const QDir dir(directory);
    Scenario scenario;
    scenario.directory = dir.absolutePath();
    // The order of these calls decides which fault is reported when there are several.
    scenario.update_ini = parse_update_ini(top);
    scenario.variables = parse_variables(top);
    scenario.plugins = parse_plugins(top);
    scenario.objects = parse_objects(top, dir);
    scenario.files = parse_files(top);
    scenario.history = parse_history(top);
    scenario.steps = parse_steps(top);
    return scenario;
}

Scenario load_scenario(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScenarioError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    // The scenario's folder is the absolute folder of the file, which relative stream and plug-in
    // paths later use.
    return parse_scenario(file.readAll(), QFileInfo(path).absolutePath());
}

} // namespace qovi_panel
