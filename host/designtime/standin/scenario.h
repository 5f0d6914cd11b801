#pragma once
// qoviset.exe's scenario file (format: host/designtime/README.md), checked as
// a whole before anything runs.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment.h"

namespace qovi {
namespace designtime {

struct ScenarioStep {
    enum class Kind { init, load, save, version_info, exit };
    Kind kind;
    std::string name;            // the step's key, for messages
    std::filesystem::path file;  // load, save: resolved against the scenario's folder
};

struct Scenario {
    EnvironmentConfig environment;
    bool ui_language_given = false; // environment.ui_language came from the file
    std::filesystem::path plugin;   // resolved against the scenario's folder
    std::vector<ScenarioStep> steps;
};

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a scenario text; relative paths are taken from base_folder. Throws
// ScenarioError with a message that names the offending key or step.
Scenario parse_scenario(const std::string& utf8_text, const std::filesystem::path& base_folder);

// Reads and parses a scenario file; also refuses a plug-in file that does not exist.
Scenario load_scenario(const std::filesystem::path& file);

} // namespace designtime
} // namespace qovi
