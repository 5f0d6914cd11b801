// qovi-panel: the stand-in runtime host. Runs one scenario and prints one
// JSON line per event; see README.md for the scenario format.
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>

#include "json_writer.h"
#include "panel.h"
#include "scenario.h"
#include "storage_setup.h"

namespace {

const char usage[] = "usage: qovi-panel [--out DIR] [--plugin-dir DIR] SCENARIO.json\n";

// False, with the message printed, for a command line that cannot run.
bool parse_arguments(const QStringList &args, qovi_panel::PanelOptions &options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        QString *value = arg == QLatin1String("--out")          ? &options.out_directory
                         : arg == QLatin1String("--plugin-dir") ? &options.plugin_directory
                                                                : nullptr;
        if (value) {
            if (++i == args.size() || args.at(i).isEmpty()) {
                std::cerr << "qovi-panel: " << arg.toStdString() << " needs a folder\n" << usage;
                return false;
            }
            *value = args.at(i);
        } else if (arg.startsWith(QLatin1Char('-')) || !options.scenario.isEmpty()) {
            std::cerr << "qovi-panel: unexpected argument " << arg.toStdString() << "\n" << usage;
            return false;
        } else {
            options.scenario = arg;
        }
    }
    if (options.scenario.isEmpty()) {
        std::cerr << usage;
        return false;
    }
    return true;
}

// A scenario with "storage" runs inside its private storage, which must be
// entered while the process still has one thread: before Qt starts.
int prepare_storage(const QString &scenario)
{
    QFile file(scenario);
    if (!file.open(QIODevice::ReadOnly))
        return qovi_panel::exit_ok; // the run reports the unreadable file
    try {
        const auto spec = qovi_panel::read_storage(file.readAll());
        std::string error;
        if (spec && !qovi_panel::set_up_storage(*spec, error)) {
            std::cerr << "qovi-panel: no private storage: " << error << "\n";
            return qovi_panel::exit_failure;
        }
    } catch (const qovi_panel::ScenarioError &e) {
        std::cerr << "qovi-panel: " << e.what() << "\n";
        return qovi_panel::exit_bad_scenario;
    }
    return qovi_panel::exit_ok;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.contains(QStringLiteral("--help"))) {
        std::cout << usage;
        return qovi_panel::exit_ok;
    }
    qovi_panel::PanelOptions options;
    if (!parse_arguments(args, options))
        return qovi_panel::exit_bad_scenario;
    if (const int status = prepare_storage(options.scenario); status != qovi_panel::exit_ok)
        return status;

    // Painting needs a GUI application, and no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qovi_panel::LineWriter out(stdout);
    return qovi_panel::run_panel(options, out, std::cerr);
}
