#include "host_setup.h"

#include <QFile>

#include "qovihost_standin.h"

namespace qovi_panel {
namespace {

using qovi::standin::VariableType;

int add_variable(const VariableSpec &spec)
{
    const QJsonValue &v = spec.value;
    switch (spec.type) {
    case VariableType::text:
        return qovi::standin::add_variable(spec.name, spec.type, v.toString().toStdString());
    case VariableType::real:
        return qovi::standin::add_variable(spec.name, spec.type, v.toDouble());
    case VariableType::integer:
    case VariableType::on_off:
        break;
    }
    // Integer and on/off values take true as 1 and false as 0, and other numbers are truncated
    // toward zero, so 2.7 gives 2 and -2.7 gives -2.
    const int whole = v.isBool() ? (v.toBool() ? 1 : 0) : static_cast<int>(v.toDouble());
    return qovi::standin::add_variable(spec.name, spec.type, whole);
}

} // namespace

HostSetup::HostSetup(const Scenario &scenario)
{
    if (!m_directory.isValid())
        throw std::runtime_error("cannot make a host directory: " + m_directory.errorString().toStdString());
    qovi::standin::reset();
    qovi::standin::set_directory(0, m_directory.path().toStdString());
    if (scenario.update_ini)
        write_update_ini(*scenario.update_ini);
    add_variables(scenario.variables);
}

HostSetup::~HostSetup() { qovi::standin::reset(); }

int HostSetup::variable_id(const std::string &name) const
{
    const auto it = m_ids.find(name);
    return it == m_ids.end() ? 0 : it->second;
}

void HostSetup::write_update_ini(const std::string &content)
{
    QFile file(m_directory.filePath(QStringLiteral("update.ini")));
    const QByteArray bytes = QByteArray::fromStdString(content);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
}

void HostSetup::add_variables(const std::vector<VariableSpec> &variables)
{
    for (const VariableSpec &spec : variables) {
        try {
            // A later variable with the same name replaces the earlier id in the map. Only
            // invalid_argument becomes a ScenarioError naming the variable; other exceptions pass
            // through unchanged.
            m_ids[spec.name] = add_variable(spec);
        } catch (const std::invalid_argument &e) {
            throw ScenarioError("variable \"" + spec.name + "\": " + e.what());
        }
    }
}

} // namespace qovi_panel
