// Scenario reading and checking.
#include "scenario.h"

#include <cmath>
#include <limits>

#include "file_bytes.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

[[noreturn]] void fail(const std::string& message) { throw ScenarioError(message); }

const json::Object& object_at(const json::Value& v, const std::string& where)
{
    if (!v.is_object()) fail(where + " must be an object, not " + common::json_type_name(v));
    return v.get_ref<const json::Object&>();
}

const json::Array& array_at(const json::Value& v, const std::string& where)
{
    if (!v.is_array()) fail(where + " must be an array, not " + common::json_type_name(v));
    return v.get_ref<const json::Array&>();
}

// Texts become wide strings and paths, where a NUL would cut them short.
const std::string& string_at(const json::Value& v, const std::string& where)
{
    if (!v.is_string()) fail(where + " must be a string, not " + common::json_type_name(v));
    const std::string& text = v.get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) fail(where + " must not hold a NUL character");
    return text;
}

// A whole number within int range; 3.0 counts as 3.
int int_at(const json::Value& v, const std::string& where)
{
    const double d = v.is_number() ? v.get<double>() : 0.5;
    if (!(std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(where + " must be an integer");
    return static_cast<int>(d);
}

void only_keys(const json::Object& o, std::initializer_list<const char*> keys, const std::string& where)
{
    for (const auto& m : o) {
        bool known = false;
        for (const char* k : keys) known = known || m.first == k;
        if (!known) fail(where + ": unknown key \"" + m.first + "\"");
    }
}

// The member of an object with this key, else nullptr.
const json::Value* member(const json::Value& o, const char* key)
{
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

const json::Value& required(const json::Value& o, const char* key, const std::string& where)
{
    const json::Value* v = member(o, key);
    if (!v) fail(where + ": the key \"" + key + "\" is missing");
    return *v;
}

std::filesystem::path resolved(const std::string& utf8, const std::filesystem::path& base, const std::string& where)
{
    if (utf8.empty()) fail(where + " must not be empty");
    const std::filesystem::path p(wide_of(utf8));
    return (p.is_absolute() ? p : base / p).lexically_normal();
}

std::vector<VariableInfo> variables_of(const json::Value& v)
{
    std::vector<VariableInfo> out;
    const json::Array& items = array_at(v, "environment.variables");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = "environment.variables[" + std::to_string(i) + "]";
        only_keys(object_at(items[i], where), {"name", "id", "type"}, where);
        VariableInfo info;
        info.name = wide_of(string_at(required(items[i], "name", where), where + ".name"));
        info.id = int_at(required(items[i], "id", where), where + ".id");
        if (info.id < 0) fail(where + ".id must not be negative");
        info.type = int_at(required(items[i], "type", where), where + ".type");
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<GroupInfo> groups_of(const json::Value& v)
{
    std::vector<GroupInfo> out;
    const json::Array& items = array_at(v, "environment.groups");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = "environment.groups[" + std::to_string(i) + "]";
        only_keys(object_at(items[i], where), {"name", "id", "members"}, where);
        GroupInfo info;
        info.name = wide_of(string_at(required(items[i], "name", where), where + ".name"));
        if (const json::Value* id = member(items[i], "id")) {
            info.id = int_at(*id, where + ".id");
            if (*info.id < 0) fail(where + ".id must not be negative");
        }
        const json::Array& members = array_at(required(items[i], "members", where), where + ".members");
        for (size_t k = 0; k < members.size(); ++k)
            info.members.push_back(wide_of(string_at(members[k], where + ".members[" + std::to_string(k) + "]")));
        out.push_back(std::move(info));
    }
    return out;
}

void read_environment(const json::Value& v, Scenario& s)
{
    const json::Object& o = object_at(v, "environment");
    only_keys(o,
              {"host_version", "host_version_ex", "font_stream_flag", "ui_language", "variables", "groups"},
              "environment");
    EnvironmentConfig& c = s.environment;
    if (const json::Value* hv = member(v, "host_version")) {
        if (hv->is_null()) {
            c.host_version.reset();
        } else {
            const json::Array& a = array_at(*hv, "environment.host_version");
            if (a.size() != 2 || !a[0].is_number() || !a[1].is_number())
                fail("environment.host_version must be null or [major, minor] numbers");
            c.host_version = std::make_pair(a[0].get<float>(), a[1].get<float>());
        }
    }
    if (const json::Value* hx = member(v, "host_version_ex")) {
        const json::Array& a = array_at(*hx, "environment.host_version_ex");
        if (a.size() != 4) fail("environment.host_version_ex must hold four integers");
        for (size_t i = 0; i < 4; ++i)
            c.host_version_ex[i] = int_at(a[i], "environment.host_version_ex[" + std::to_string(i) + "]");
    }
    if (const json::Value* f = member(v, "font_stream_flag")) {
        if (!f->is_boolean()) fail("environment.font_stream_flag must be true or false");
        c.font_stream_flag = f->get<bool>();
    }
    if (const json::Value* l = member(v, "ui_language")) {
        const int language = int_at(*l, "environment.ui_language");
        if (language != 1033 && language != 2052) fail("environment.ui_language must be 1033 or 2052");
        c.ui_language = language;
        s.ui_language_given = true;
    }
    if (const json::Value* vars = member(v, "variables")) c.variables = variables_of(*vars);
    if (const json::Value* groups = member(v, "groups")) c.groups = groups_of(*groups);
    try {
        VariableTable check(c.variables, c.groups);
    } catch (const std::invalid_argument& e) {
        fail(std::string("environment: ") + e.what());
    }
}

ScenarioStep step_of(const json::Value& v, size_t index, const std::filesystem::path& base)
{
    const std::string where = "steps[" + std::to_string(index) + "]";
    const json::Object& o = object_at(v, where);
    if (o.size() != 1) fail(where + " must hold exactly one key, the step's name");
    const std::string& name = o.front().first;
    const json::Value& arg = o.front().second;
    ScenarioStep step{ScenarioStep::Kind::init, name, {}};
    const std::string arg_where = where + "." + name;
    if (name == "init" || name == "version_info" || name == "exit") {
        if (!object_at(arg, arg_where).empty()) fail(arg_where + " takes no options: write {}");
        step.kind = name == "init" ? ScenarioStep::Kind::init
                    : name == "exit" ? ScenarioStep::Kind::exit
                                     : ScenarioStep::Kind::version_info;
    } else if (name == "load" || name == "save") {
        step.kind = name == "load" ? ScenarioStep::Kind::load : ScenarioStep::Kind::save;
        step.file = resolved(string_at(arg, arg_where), base, arg_where);
    } else {
        fail(where + ": unknown step \"" + name + "\"");
    }
    return step;
}

} // namespace

Scenario parse_scenario(const std::string& utf8_text, const std::filesystem::path& base_folder)
{
    json::Value doc;
    try {
        doc = common::parse_json(utf8_text);
    } catch (const common::JsonInputError& e) {
        fail(e.what());
    }
    const json::Object& top = object_at(doc, "the scenario");
    only_keys(top, {"environment", "plugin", "steps"}, "the scenario");
    Scenario s;
    if (const json::Value* env = member(doc, "environment")) read_environment(*env, s);
    s.plugin = resolved(string_at(required(doc, "plugin", "the scenario"), "plugin"), base_folder, "plugin");
    const json::Array& steps = array_at(required(doc, "steps", "the scenario"), "steps");
    for (size_t i = 0; i < steps.size(); ++i) s.steps.push_back(step_of(steps[i], i, base_folder));
    return s;
}

Scenario load_scenario(const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_file_bytes(file, bytes, error)) fail(error);
    const std::filesystem::path base = std::filesystem::absolute(file).parent_path();
    Scenario s = parse_scenario(std::string(bytes.begin(), bytes.end()), base);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.plugin, ec))
        fail("plugin: no such file " + utf8_of(s.plugin.wstring()));
    return s;
}

} // namespace designtime
} // namespace qovi
