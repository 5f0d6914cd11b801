// qovi-panel: the stand-in runtime host. Runs one scenario and prints one
// JSON line per event; see README.md for the scenario format.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "json_writer.h"
#include "panel.h"
#include "qovi-panel/scenario.h"
#include "runtime_folder.h"
#include "storage_setup.h"

namespace {

const char usage[] = "usage: qovi-panel [--out DIR] [--plugin-dir DIR] [--window] SCENARIO.json\n";

enum class Parsed { run, help, version, refused };

void describe_options(QCommandLineParser &parser)
{
    parser.setApplicationDescription("The stand-in runtime host: runs a scenario and prints one JSON line per event.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"out", "Where draw steps and the scenario's files go (default: the scenario's folder).", "DIR"});
    parser.addOption(
        {"plugin-dir", "Relative plug-in paths are taken from DIR (default: the scenario's folder).", "DIR"});
    parser.addOption({"window", "After the steps, show the objects in a window: mouse touches, and JSON steps "
                                "read from standard input, one a line, run until the window closes or the input "
                                "ends."});
    parser.addPositionalArgument("SCENARIO", "The scenario file (JSON).");
}

// The help is printed later, once an application exists to name the program.
Parsed parse_arguments(QCommandLineParser &parser, const QStringList &args, qovi_panel::PanelOptions &options)
{
    describe_options(parser);
    if (!parser.parse(args)) {
        std::cerr << "qovi-panel: " << parser.errorText().toStdString() << "\n" << usage;
        return Parsed::refused;
    }
    if (parser.isSet("help") || parser.isSet("help-all"))
        return Parsed::help;
    if (parser.isSet("version"))
        return Parsed::version;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        std::cerr << "qovi-panel: " << (positional.isEmpty() ? "no scenario given" : "give one scenario only") << "\n"
                  << usage;
        return Parsed::refused;
    }
    for (const char *folder : {"out", "plugin-dir"}) {
        if (parser.isSet(folder) && parser.value(folder).isEmpty()) {
            std::cerr << "qovi-panel: --" << folder << " needs a folder\n" << usage;
            return Parsed::refused;
        }
    }
    options.scenario = positional.first();
    options.out_directory = parser.value("out");
    options.plugin_directory = parser.value("plugin-dir");
    options.window = parser.isSet("window");
    return Parsed::run;
}

// A scenario with "storage" runs inside its private storage, which must be
// entered while the process still has one thread: before Qt starts.
int prepare_storage(const QString &scenario)
{
    QFile file(scenario);
    if (!file.open(QIODevice::ReadOnly))
        return qovi_panel::exit_ok; // the run reports the unreadable file
    try {
        const auto storage = qovi_panel::read_storage(file.readAll());
        std::string error;
        if (storage && !qovi_panel::set_up_storage(*storage, error)) {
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
#ifdef _WIN32
    // The lines are the same bytes as on Linux: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    qovi_panel::PanelOptions options;
    switch (parse_arguments(parser, args, options)) {
    case Parsed::refused: return qovi_panel::exit_bad_scenario;
    case Parsed::help: {
        QCoreApplication app(argc, argv);
        std::cout << parser.helpText().toStdString();
        return qovi_panel::exit_ok;
    }
    case Parsed::version: std::cout << "qovi-panel " << QOVI_VERSION << "\n"; return qovi_panel::exit_ok;
    case Parsed::run: break;
    }
    if (const int status = prepare_storage(options.scenario); status != qovi_panel::exit_ok)
        return status;

        // Painting needs a GUI application, and no display is needed for it;
        // the window needs the display's own platform. On Windows the default
        // platform serves both and is the one that reaches the system's fonts.
#ifndef _WIN32
    if (!options.window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const qovi_panel::RuntimeFolder runtime_folder; // outlives the application
#endif
    QGuiApplication app(argc, argv);
    qovi_panel::LineWriter out(stdout);
    return qovi_panel::run_panel(options, out, std::cerr);
}
