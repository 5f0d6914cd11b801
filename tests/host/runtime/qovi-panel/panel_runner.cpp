/*
 * Starts the built panel executable as a child process, keeps its standard error and splits its
 * standard output into lines, each expected to be one JSON object. Scenario writes its text into
 * its own temporary folder, with "@FIXTURE@" swapped for the fixture plug-in's path, and runs the
 * panel with that file as the last argument. The lookup helpers scan the parsed lines in output
 * order and answer the first match, an empty object or -1.
 */
#include "panel_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace panel_test {

PanelRun run_panel(const QStringList &args, const QProcessEnvironment &environment)
{
    PanelRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QOVI_PANEL_EXE), args);
    // A start not seen within 30 seconds or a run past 120 seconds fails the test; the child is
    // killed and waited for so it does not outlive the test, and the returned run keeps exit_code
    // -1 with no lines.
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        ADD_FAILURE() << "qovi-panel did not run: " << process.errorString().toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash answers -1 in place of exitCode(), whose value does not describe an abnormal exit,
    // so tests can tell a crash from a real exit code.
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        // Blank pieces, including the one after the final newline, are skipped so they neither
        // count in raw nor fail the JSON check.
        if (line.isEmpty())
            continue;
        run.raw.push_back(line);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        // A line that is not a JSON object fails the test but is still kept, as an empty object,
        // so raw and lines stay the same length and their indexes match.
        EXPECT_TRUE(doc.isObject()) << "not a JSON object line: " << line.toStdString();
        run.lines.push_back(doc.object());
    }
    return run;
}

QString fixture_plugin()
{
    return QStringLiteral(PANEL_FIXTURE_SO);
}
QString source_dir()
{
    return QStringLiteral(QOVI_SOURCE_DIR);
}

QString write_file(const QString &dir, const QString &name, const QByteArray &text)
{
    const QString path = QDir(dir).filePath(name);
    // Makes every missing parent folder, so names such as "sub/left.txt" work; a failure here
    // shows up as the open failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    return path;
}

QByteArray with_paths(QByteArray text)
{
    return text.replace("@FIXTURE@", fixture_plugin().toUtf8());
}

// m_dir is declared before m_path, so the temporary folder exists before this initializer writes
// into it; swapping the declarations would write into a folder not yet made.
Scenario::Scenario(const QByteArray &text) : m_path(write_file(m_dir.path(), "scenario.json", with_paths(text))) {}

PanelRun Scenario::run(const QStringList &extra) const
{
    // The extra arguments come first and the scenario path last.
    return run_panel(QStringList(extra) << m_path);
}

QJsonObject step_line(const PanelRun &run, int index)
{
    // Matches the "step" member against the integer index, so a line is found by the number the
    // panel reports, not by its position.
    const int at = find_line(run, "step", index);
    return at < 0 ? QJsonObject() : run.lines[static_cast<size_t>(at)];
}

int find_line(const PanelRun &run, const char *key, const QJsonValue &value)
{
    for (size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].value(QLatin1String(key)) == value)
            return static_cast<int>(i);
    return -1;
}

std::vector<QJsonObject> lines_with(const PanelRun &run, const char *key)
{
    std::vector<QJsonObject> found;
    for (const QJsonObject &line : run.lines)
        if (line.contains(QLatin1String(key)))
            found.push_back(line);
    return found;
}

std::string text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject object(const char *json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_TRUE(doc.isObject()) << "bad test JSON: " << json;
    return doc.object();
}

::testing::AssertionResult has_members(const QJsonObject &line, const QJsonObject &expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (line.value(it.key()) != it.value())
            return ::testing::AssertionFailure() << "\"" << it.key().toStdString() << "\" differs: line " << text(line)
                                                 << ", expected " << text(expected);
    return ::testing::AssertionSuccess();
}

} // namespace panel_test
