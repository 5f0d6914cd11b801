// qovi-panel: the stand-in runtime host. Runs one scenario and prints one
// JSON line per event; see README.md for the scenario format.
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>

#include "json_writer.h"
#include "panel.h"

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

} // namespace

int main(int argc, char **argv)
{
    // Painting needs a GUI application, and no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--help"))) {
        std::cout << usage;
        return qovi_panel::exit_ok;
    }
    qovi_panel::PanelOptions options;
    if (!parse_arguments(args, options))
        return qovi_panel::exit_bad_scenario;
    qovi_panel::LineWriter out(stdout);
    return qovi_panel::run_panel(options, out, std::cerr);
}
