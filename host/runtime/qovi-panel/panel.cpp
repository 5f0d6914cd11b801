/*
 * Runs one scenario from start to end. A Session loads each listed plug-in and creates the
 * declared objects through the classes the plug-ins registered. It then runs every step,
 * optionally shows the interactive window, and finally deletes the objects, then cleans up and
 * closes the plug-ins in reverse order. Every outcome is a JSON line written to the LineWriter.
 * run_panel turns the number of error lines and any caught exception into an exit status.
 */
#include "panel.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "host_events.h"
#include "host_setup.h"
#include "interactive.h"
#include "panel_objects.h"
#include "plugin_library.h"
#include "qovi-panel/scenario.h"
#include "steps.h"

namespace qovi_panel {
namespace {

// Where draw steps and the scenario's files go.
QString output_folder(const Scenario &scenario, const PanelOptions &options)
{
    // An empty out_directory falls back to scenario.directory, which is the absolute folder of the
    // scenario file.
    return options.out_directory.isEmpty() ? scenario.directory : options.out_directory;
}

// The path is kept as the scenario gives it, so the cleanup line names the plug-in exactly as its
// load line did.
struct LoadedPlugin {
    std::string path; // as the scenario gives it
    std::unique_ptr<PluginLibrary> library;
};

class Session {
public:
    // Members are initialised in declaration order, so m_host gets the output folder before
    // m_events is built.
    Session(const Scenario &scenario, const PanelOptions &options, LineWriter &out)
        : m_scenario(scenario), m_options(options), m_out(out), m_host(scenario, output_folder(scenario, options)),
          m_events(out)
    {
    }

    // The order matters: plug-ins must be loaded before objects are created, or their classes
    // would not be registered yet.
    void run()
    {
        for (const std::string &path : m_scenario.plugins)
            load_plugin(path);
        // This is worked out once, after every load, so a "no registered class" message can name
        // every plug-in that failed or refused.
        const std::string unregistered = why_classes_may_be_missing();
        for (const ObjectEntry &declared : m_scenario.objects)
            m_out.write(m_objects.create(declared, unregistered));
        // Every step and the window share the same objects and host through this context.
        const StepContext context{m_objects, m_host, output_folder(m_scenario, m_options)};
        run_steps(context);
        if (m_options.window)
            run_interactive(context, m_out, static_cast<int>(m_scenario.steps.size()), window_size(m_scenario),
                            QStringLiteral("qovi-panel: ") + QFileInfo(m_options.scenario).fileName());
        // finish is reached only if nothing escapes run. Otherwise the destructor still deletes
        // m_objects before m_plugins, because of declaration order, but no __plugin_cleanup is
        // called.
        finish();
    }

private:
    // An empty folder option means the scenario's own folder.
    QString folder_or_scenario(const QString &folder) const { return folder.isEmpty() ? m_scenario.directory : folder; }

    void load_plugin(const std::string &path)
    {
        JsonObject line;
        line.add("plugin", path);
        // A relative plug-in path is resolved against the plug-in folder. An absolute one is left
        // unchanged by QDir::absoluteFilePath.
        const QString file =
            QDir(folder_or_scenario(m_options.plugin_directory)).absoluteFilePath(QString::fromStdString(path));
        std::string error;
        std::unique_ptr<PluginLibrary> library = PluginLibrary::open(file.toStdString(), error);
        // A plug-in that cannot be opened is remembered only for the missing-class message. Its
        // line carries "plugin" and "error", and it is not kept.
        if (!library) {
            m_not_loaded.push_back(path);
            m_out.write(line.add("error", error));
            return;
        }
        // The buffer starts zeroed, so a plug-in that writes nothing yields the name "". strnlen
        // stops at 64 bytes when init leaves no terminator.
        std::array<char, 64> name{};
        try {
            const int result = library->init(name.data());
            line.add("init", result).add("name", std::string(name.data(), strnlen(name.data(), name.size())));
            // Only 0 counts as a refusal; any other value, negatives included, counts as started.
            if (result == 0)
                m_refused.push_back(path);
        } catch (...) {
            m_refused.push_back(path);
            // When init throws, neither "init" nor "name" reaches the line, and the exception does
            // not end the run.
            line.add("error", "__plugin_init threw an exception");
        }
        // Kept also when refused: the host calls __plugin_cleanup for every loaded plug-in.
        m_plugins.push_back(LoadedPlugin{path, std::move(library)});
        m_out.write(line);
    }

    // What the host knows of why a class may be missing: plug-ins that were
    // not loaded or refused to start. A plug-in that checks the host's
    // version refuses without an update.ini.
    std::string why_classes_may_be_missing() const
    {
        std::string why;
        // The first entry starts "the plug-in ", later ones "; the plug-in ". An unloadable a.so
        // and a refusing b.so give "the plug-in a.so could not be loaded; the plug-in b.so refused
        // to start (…)".
        const auto add = [&why](const std::vector<std::string> &paths, const char *what) {
            for (const std::string &path : paths)
                why += (why.empty() ? "the plug-in " : "; the plug-in ") + path + what;
        };
        add(m_not_loaded, " could not be loaded");
        add(m_refused, " refused to start (its __plugin_init answered 0 or threw)");
        // The hint about update.ini is added only when some plug-in refused.
        if (!m_refused.empty() && !m_scenario.update_ini)
            why += "; the scenario gives no update_ini, so the host folder has no update.ini";
        return why;
    }

    void run_steps(const StepContext &context)
    {
        // Each step's line is written as soon as the step has run, so earlier lines are already
        // out if a later step throws.
        for (size_t i = 0; i < m_scenario.steps.size(); ++i)
            m_out.write(run_step(static_cast<int>(i), m_scenario.steps[i], context));
    }

    // Objects go first, while their code is loaded; then each plug-in cleans
    // up, the last loaded first, and is closed.
    void finish()
    {
        m_objects.clear();
        for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it) {
            JsonObject line;
            line.add("plugin", it->path);
            try {
                line.add("cleanup", it->library->cleanup());
            } catch (...) {
                line.add("error", "__plugin_cleanup threw an exception");
            }
            m_out.write(line);
        }
        // Destroying each PluginLibrary closes its module, since open was called with the default
        // Unload::WithObject.
        m_plugins.clear();
    }

    const Scenario &m_scenario;
    const PanelOptions &m_options;
    LineWriter &m_out;
    HostSetup m_host; // first in, last out: its reset ends the run
    HostEvents m_events;
    std::vector<LoadedPlugin> m_plugins;
    std::vector<std::string> m_not_loaded; // paths as the scenario gives them
    std::vector<std::string> m_refused;
    PanelObjects m_objects; // deleted before the plug-ins are closed
};

} // namespace

int run_panel(const PanelOptions &options, LineWriter &out, std::ostream &err)
{
    try {
        const Scenario scenario = load_scenario(options.scenario);
        Session session(scenario, options, out);
        session.run();
        // For example, 2 error lines out of 10 print "2 of 10 lines carry an error; the first: …"
        // and return exit_errors (3).
        if (out.error_lines() == 0)
            return exit_ok;
        err << "qovi-panel: " << options.scenario.toStdString() << ": " << out.error_lines() << " of " << out.lines()
            << " lines carry an error; the first: " << out.first_error() << "\n";
        return exit_errors;
    } catch (const ScenarioError &e) {
        // A ScenarioError is reported with the scenario's path and returns exit_bad_scenario (2).
        // Any other std::exception returns exit_failure (1).
        err << "qovi-panel: " << options.scenario.toStdString() << ": " << e.what() << "\n";
        return exit_bad_scenario;
    } catch (const std::exception &e) {
        err << "qovi-panel: " << e.what() << "\n";
        return exit_failure;
    }
}

} // namespace qovi_panel
