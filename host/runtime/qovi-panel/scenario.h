#pragma once
// A scenario file read and checked before anything runs: everything but the
// steps, whose members are checked one step at a time when they run.
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "json_fields.h"
#include "qovihost_standin.h"
#include "scenario_data.h"

namespace qovi_panel {

// Unreadable file, not JSON, or a member of the wrong shape.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VariableEntry {
    std::string name;
    qovi::standin::VariableType type;
    std::optional<Json> value; // checked against the type; none = the type's zero
};

struct ObjectEntry {
    std::string name;
    std::string class_name;
    QString stream_file; // absolute; empty when the bytes are given inline
    std::vector<uint8_t> stream; // the bytes of "stream_hex"
    std::array<int, 4> region{}; // left, top, right, bottom
};

struct Scenario {
    QString directory; // of the scenario file, absolute
    std::optional<std::string> update_ini; // whole text of the file; none = no file
    std::vector<VariableEntry> variables;
    std::vector<std::string> plugins; // as written in the scenario
    std::vector<ObjectEntry> objects;
    std::optional<std::vector<FileEntry>> files; // none: the host's default allowed folder
    std::vector<HistoryGroup> history;
    std::vector<Json> steps; // every entry is an object
};

// `directory` is where relative stream paths are taken from.
Scenario parse_scenario(const QByteArray &text, const QString &directory);
Scenario load_scenario(const QString &path);

// "int", "real", "text", "switch" and back.
const char *variable_type_name(qovi::standin::VariableType type);

} // namespace qovi_panel
