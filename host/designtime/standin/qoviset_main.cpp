// qoviset.exe SCENARIO.json: the stand-in configuration environment as a
// tool. Loads the scenario's .ui, runs its steps on one object record and
// writes one JSON object per line on standard output.
// Exit status: 0 every step ran, 1 some step failed (an error line names
// it: a file that cannot be read or written, a stream the plug-in refuses to
// load or store, an exception of the plug-in), 2 the scenario cannot run (bad
// file, missing plug-in, wrong UI language), 3 the plug-in crashed, 4 an edit
// step's dialog did not run its actions or did not close.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "debug_capture.h"
#include "json_lines.h"
#include "plugin_module.h"
#include "standin/scenario.h"
#include "step_runner.h"
#include "text_convert.h"

namespace {

using namespace qovi::designtime;

int refuse(const std::string &message)
{
    const std::string text = "qoviset: " + message + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return 2;
}

constexpr char kUsage[] = "usage: qoviset SCENARIO.json | --version\n"
                          "Loads the scenario's design-time plug-in (.ui), runs its steps on one object\n"
                          "and writes one JSON object per line on standard output. The scenario's format\n"
                          "is described in host/designtime/README.md.\n"
                          "Exit status: 0 every step ran, 1 some step failed (its line holds \"error\"),\n"
                          "2 the scenario cannot run, 3 the plug-in crashed, 4 an edit step's dialog did\n"
                          "not run its actions or did not close.\n";

bool asks_for_help(const wchar_t *argument)
{
    return std::wstring(argument) == L"--help" || std::wstring(argument) == L"-h";
}

size_t g_current_step = 0;

LONG WINAPI report_crash(EXCEPTION_POINTERS *info)
{
    std::fprintf(stderr, "qoviset: the plug-in crashed in step %u (exception 0x%08lX at %p)\n",
                 static_cast<unsigned>(g_current_step),
                 static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                 info->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(3);
}

std::string language_text(int language)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d (0x%04X)", language, static_cast<unsigned>(language));
    return text;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // JSON lines end in LF, not the C runtime's CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc == 2 && asks_for_help(argv[1])) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::wstring(argv[1]) == L"--version") {
        std::fputs("qoviset " QOVI_VERSION "\n", stdout);
        return 0;
    }
    if (argc != 2)
        return refuse("usage: qoviset SCENARIO.json (qoviset --help tells more)");

    Scenario scenario;
    try {
        scenario = load_scenario(argv[1]);
    } catch (const ScenarioError &e) {
        return refuse(utf8_of(argv[1]) + ": " + e.what());
    }

    // Under Wine the UI language follows the process locale and cannot be
    // changed from inside; the wrapper script qoviset sets the locale.
    const int running = static_cast<int>(GetThreadUILanguage());
    if (scenario.ui_language_given && scenario.environment.ui_language != running)
        return refuse("the scenario asks for the UI language " + language_text(scenario.environment.ui_language) +
                      " but this process runs with " + language_text(running) +
                      "; run it through the wrapper script qoviset, which sets the locale (LC_ALL) for it");

    JsonLines out(stdout);
    StandInEnvironment environment(scenario.environment);
    environment.set_listener(&out);
    set_debug_sink([&out](const std::string &text) { out.debug(text); });

    PluginModule plugin;
    std::string error;
    if (!plugin.load(scenario.plugin, scenario.plugin_given, error))
        return refuse(error);
    capture_debug_output(plugin.handle());
    SetUnhandledExceptionFilter(report_crash);

    StepRunner runner(plugin, environment, out);
    bool all_ran = true;
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        g_current_step = i;
        all_ran = runner.run(i, scenario.steps[i]) && all_ran;
    }
    return all_ran ? 0 : 1;
}
