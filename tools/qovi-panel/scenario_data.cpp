/*
 * Parses the "files" and "history" sections of a scenario into FileSpec and HistorySpec values for
 * parse_scenario. Files come either as an object mapping path to text, or as a list of {path,
 * text} entries. Both forms are normalised by file_path and then checked for repeated paths. A
 * history group declares typed members and optional records; each record holds a time and one
 * value per member, checked against that member's type. Helpers throw InputError, which in_context
 * rewraps as ScenarioError carrying the entry's position.
 */
#include "scenario_data.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QStringList>
#include <cmath>
#include <set>

#include "json_fields.h"
#include "scenario.h"

namespace qovi_panel {
namespace {

// The form the free curve reads its time bounds in, local time.
const QString time_format = QStringLiteral("yyyy-M-d hh:mm:ss");

template <class Parse>
auto in_context(const std::string &where, Parse parse) -> decltype(parse())
{
    try {
        return parse();
    } catch (const InputError &e) {
        throw ScenarioError(where + ": " + e.what());
    }
}

std::string entry_name(const char *list, int index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

QJsonArray list_member(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key is an error here, unlike the optional section lists in scenario.cpp.
    if (!value.isArray())
        throw InputError(std::string("\"") + key + "\" must be a list");
    return value.toArray();
}

QJsonObject object_at(const QJsonArray &list, int index)
{
    if (!list.at(index).isObject())
        throw InputError("must be an object");
    return list.at(index).toObject();
}

// Files stay inside the output folder: relative, without "..".
QString file_path(const QString &path)
{
    // cleanPath folds "." and ".." segments, which catches escapes hidden in the middle of a path:
    // "x/../../y" cleans to "../y" and is rejected.
    const QString clean = QDir::cleanPath(path);
    // A path that cleans to "." (for example "a/..") names the folder itself rather than a file,
    // so it is refused as well.
    if (path.isEmpty() || QDir::isAbsolutePath(path) || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")) || clean == QLatin1String("."))
        throw InputError("the path \"" + path.toStdString() + "\" must name a file inside the output folder");
    // The cleaned form is stored, so "a/./b.txt" and "a/b.txt" count as the same file in
    // parse_files' duplicate check.
    return clean;
}

FileSpec file_entry(const QJsonObject &entry)
{
    check_keys(entry, {"path", "text"});
    FileSpec declared;
    declared.path = file_path(QString::fromStdString(string_member(entry, "path")));
    declared.text = QByteArray::fromStdString(string_member(entry, "text"));
    return declared;
}

std::vector<FileSpec> files_of_object(const QJsonObject &files)
{
    std::vector<FileSpec> specs;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // Keys serve as the paths here, so the position names the key, as in files["a.txt"].
        const std::string where = "files[\"" + it.key().toStdString() + "\"]";
        in_context(where, [&] {
            if (!it.value().isString())
                throw InputError("must be a text");
            // The text is stored as its UTF-8 bytes.
            specs.push_back(FileSpec{file_path(it.key()), it.value().toString().toUtf8()});
        });
    }
    return specs;
}

std::vector<FileSpec> files_of_list(const QJsonArray &files)
{
    std::vector<FileSpec> specs;
    for (int i = 0; i < files.size(); ++i)
        specs.push_back(in_context(entry_name("files", i), [&] { return file_entry(object_at(files, i)); }));
    return specs;
}

uint16_t history_type(const std::string &name)
{
    // Only these four types are accepted. The match goes through history_type_name, so the words a
    // scenario uses are the same names the program prints.
    for (const uint16_t type : {QOVI_VT_INT16, QOVI_VT_INT32, QOVI_VT_FLOAT, QOVI_VT_DOUBLE})
        if (name == history_type_name(type))
            return type;
    throw InputError("\"type\" must be \"int16\", \"int32\", \"float\" or \"double\", not \"" + name + "\"");
}

std::vector<qovi::standin::HistoryMember> members_of(const QJsonObject &entry)
{
    const QJsonArray list = list_member(entry, "members");
    // An empty member list is rejected, and member names must be unique within the group.
    if (list.isEmpty())
        throw InputError("\"members\" must name at least one member");
    std::vector<qovi::standin::HistoryMember> members;
    std::set<std::string> names;
    for (int i = 0; i < list.size(); ++i) {
        in_context(entry_name("members", i), [&] {
            const QJsonObject member = object_at(list, i);
            check_keys(member, {"name", "type"});
            const std::string name = string_member(member, "name");
            if (name.empty() || !names.insert(name).second)
                throw InputError("the name is empty or already taken");
            members.push_back({name, history_type(string_member(member, "type"))});
        });
    }
    return members;
}

time_t record_time(const QJsonObject &record)
{
    const QJsonValue value = record.value(QLatin1String("time"));
    // A string time is read as local time in time_format; any other value goes to whole_member as
    // seconds since the epoch.
    if (value.isString()) {
        const QDateTime time = QDateTime::fromString(value.toString(), time_format);
        if (!time.isValid())
            throw InputError("\"time\" must have the form yyyy-M-d hh:mm:ss, not \"" + value.toString().toStdString() +
                             "\"");
        return static_cast<time_t>(time.toSecsSinceEpoch());
    }
    if (value.isUndefined())
        throw InputError("\"time\" is missing");
    return static_cast<time_t>(whole_member(record, "time"));
}

// Integer members take whole numbers in their range; float members finite ones in float range.
bool suits(uint16_t type, const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double v = value.toDouble();
    switch (type) {
    // The bounds are the int16 range, so 40000 is refused.
    case QOVI_VT_INT16: return is_whole(value) && v >= -32768.0 && v <= 32767.0;
    case QOVI_VT_INT32: return is_int32(value);
    // 3.4028234663852886e38 is the largest finite float, so a value such as 1e39 is refused.
    case QOVI_VT_FLOAT: return std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38;
    // Double members take any finite number.
    default: return std::isfinite(v);
    }
}

std::vector<double> record_values(const QJsonObject &record, const std::vector<qovi::standin::HistoryMember> &members)
{
    const QJsonArray list = list_member(record, "values");
    // Values are matched to members by position, and the counts must be equal.
    if (static_cast<size_t>(list.size()) != members.size())
        throw InputError("\"values\" must hold one value per member (" + std::to_string(members.size()) + ")");
    std::vector<double> values;
    for (int i = 0; i < list.size(); ++i) {
        const uint16_t type = members[static_cast<size_t>(i)].type;
        if (!suits(type, list.at(i)))
            throw InputError("value " + std::to_string(i) + " does not suit a member of type \"" +
                             history_type_name(type) + "\"");
        // Every type is held as a double.
        values.push_back(list.at(i).toDouble());
    }
    return values;
}

HistorySpec history_entry(const QJsonObject &entry)
{
    check_keys(entry, {"group", "members", "records"});
    HistorySpec declared;
    declared.group = string_member(entry, "group");
    if (declared.group.empty())
        throw InputError("\"group\" must not be empty");
    declared.members = members_of(entry);
    // A group without "records" is valid and keeps an empty record list.
    if (!entry.contains(QLatin1String("records")))
        return declared;
    const QJsonArray records = list_member(entry, "records");
    for (int i = 0; i < records.size(); ++i) {
        declared.records.push_back(in_context(entry_name("records", i), [&] {
            const QJsonObject record = object_at(records, i);
            check_keys(record, {"time", "values"});
            // declared.members is already filled at this point, which record_values needs to
            // type-check each value.
            return HistoryRecordSpec{record_time(record), record_values(record, declared.members)};
        }));
    }
    return declared;
}

} // namespace

const char *history_type_name(uint16_t type)
{
    switch (type) {
    case QOVI_VT_INT16: return "int16";
    case QOVI_VT_INT32: return "int32";
    case QOVI_VT_FLOAT: return "float";
    case QOVI_VT_DOUBLE: return "double";
    default: return "?";
    }
}

std::optional<std::vector<FileSpec>> parse_files(const QJsonObject &top)
{
    const QJsonValue value = top.value(QLatin1String("files"));
    if (value.isUndefined())
        return std::nullopt;
    std::vector<FileSpec> files;
    if (value.isObject())
        files = files_of_object(value.toObject());
    else if (value.isArray())
        files = files_of_list(value.toArray());
    else
        throw ScenarioError("\"files\" must be {\"path\": text, ...} or a list of {\"path\", \"text\"}");
    std::set<QString> paths;
    // Duplicates are detected after normalisation, across both input forms.
    for (const FileSpec &file : files)
        if (!paths.insert(file.path).second)
            throw ScenarioError("files: \"" + file.path.toStdString() + "\" is given twice");
    return files;
}

std::vector<HistorySpec> parse_history(const QJsonObject &top)
{
    const QJsonValue value = top.value(QLatin1String("history"));
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        throw ScenarioError("\"history\" must be a list");
    const QJsonArray list = value.toArray();
    std::vector<HistorySpec> groups;
    std::set<std::string> names;
    for (int i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("history", i);
        groups.push_back(in_context(where, [&] { return history_entry(object_at(list, i)); }));
        // Group names must be unique across history; empty names were already rejected in
        // history_entry.
        if (!names.insert(groups.back().group).second)
            throw ScenarioError(where + ": the group is already given");
    }
    return groups;
}

} // namespace qovi_panel
