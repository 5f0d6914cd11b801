#pragma once
// Runs the built qovi-panel on a scenario and reads back its lines.
#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace panel_test {

struct PanelRun {
    int exit_code = -1;
    std::vector<QByteArray> raw; // stdout, one entry per line
    std::vector<QJsonObject> lines; // the same lines parsed
    QString err;
};

// Runs qovi-panel with `args` (the scenario path among them), in this
// process's environment or the one given.
PanelRun run_panel(const QStringList &args,
                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The built files the scenarios refer to.
QString fixture_plugin();
QString source_dir();

// Writes `text` to `dir`/`name` (folders made as needed); answers the path.
QString write_file(const QString &dir, const QString &name, const QByteArray &text);
// `text` with "@FIXTURE@" replaced by the fixture plug-in's path.
QByteArray with_paths(QByteArray text);

// A temporary folder holding one scenario, run with optional extra arguments.
class Scenario {
public:
    explicit Scenario(const QByteArray &text);
    PanelRun run(const QStringList &extra = {}) const;
    QString dir() const { return m_dir.path(); }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The line {"step": index, ...}; an empty object when there is none.
QJsonObject step_line(const PanelRun &run, int index);
// Position of the first line with member `key` equal to `value`, or -1.
int find_line(const PanelRun &run, const char *key, const QJsonValue &value);
// Lines that have member `key`.
std::vector<QJsonObject> lines_with(const PanelRun &run, const char *key);

// Compact JSON text, for failure messages.
std::string text(const QJsonObject &object);
// Parses a JSON object written in a test.
QJsonObject object(const char *json);
// Every member of `expected` is in `line` with the same value.
::testing::AssertionResult has_members(const QJsonObject &line, const QJsonObject &expected);

} // namespace panel_test
