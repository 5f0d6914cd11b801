#pragma once
// The stand-in host prepared from a scenario: a fresh state, a temporary
// host directory with the scenario's update.ini, and its variables.
#include <QTemporaryDir>
#include <map>
#include <string>

#include "scenario.h"

namespace qovi_panel {

class HostSetup {
public:
    // Throws ScenarioError for variables the database refuses and
    // std::runtime_error when the host directory cannot be made.
    explicit HostSetup(const Scenario &scenario);
    ~HostSetup();
    HostSetup(const HostSetup &) = delete;
    HostSetup &operator=(const HostSetup &) = delete;

    QString directory() const { return m_directory.path(); }
    // The id of a scenario variable, or 0.
    int variable_id(const std::string &name) const;

private:
    void write_update_ini(const std::string &content);
    void add_variables(const std::vector<VariableSpec> &variables);

    QTemporaryDir m_directory;
    std::map<std::string, int> m_ids;
};

} // namespace qovi_panel
