/*
 * Reads a scenario JSON document into a Scenario. load_scenario reads the file and passes its
 * bytes, together with the file's folder, to parse_scenario. parse_scenario rejects unknown
 * top-level keys, then fills each field through one parser per section; parse_files and
 * parse_history are defined in scenario_data.cpp. Most sections may be left out: lists then come
 * back empty, and update_ini comes back as nullopt. Helpers throw InputError without a position,
 * and in_context rethrows it as ScenarioError prefixed with where it happened, such as
 * "objects[2]: ...". Relative stream paths of objects are resolved against the scenario's folder.
 */
#include "scenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

#include "json_fields.h"

namespace qovi_panel {
namespace {

using qovi::standin::VariableType;

// Runs `parse` and prefixes its error with where in the scenario it happened.
template <class Parse>
auto in_context(const std::string &where, Parse parse) -> decltype(parse())
{
    // Only InputError is caught and rewrapped; any other exception passes through unchanged.
    try {
        return parse();
    } catch (const InputError &e) {
        throw ScenarioError(where + ": " + e.what());
    }
}

QJsonArray array_member(const QJsonObject &top, const char *key)
{
    // A missing key yields an empty list, which makes the section optional. Any value that is
    // present but not an array is rejected, and that includes null.
    const QJsonValue value = top.value(QLatin1String(key));
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        throw ScenarioError(std::string("\"") + key + "\" must be a list");
    return value.toArray();
}

QJsonObject object_entry(const QJsonValue &value, const std::string &where)
{
    if (!value.isObject())
        throw ScenarioError(where + ": must be an object");
    return value.toObject();
}

// For example, entry_name("objects", 2) gives "objects[2]".
std::string entry_name(const char *list, int index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

std::optional<std::string> parse_update_ini(const QJsonObject &top)
{
    const QJsonValue value = top.value(QLatin1String("update_ini"));
    // A missing key and an explicit null both mean that no update_ini is given.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A bare string is taken as a version, so "1.2" becomes "[PREPARE]\nversion=1.2\n".
    if (value.isString())
        return "[PREPARE]\nversion=" + value.toString().toStdString() + "\n";
    // The object form supplies the whole content verbatim, and check_keys rejects any key besides
    // "content".
    if (value.isObject())
        return in_context("update_ini", [&] {
            check_keys(value.toObject(), {"content"});
            return string_member(value.toObject(), "content");
        });
    throw ScenarioError("\"update_ini\" must be a version text, null or {\"content\": text}");
}

// Maps the scenario's type words to VariableType; the word "switch" maps to on_off.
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

void check_variable_value(VariableType type, const QJsonValue &value)
{
    // The value is optional, and an absent one passes for any type.
    if (value.isUndefined())
        return;
    bool ok = false;
    switch (type) {
    case VariableType::text: ok = value.isString(); break;
    case VariableType::real: ok = value.isDouble(); break;
    case VariableType::integer:
    // Integer and switch variables accept either a 32-bit whole number or a JSON boolean. Real
    // variables need a JSON number, and text variables need a string.
    case VariableType::on_off: ok = is_int32(value) || value.isBool(); break;
    }
    if (!ok)
        throw InputError(std::string("\"value\" does not suit a variable of type \"") + variable_type_name(type) +
                         "\"");
}

VariableSpec parse_variable(const QJsonObject &entry)
{
    check_keys(entry, {"name", "type", "value"});
    VariableSpec declared;
    declared.name = string_member(entry, "name");
    declared.type = parse_variable_type(string_member(entry, "type"));
    // The raw JSON value is stored, and it stays undefined when the entry has no "value".
    declared.value = entry.value(QLatin1String("value"));
    check_variable_value(declared.type, declared.value);
    return declared;
}

int hex_digit(QChar c)
{
    // toLatin1 gives 0 for characters outside Latin-1, so they fall through to -1.
    const char a = c.toLatin1();
    if (a >= '0' && a <= '9')
        return a - '0';
    if (a >= 'a' && a <= 'f')
        return a - 'a' + 10;
    if (a >= 'A' && a <= 'F')
        return a - 'A' + 10;
    return -1;
}

// Hex digits in pairs; blanks between them are allowed for readability.
std::vector<uint8_t> parse_hex(const QString &text)
{
    std::vector<uint8_t> bytes;
    // high holds the pending first digit of a pair, or -1 when no digit is pending.
    int high = -1;
    for (const QChar c : text) {
        // Whitespace is skipped anywhere, even between the two digits of one pair, so "0 A" yields
        // the single byte 0x0A.
        if (c.isSpace())
            continue;
        const int digit = hex_digit(c);
        if (digit < 0)
            throw InputError("\"stream_hex\" holds a character that is no hex digit");
        if (high < 0) {
            high = digit;
        } else {
            // For example, the pair "1f" gives 1*16+15 = 31.
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit left over at the end means the digit count was odd.
    if (high >= 0)
        throw InputError("\"stream_hex\" has an odd number of hex digits");
    return bytes;
}

std::array<int, 4> parse_region(const QJsonObject &entry)
{
    const QJsonValue value = entry.value(QLatin1String("region"));
    if (!value.isArray() || value.toArray().size() != 4)
        throw InputError("\"region\" must be a list of four whole numbers [left, top, right, bottom]");
    std::array<int, 4> region{};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue v = value.toArray().at(i);
        if (!is_int32(v))
            throw InputError("\"region\" must be a list of four whole numbers [left, top, right, bottom]");
        // Entries are stored in the order left, top, right, bottom; no ordering between the edges
        // is checked.
        region[static_cast<size_t>(i)] = static_cast<int>(v.toDouble());
    }
    return region;
}

ObjectSpec parse_object(const QJsonObject &entry, const QDir &directory)
{
    check_keys(entry, {"name", "class", "stream", "stream_hex", "region"});
    ObjectSpec declared;
    declared.name = string_member(entry, "name");
    declared.class_name = string_member(entry, "class");
    const bool has_file = entry.contains(QLatin1String("stream"));
    // Exactly one byte source is required. If both keys or neither are present, the two contains()
    // results are equal and the entry is rejected.
    if (has_file == entry.contains(QLatin1String("stream_hex")))
        throw InputError("give exactly one of \"stream\" and \"stream_hex\"");
    if (has_file)
        declared.stream_file = directory.absoluteFilePath(QString::fromStdString(string_member(entry, "stream")));
    else
        declared.stream = parse_hex(QString::fromStdString(string_member(entry, "stream_hex")));
    declared.region = parse_region(entry);
    return declared;
}

std::vector<VariableSpec> parse_variables(const QJsonObject &top)
{
    std::vector<VariableSpec> variables;
    std::set<std::string> names;
    const QJsonArray list = array_member(top, "variables");
    for (int i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("variables", i);
        const QJsonObject entry = object_entry(list.at(i), where);
        // The entry is pushed before the name check, which then reads the parsed name through
        // back(). An empty name, or one already seen in this list, aborts the whole parse.
        variables.push_back(in_context(where, [&] { return parse_variable(entry); }));
        if (variables.back().name.empty() || !names.insert(variables.back().name).second)
            throw ScenarioError(where + ": the name is empty or already taken");
    }
    return variables;
}

std::vector<std::string> parse_plugins(const QJsonObject &top)
{
    std::vector<std::string> plugins;
    const QJsonArray list = array_member(top, "plugins");
    for (int i = 0; i < list.size(); ++i) {
        // Entries must be non-empty strings. They are stored exactly as given and are not resolved
        // against the folder.
        if (!list.at(i).isString() || list.at(i).toString().isEmpty())
            throw ScenarioError(entry_name("plugins", i) + ": must be a path");
        plugins.push_back(list.at(i).toString().toStdString());
    }
    return plugins;
}

std::vector<ObjectSpec> parse_objects(const QJsonObject &top, const QDir &directory)
{
    std::vector<ObjectSpec> objects;
    std::set<std::string> names;
    const QJsonArray list = array_member(top, "objects");
    for (int i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("objects", i);
        const QJsonObject entry = object_entry(list.at(i), where);
        objects.push_back(in_context(where, [&] { return parse_object(entry, directory); }));
        // Names only need to be unique among objects, because variables use a separate set; a
        // variable and an object may share a name.
        if (objects.back().name.empty() || !names.insert(objects.back().name).second)
            throw ScenarioError(where + ": the name is empty or already taken");
    }
    return objects;
}

QJsonArray parse_steps(const QJsonObject &top)
{
    const QJsonArray steps = array_member(top, "steps");
    // Steps are only checked to be objects here, and they are kept as raw JSON.
    for (int i = 0; i < steps.size(); ++i)
        object_entry(steps.at(i), entry_name("steps", i));
    return steps;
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
    // Reached only for a value outside the four enumerators.
    return "?";
}

Scenario parse_scenario(const QByteArray &text, const QString &directory)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The offset is the byte position in text where parsing failed.
    if (error.error != QJsonParseError::NoError)
        throw ScenarioError("not JSON: " + error.errorString().toStdString() + " at offset " +
                            std::to_string(error.offset));
    if (!document.isObject())
        throw ScenarioError("the scenario must be a JSON object");
    const QJsonObject top = document.object();
    // Unknown top-level keys are rejected before any section is parsed, and the error is prefixed
    // with "scenario: ".
    in_context("scenario", [&] {
        check_keys(top, {"update_ini", "variables", "files", "history", "storage", "plugins", "objects", "steps"});
    });

    const QDir dir(directory);
    Scenario scenario;
    // The folder is stored as an absolute path, so its meaning does not depend on the working
    // directory.
    scenario.directory = dir.absolutePath();
    // Sections are parsed in this order, so the first failing section decides which error is
    // reported.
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
    // The folder holding the file becomes the base for relative paths in the scenario.
    return parse_scenario(file.readAll(), QFileInfo(path).absolutePath());
}

} // namespace qovi_panel
