/*
 * Prepares host state for a scenario in a fixed order. State is reset, directory 0 is pointed at a
 * temporary folder, then update.ini is written and the variables are added, keeping their ids.
 * Next the files are written into the output folder, which becomes the only allowed folder, and
 * last the history groups get their records. Host refusals, thrown as std::invalid_argument,
 * become ScenarioError naming the variable or group. The destructor resets the host again.
 */
#include "host_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "out_folder.h"
#include "qovihost_standin.h"

namespace qovi_panel {
namespace {

using qovi::standin::VariableType;

int add_variable(const VariableEntry &declared)
{
    // A value missing from the scenario becomes a null Json, giving the defaults "", 0.0 or 0.
    const Json v = declared.value.value_or(Json());
    switch (declared.type) {
    case VariableType::text:
        return qovi::standin::add_variable(declared.name, declared.type, v.is_string() ? v.get<std::string>() : "");
    case VariableType::real:
        return qovi::standin::add_variable(declared.name, declared.type, v.is_number() ? v.get<double>() : 0.0);
    case VariableType::integer:
    case VariableType::on_off: break;
    }
    // For integer and on/off variables, true gives 1 and false gives 0; a number is truncated
    // toward zero (2.9 gives 2, -2.9 gives -2); any other kind gives 0.
    const int whole = v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.is_number() ? static_cast<int>(v.get<double>()) : 0;
    return qovi::standin::add_variable(declared.name, declared.type, whole);
}

} // namespace

HostSetup::HostSetup(const Scenario &scenario, const QString &out_directory)
{
    // m_directory is made before the body runs, so a failed temporary folder throws before any
    // host state is touched.
    if (!m_directory.isValid())
        throw std::runtime_error("cannot make a host directory: " + m_directory.errorString().toStdString());
    qovi::standin::reset();
    qovi::standin::set_directory(0, m_directory.path().toStdString());
    if (scenario.update_ini)
        write_update_ini(*scenario.update_ini);
    add_variables(scenario.variables);
    if (scenario.files)
        write_files(*scenario.files, out_directory);
    load_history(scenario.history);
}

HostSetup::~HostSetup()
{
    qovi::standin::reset();
}

int HostSetup::variable_id(const std::string &name) const
{
    const auto it = m_ids.find(name);
    // 0 stands for "not declared"; set_variable_step relies on this.
    return it == m_ids.end() ? 0 : it->second;
}

void HostSetup::write_update_ini(const std::string &content)
{
    QFile file(m_directory.filePath(QStringLiteral("update.ini")));
    const QByteArray bytes = QByteArray::fromStdString(content);
    // A short write counts as a failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
}

void HostSetup::add_variables(const std::vector<VariableEntry> &variables)
{
    for (const VariableEntry &declared : variables) {
        try {
            // A repeated name keeps the id of its last declaration.
            m_ids[declared.name] = add_variable(declared);
        } catch (const std::invalid_argument &e) {
            throw ScenarioError("variable \"" + declared.name + "\": " + e.what());
        }
    }
}

// Relative paths in the streams (a CSV file, say) are then taken from the folder.
void HostSetup::write_files(const std::vector<FileEntry> &files, const QString &folder)
{
    const QDir dir(folder);
    if (const std::string error = make_folder(dir.absolutePath()); !error.empty())
        throw std::runtime_error(error);
    for (const FileEntry &declared : files) {
        // The first failing file stops the loop; files already written stay on disk.
        const std::string error = write_inside(dir.absolutePath(), declared.path, declared.text);
        if (!error.empty())
            throw std::runtime_error(error);
    }
    // Set only after every file is written; the output folder becomes the only folder the host
    // reads from.
    qovi::standin::set_allowed_folders({dir.absolutePath().toStdString()});
}

void HostSetup::load_history(const std::vector<HistoryGroup> &groups)
{
    for (const HistoryGroup &declared : groups) {
        try {
            // The group must be defined before its records are added. A refusal stops the whole
            // load, and earlier groups stay loaded.
            qovi::standin::define_group(declared.group, declared.members);
            for (const HistoryRecord &record : declared.records)
                qovi::standin::add_history_record(declared.group, record.time, record.values);
        } catch (const std::invalid_argument &e) {
            throw ScenarioError("history \"" + declared.group + "\": " + e.what());
        }
    }
}

} // namespace qovi_panel
