#pragma once
// qoviset.exe's scenario file (format: host/designtime/README.md), checked as
// a whole before anything runs.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment.h"

namespace qovi {
namespace designtime {

// One user action inside an edit step's dialog.
struct UiAction {
    enum class Kind { select_tab, set_text, click, key, pick_color, pick_line, answer_box, choose_color, screenshot };
    Kind kind;
    std::string name; // the action's key, for messages
    int control = 0; // set_text, click, pick_color, pick_line: the control id
    int index = 0; // select_tab: the tab; pick_color: the cell; pick_line: the width
    int page = 0; // pick_color: 0 standard, 1 common, 2 gray
    std::wstring text; // set_text
    unsigned key = 0; // key: the virtual key
    bool control_key = false, shift = false;
    int button = 1; // answer_box: IDOK, IDCANCEL, IDYES, IDNO
    unsigned long color = 0; // choose_color: 0x00BBGGRR
    std::filesystem::path file; // screenshot
    std::string file_given; // the file as the scenario names it, for messages
};

struct ScenarioStep {
    enum class Kind { init, load, save, version_info, exit, edit, preview, generate, find, replace, methods, handles };
    Kind kind;
    std::string name; // the step's key, for messages
    std::filesystem::path file; // load, save, preview: resolved against the scenario's folder
    std::string file_given; // the file as the scenario names it, for messages
    std::vector<UiAction> actions; // edit
    bool interactive = false; // edit without "actions": the user works the dialog
    double timeout = 30; // edit: seconds until a dialog that stays open fails the run; 0: no limit
    int width = 0, height = 0; // preview: the memory DC's size
    std::array<int, 4> rect{}; // preview, a drag: the object rectangle (left, top, right, bottom)
    bool rect_given = false;
    std::wstring text, with; // find: the text; replace: what is replaced and by what
    bool match_case = false, whole_text = false; // find, replace of a text
    bool by_name = false; // replace: a renaming (replaceName) of this kind of name
    int name_kind = 0;
    bool drag = false; // handles: drag this handle to (x, y) first
    int handle = 0, x = 0, y = 0;
};

struct Scenario {
    EnvironmentConfig environment;
    bool ui_language_given = false; // environment.ui_language came from the file
    std::filesystem::path plugin; // resolved against the scenario's folder
    std::string plugin_given; // as the scenario names it, for messages
    std::vector<ScenarioStep> steps;
};

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a scenario text; relative paths are taken from base_folder. Throws
// ScenarioError with a message that names the offending key or step.
Scenario parse_scenario(const std::string &utf8_text, const std::filesystem::path &base_folder);

// Reads and parses a scenario file; also refuses a plug-in file that does not exist.
Scenario load_scenario(const std::filesystem::path &file);

} // namespace designtime
} // namespace qovi
