#pragma once
// The data a scenario sets up before anything runs: files written into the
// output folder (CSV files, say) and the stored history of group objects.
#include <QByteArray>
#include <QString>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "json_fields.h"
#include "qovihost_standin.h"

namespace qovi_panel {

struct FileEntry {
    QString path; // relative to the output folder, cleaned
    QByteArray text; // UTF-8, written as it is
};

struct HistoryRecord {
    time_t time;
    std::vector<double> values; // one per member
};

struct HistoryGroup {
    std::string group;
    std::vector<qovi::standin::HistoryMember> members;
    std::vector<HistoryRecord> records;
};

// "files": {"path": text, ...} or [{"path", "text"}, ...]; none when the
// member is missing. Throws ScenarioError.
std::optional<std::vector<FileEntry>> parse_files(const Json &top);
// "history": [{"group", "members": [{"name", "type"}], "records": [{"time", "values"}]}].
// Throws ScenarioError.
std::vector<HistoryGroup> parse_history(const Json &top);

// "int16", "int32", "float", "double" and back.
const char *history_type_name(uint16_t type);

} // namespace qovi_panel
