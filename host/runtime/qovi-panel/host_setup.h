#pragma once
// The stand-in host prepared from a scenario: a fresh state, a temporary
// host directory with the scenario's update.ini, its variables, its files in
// the output folder (then the only folder the host reads files from) and
// its group histories.
#include <QTemporaryDir>
#include <map>
#include <string>

#include "qovi-panel/scenario.h"

namespace qovi_panel {

class HostSetup {
public:
    // Throws ScenarioError for variables or history the host refuses and
    // std::runtime_error when the host directory or a file cannot be made.
    HostSetup(const Scenario &scenario, const QString &out_directory);
    ~HostSetup();
    HostSetup(const HostSetup &) = delete;
    HostSetup &operator=(const HostSetup &) = delete;

    QString directory() const { return m_directory.path(); }
    // The id of a scenario variable, or 0.
    int variable_id(const std::string &name) const;

private:
    void write_update_ini(const std::string &content);
    void add_variables(const std::vector<VariableEntry> &variables);
    static void write_files(const std::vector<FileEntry> &files, const QString &folder);
    static void load_history(const std::vector<HistoryGroup> &groups);

    QTemporaryDir m_directory;
    std::map<std::string, int> m_ids;
};

} // namespace qovi_panel
