/*
 * Reads the "files" and "history" members of a parsed scenario into FileEntry and HistoryGroup
 * lists and rejects any entry of the wrong shape. The helpers throw InputError with a bare
 * message. in_context turns an InputError from one element into a ScenarioError that begins with
 * that element's place, such as files[3] or records[0]. "files" may be a map from path to text or
 * a list of objects; both forms end in one list that is checked for repeated paths. In a history
 * group, each record's values are checked against the types of the members at the same positions.
 */
#include "scenario_data.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <cmath>
#include <set>

#include "json_fields.h"
#include "out_folder.h"
#include "qovi-panel/scenario.h"

namespace qovi_panel {
namespace {

// The form the free curve reads its time bounds in, local time.
const QString time_format = QStringLiteral("yyyy-M-d hh:mm:ss");

// Returns whatever `parse` returns. Only InputError is rewritten, so "must be an object" from
// element 3 reads as files[3]: must be an object. Any other exception passes through unchanged.
template <class Parse>
auto in_context(const std::string &where, Parse parse) -> decltype(parse())
{
    try {
        return parse();
    } catch (const InputError &e) {
        throw ScenarioError(where + ": " + e.what());
    }
}

// entry_name("records", 2) gives "records[2]".
std::string entry_name(const char *list, size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A missing member and a member that is not an array give the same message.
const Json &list_member(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_array())
        throw InputError(std::string("\"") + key + "\" must be a list");
    return *value;
}

// Needs index < list.size(); every caller loops within the list's size.
const Json &object_at(const Json &list, size_t index)
{
    if (!list[index].is_object())
        throw InputError("must be an object");
    return list[index];
}

FileEntry file_entry(const Json &entry)
{
    check_keys(entry, {"path", "text"});
    FileEntry declared;
    declared.path = path_inside(QString::fromStdString(string_member(entry, "path")));
    declared.text = QByteArray::fromStdString(string_member(entry, "text"));
    return declared;
}

// In the map form each key is a path and its value must be a JSON string. Entries come out in the
// order items() yields them.
std::vector<FileEntry> files_of_object(const Json &files)
{
    std::vector<FileEntry> entries;
    for (const auto &item : files.items()) {
        const std::string where = "files[\"" + item.key() + "\"]";
        in_context(where, [&] {
            if (!item.value().is_string())
                throw InputError("must be a text");
            entries.push_back(FileEntry{path_inside(QString::fromStdString(item.key())),
                                        QByteArray::fromStdString(item.value().get<std::string>())});
        });
    }
    return entries;
}

std::vector<FileEntry> files_of_list(const Json &files)
{
    std::vector<FileEntry> entries;
    for (size_t i = 0; i < files.size(); ++i)
        entries.push_back(in_context(entry_name("files", i), [&] { return file_entry(object_at(files, i)); }));
    return entries;
}

uint16_t history_type(const std::string &name)
{
    // Matches `name` against history_type_name for each of the four types, so the two functions
    // stay in step; "?" is never accepted.
    for (const uint16_t type : {QOVI_VT_INT16, QOVI_VT_INT32, QOVI_VT_FLOAT, QOVI_VT_DOUBLE})
        if (name == history_type_name(type))
            return type;
    throw InputError("\"type\" must be \"int16\", \"int32\", \"float\" or \"double\", not \"" + name + "\"");
}

// At least one member is needed; each name must be non-empty and not used before in this group.
std::vector<qovi::standin::HistoryMember> members_of(const Json &entry)
{
    const Json &list = list_member(entry, "members");
    if (list.empty())
        throw InputError("\"members\" must name at least one member");
    std::vector<qovi::standin::HistoryMember> members;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        in_context(entry_name("members", i), [&] {
            const Json &declared = object_at(list, i);
            check_keys(declared, {"name", "type"});
            const std::string name = string_member(declared, "name");
            // The empty test comes first, so an empty name is never put into `names`;
            // insert().second is false for a repeated name.
            if (name.empty() || !names.insert(name).second)
                throw InputError("the name is empty or already taken");
            members.push_back({name, history_type(string_member(declared, "type"))});
        });
    }
    return members;
}

// A string time is read in local time in time_format. Any other present value goes to whole_member
// and is taken as seconds since the epoch.
time_t record_time(const Json &record)
{
    const Json *value = member(record, "time");
    if (value && value->is_string()) {
        const std::string text = value->get<std::string>();
        const QDateTime time = QDateTime::fromString(QString::fromStdString(text), time_format);
        if (!time.isValid())
            throw InputError("\"time\" must have the form yyyy-M-d hh:mm:ss, not \"" + text + "\"");
        return static_cast<time_t>(time.toSecsSinceEpoch());
    }
    if (!value)
        throw InputError("\"time\" is missing");
    return static_cast<time_t>(whole_member(record, "time"));
}

// Integer members take whole numbers in their range; float members finite ones in float range.
bool suits(uint16_t type, const Json &value)
{
    // For example, 32768 fails for int16 and 1.5 fails through is_whole. The float bound is the
    // largest finite float, so 1e39 fails for float, while any finite number passes the default
    // case.
    if (!value.is_number())
        return false;
    const double v = value.get<double>();
    switch (type) {
    case QOVI_VT_INT16: return is_whole(value) && v >= -32768.0 && v <= 32767.0;
    case QOVI_VT_INT32: return is_int32(value);
    case QOVI_VT_FLOAT: return std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38;
    // The default case is reached for QOVI_VT_DOUBLE, the only other type history_type returns.
    default: return std::isfinite(v);
    }
}

// Values are matched to members by position, and the counts must be equal. Every value is stored
// as a double, whatever its member's type.
std::vector<double> record_values(const Json &record, const std::vector<qovi::standin::HistoryMember> &members)
{
    const Json &list = list_member(record, "values");
    if (list.size() != members.size())
        throw InputError("\"values\" must hold one value per member (" + std::to_string(members.size()) + ")");
    std::vector<double> values;
    for (size_t i = 0; i < list.size(); ++i) {
        const uint16_t type = members[i].type;
        if (!suits(type, list[i]))
            throw InputError("value " + std::to_string(i) + " does not suit a member of type \"" +
                             history_type_name(type) + "\"");
        values.push_back(list[i].get<double>());
    }
    return values;
}

// "group" and "members" are required, while "records" may be left out, which gives a group with no
// records. Members are read first because each record is checked against them.
HistoryGroup history_entry(const Json &entry)
{
    check_keys(entry, {"group", "members", "records"});
    HistoryGroup declared;
    declared.group = string_member(entry, "group");
    if (declared.group.empty())
        throw InputError("\"group\" must not be empty");
    declared.members = members_of(entry);
    if (!entry.contains("records"))
        return declared;
    const Json &records = list_member(entry, "records");
    for (size_t i = 0; i < records.size(); ++i) {
        declared.records.push_back(in_context(entry_name("records", i), [&] {
            const Json &record = object_at(records, i);
            check_keys(record, {"time", "values"});
            return HistoryRecord{record_time(record), record_values(record, declared.members)};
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

// A missing "files" gives none, meaning the host's default folder, but an empty map or list gives
// an empty list. Repeated paths are found by comparing the path_inside results.
std::optional<std::vector<FileEntry>> parse_files(const Json &top)
{
    const Json *value = member(top, "files");
    if (!value)
        return std::nullopt;
    std::vector<FileEntry> files;
    if (value->is_object())
        files = files_of_object(*value);
    else if (value->is_array())
        files = files_of_list(*value);
    else
        throw ScenarioError("\"files\" must be {\"path\": text, ...} or a list of {\"path\", \"text\"}");
    std::set<QString> paths;
    for (const FileEntry &file : files)
        if (!paths.insert(file.path).second)
            throw ScenarioError("files: \"" + file.path.toStdString() + "\" is given twice");
    return files;
}

// A missing "history" gives an empty list. Group names must differ across the whole list; an entry
// is parsed before its name is compared, so its own errors are reported first.
std::vector<HistoryGroup> parse_history(const Json &top)
{
    const Json *value = member(top, "history");
    if (!value)
        return {};
    if (!value->is_array())
        throw ScenarioError("\"history\" must be a list");
    const Json &list = *value;
    std::vector<HistoryGroup> groups;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = entry_name("history", i);
        groups.push_back(in_context(where, [&] { return history_entry(object_at(list, i)); }));
        if (!names.insert(groups.back().group).second)
            throw ScenarioError(where + ": the group is already given");
    }
    return groups;
}

} // namespace qovi_panel
