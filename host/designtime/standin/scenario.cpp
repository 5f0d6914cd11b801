// Scenario reading and checking.
#include "standin/scenario.h"

#include <cmath>
#include <limits>

#include "file_bytes.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

// Every check ends here, so any problem in the scenario reaches load_scenario's caller as a
// ScenarioError carrying the path-like "where" text. Being noreturn lets helpers such as code_of
// end without a return after calling it.
[[noreturn]] void fail(const std::string &message)
{
    throw ScenarioError(message);
}

// The returned reference points into the parsed document and stays valid only while that document
// lives. "where" names the place for messages, such as "steps[2].edit".
const json::Object &object_at(const json::Value &v, const std::string &where)
{
    if (!v.is_object())
        fail(where + " must be an object, not " + common::json_type_name(v));
    return v.get_ref<const json::Object &>();
}

const json::Array &array_at(const json::Value &v, const std::string &where)
{
    if (!v.is_array())
        fail(where + " must be an array, not " + common::json_type_name(v));
    return v.get_ref<const json::Array &>();
}

// Texts become wide strings and paths, where a NUL would cut them short.
const std::string &string_at(const json::Value &v, const std::string &where)
{
    if (!v.is_string())
        fail(where + " must be a string, not " + common::json_type_name(v));
    const std::string &text = v.get_ref<const std::string &>();
    if (text.find('\0') != std::string::npos)
        fail(where + " must not hold a NUL character");
    return text;
}

// A whole number within int range; 3.0 counts as 3.
int int_at(const json::Value &v, const std::string &where)
{
    // A value that is not a number becomes 0.5, which fails the floor test, so a string or a
    // boolean gets the same "must be an integer" message as 2.5. The range test runs on the double
    // before the cast, so 3e9 is refused and never reaches the cast.
    const double d = v.is_number() ? v.get<double>() : 0.5;
    if (!(std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(where + " must be an integer");
    return static_cast<int>(d);
}

// Each member's key is compared with every allowed name. The first key not in the list fails, so a
// misspelled key is reported instead of being silently ignored.
void only_keys(const json::Object &o, std::initializer_list<const char *> keys, const std::string &where)
{
    for (const auto &m : o) {
        bool known = false;
        for (const char *k : keys)
            known = known || m.first == k;
        if (!known)
            fail(where + ": unknown key \"" + m.first + "\"");
    }
}

// The member of an object with this key, else nullptr.
const json::Value *member(const json::Value &o, const char *key)
{
    // Callers pass the same value they already checked with object_at, so find always runs on an
    // object.
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

const json::Value &required(const json::Value &o, const char *key, const std::string &where)
{
    const json::Value *v = member(o, key);
    if (!v)
        fail(where + ": the key \"" + key + "\" is missing");
    return *v;
}

// A relative path is joined to base, which is the scenario's folder. lexically_normal folds
// "a/../b" without touching the disk, so output files that do not exist yet still resolve. An
// empty text is refused because it would resolve to the folder itself.
std::filesystem::path resolved(const std::string &utf8, const std::filesystem::path &base, const std::string &where)
{
    if (utf8.empty())
        fail(where + " must not be empty");
    const std::filesystem::path p(wide_of(utf8));
    return (p.is_absolute() ? p : base / p).lexically_normal();
}

// A file of the scenario: its resolved path, and its text as given.
void file_at(const json::Value &v, const std::filesystem::path &base, const std::string &where,
             std::filesystem::path &file, std::string &given)
{
    // The text as written is kept next to the resolved path so that messages, such as
    // load_scenario's "no such file", quote what the user wrote.
    given = string_at(v, where);
    file = resolved(given, base, where);
}

// Each element gets its own "where", such as "environment.variables[1]", so a message points at
// that element. Ids must be non-negative; types are taken as any integer. Consistency across the
// whole table is left to the VariableTable check in read_environment.
std::vector<VariableInfo> variables_of(const json::Value &v)
{
    std::vector<VariableInfo> out;
    const json::Array &items = array_at(v, "environment.variables");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = "environment.variables[" + std::to_string(i) + "]";
        only_keys(object_at(items[i], where), {"name", "id", "type"}, where);
        VariableInfo info;
        info.name = wide_of(string_at(required(items[i], "name", where), where + ".name"));
        info.id = int_at(required(items[i], "id", where), where + ".id");
        if (info.id < 0)
            fail(where + ".id must not be negative");
        info.type = int_at(required(items[i], "type", where), where + ".type");
        out.push_back(std::move(info));
    }
    return out;
}

// A group's id is optional and is checked only when present. Member names become wide strings and
// are not compared with the variables here.
std::vector<GroupInfo> groups_of(const json::Value &v)
{
    std::vector<GroupInfo> out;
    const json::Array &items = array_at(v, "environment.groups");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = "environment.groups[" + std::to_string(i) + "]";
        only_keys(object_at(items[i], where), {"name", "id", "members"}, where);
        GroupInfo info;
        info.name = wide_of(string_at(required(items[i], "name", where), where + ".name"));
        if (const json::Value *id = member(items[i], "id")) {
            info.id = int_at(*id, where + ".id");
            if (*info.id < 0)
                fail(where + ".id must not be negative");
        }
        const json::Array &members = array_at(required(items[i], "members", where), where + ".members");
        for (size_t k = 0; k < members.size(); ++k)
            info.members.push_back(wide_of(string_at(members[k], where + ".members[" + std::to_string(k) + "]")));
        out.push_back(std::move(info));
    }
    return out;
}

// A key that is absent leaves the default in EnvironmentConfig. For host_version, null is
// different from absence: null clears the optional, while absence keeps whatever default it holds.
void read_environment(const json::Value &v, Scenario &s)
{
    const json::Object &o = object_at(v, "environment");
    only_keys(o,
              {"host_version", "host_version_ex", "font_stream_flag", "ui_language", "variables", "groups",
               "resolve_undefined_names"},
              "environment");
    EnvironmentConfig &c = s.environment;
    // member is called on v, the same value that object_at just checked as o.
    if (const json::Value *hv = member(v, "host_version")) {
        if (hv->is_null()) {
            c.host_version.reset();
        } else {
            const json::Array &a = array_at(*hv, "environment.host_version");
            if (a.size() != 2 || !a[0].is_number() || !a[1].is_number())
                fail("environment.host_version must be null or [major, minor] numbers");
            // Both parts are stored as float, so [4, 2] becomes (4.0f, 2.0f). Any number is
            // accepted, including fractions.
            c.host_version = std::make_pair(a[0].get<float>(), a[1].get<float>());
        }
    }
    if (const json::Value *hx = member(v, "host_version_ex")) {
        const json::Array &a = array_at(*hx, "environment.host_version_ex");
        if (a.size() != 4)
            fail("environment.host_version_ex must hold four integers");
        for (size_t i = 0; i < 4; ++i)
            c.host_version_ex[i] = int_at(a[i], "environment.host_version_ex[" + std::to_string(i) + "]");
    }
    if (const json::Value *f = member(v, "font_stream_flag")) {
        if (!f->is_boolean())
            fail("environment.font_stream_flag must be true or false");
        c.font_stream_flag = f->get<bool>();
    }
    // Only 1033 and 2052 pass. ui_language_given records that the file asked for a language, so
    // wmain compares it with the running UI language only in that case.
    if (const json::Value *l = member(v, "ui_language")) {
        const int language = int_at(*l, "environment.ui_language");
        if (language != 1033 && language != 2052)
            fail("environment.ui_language must be 1033 or 2052");
        c.ui_language = language;
        s.ui_language_given = true;
    }
    if (const json::Value *vars = member(v, "variables"))
        c.variables = variables_of(*vars);
    if (const json::Value *groups = member(v, "groups"))
        c.groups = groups_of(*groups);
    if (const json::Value *r = member(v, "resolve_undefined_names")) {
        const std::string &mode = string_at(*r, "environment.resolve_undefined_names");
        if (mode == "refuse")
            c.resolve_undefined = ResolveMode::refuse;
        else if (mode == "define")
            c.resolve_undefined = ResolveMode::define;
        else if (mode == "claim")
            c.resolve_undefined = ResolveMode::claim;
        else
            fail("environment.resolve_undefined_names must be \"refuse\", \"define\" or \"claim\"");
    }
    // The VariableTable is built only as a check and is then discarded. Its invalid_argument
    // becomes a ScenarioError, so a bad table is reported before any step runs.
    try {
        VariableTable check(c.variables, c.groups);
    } catch (const std::invalid_argument &e) {
        fail(std::string("environment: ") + e.what());
    }
}

struct NamedCode {
    const char *name;
    int code;
};

// While scanning, the loop builds the list of accepted names. When nothing matches, the message
// lists them all, for example: must be one of "ok", "cancel", "yes", "no".
int code_of(const std::string &text, std::initializer_list<NamedCode> names, const std::string &where)
{
    std::string known;
    for (const NamedCode &n : names) {
        if (text == n.name)
            return n.code;
        known += std::string(known.empty() ? "" : ", ") + "\"" + n.name + "\"";
    }
    fail(where + " must be one of " + known);
}

// A single uppercase letter or digit is its own Windows virtual-key code: "A" gives 0x41 and "7"
// gives 0x37. A lowercase "a" is not caught here, falls through to the name table and fails. The
// names map to the standard codes, so "Return" gives VK_RETURN (0x0D).
unsigned key_of(const std::string &name, const std::string &where)
{
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<unsigned char>(name[0]);
    return static_cast<unsigned>(code_of(name,
                                         {{"Return", 0x0D},
                                          {"Escape", 0x1B},
                                          {"Tab", 0x09},
                                          {"Space", 0x20},
                                          {"PageUp", 0x21},
                                          {"PageDown", 0x22},
                                          {"Left", 0x25},
                                          {"Up", 0x26},
                                          {"Right", 0x27},
                                          {"Down", 0x28},
                                          {"Delete", 0x2E},
                                          {"Back", 0x08}},
                                         where));
}

// Both bounds are inclusive, so bounded_int(v, 1, 6, ...) accepts 1 and 6.
int bounded_int(const json::Value &v, int low, int high, const std::string &where)
{
    const int n = int_at(v, where);
    if (n < low || n > high)
        fail(where + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    return n;
}

// A missing key means false. Any non-boolean value fails, including null.
bool flag_at(const json::Value &o, const char *key, const std::string &where)
{
    const json::Value *f = member(o, key);
    if (f == nullptr)
        return false;
    if (!f->is_boolean())
        fail(where + "." + key + " must be true or false");
    return f->get<bool>();
}

// The action is an object with a single key, its name, whose value holds the arguments. kind
// starts as click, so the "click" branch only needs to set the control id, and every other branch
// overwrites kind.
UiAction action_of(const json::Value &v, const std::string &where, const std::filesystem::path &base)
{
    const json::Object &o = object_at(v, where);
    if (o.size() != 1)
        fail(where + " must hold exactly one key, the action's name");
    const std::string &name = o.front().first;
    const json::Value &arg = o.front().second;
    const std::string at = where + "." + name;
    UiAction a;
    a.kind = UiAction::Kind::click;
    a.name = name;
    if (name == "select_tab") {
        a.kind = UiAction::Kind::select_tab;
        a.index = bounded_int(arg, 0, 255, at);
    } else if (name == "click") {
        a.control = bounded_int(arg, 0, 0xffff, at);
    } else if (name == "set_text") {
        a.kind = UiAction::Kind::set_text;
        only_keys(object_at(arg, at), {"control", "text"}, at);
        a.control = bounded_int(required(arg, "control", at), 0, 0xffff, at + ".control");
        a.text = wide_of(string_at(required(arg, "text", at), at + ".text"));
    } else if (name == "key") {
        a.kind = UiAction::Kind::key;
        only_keys(object_at(arg, at), {"key", "ctrl", "shift"}, at);
        a.key = key_of(string_at(required(arg, "key", at), at + ".key"), at + ".key");
        a.control_key = flag_at(arg, "ctrl", at);
        a.shift = flag_at(arg, "shift", at);
    } else if (name == "pick_color") {
        a.kind = UiAction::Kind::pick_color;
        only_keys(object_at(arg, at), {"control", "page", "cell"}, at);
        a.control = bounded_int(required(arg, "control", at), 0, 0xffff, at + ".control");
        const json::Value *page = member(arg, "page");
        a.page =
            page ? code_of(string_at(*page, at + ".page"), {{"standard", 0}, {"common", 1}, {"gray", 2}}, at + ".page")
                 : 0;
        // page is read first because it decides the range of cell. The common page allows 0 to
        // 215; the standard and gray pages allow 0 to 15. A missing page means standard.
        a.index = bounded_int(required(arg, "cell", at), 0, a.page == 1 ? 215 : 15, at + ".cell");
    } else if (name == "pick_line") {
        a.kind = UiAction::Kind::pick_line;
        only_keys(object_at(arg, at), {"control", "width"}, at);
        a.control = bounded_int(required(arg, "control", at), 0, 0xffff, at + ".control");
        a.index = bounded_int(required(arg, "width", at), 1, 6, at + ".width");
    } else if (name == "answer_box") {
        a.kind = UiAction::Kind::answer_box;
        // The numbers are the dialog result codes IDOK, IDCANCEL, IDYES and IDNO, as
        // UiAction::button documents.
        a.button = code_of(string_at(arg, at), {{"ok", 1}, {"cancel", 2}, {"yes", 6}, {"no", 7}}, at);
    } else if (name == "choose_color") {
        a.kind = UiAction::Kind::choose_color;
        const json::Array &rgb = array_at(arg, at);
        if (rgb.size() != 3)
            fail(at + " must be [red, green, blue]");
        // The three components are packed with red in the low byte, the 0x00BBGGRR layout: [255,
        // 128, 0] gives 0x000080FF. This relies on color starting at 0 so that |= builds the
        // value.
        for (size_t i = 0; i < 3; ++i)
            a.color |= static_cast<unsigned long>(bounded_int(rgb[i], 0, 255, at + "[" + std::to_string(i) + "]"))
                       << (8 * i);
    } else if (name == "screenshot") {
        a.kind = UiAction::Kind::screenshot;
        file_at(arg, base, at, a.file, a.file_given);
    } else {
        fail(where + ": unknown action \"" + name + "\"");
    }
    return a;
}

// The actions are what the scenario's text holds: at most this many.
constexpr size_t kMaxActions = 10000;

// When "actions" is absent, the step becomes interactive with no time limit. "timeout" is read
// last, so a given timeout overrides that 0. With actions and no timeout, the default of 30
// seconds stays.
void read_edit(const json::Value &arg, const std::string &where, const std::filesystem::path &base, ScenarioStep &step)
{
    only_keys(object_at(arg, where), {"actions", "timeout"}, where);
    // Without a list the dialog waits for the user, as long as it takes
    // unless a timeout is given.
    const json::Value *list = member(arg, "actions");
    step.interactive = list == nullptr;
    if (step.interactive)
        step.timeout = 0;
    if (list != nullptr) {
        const json::Array &actions = array_at(*list, where + ".actions");
        // The count is checked before any action is parsed, so a list that is too long fails
        // quickly.
        if (actions.size() > kMaxActions)
            fail(where + ".actions holds more than " + std::to_string(kMaxActions));
        for (size_t i = 0; i < actions.size(); ++i)
            step.actions.push_back(action_of(actions[i], where + ".actions[" + std::to_string(i) + "]", base));
    }
    if (const json::Value *t = member(arg, "timeout")) {
        if (!t->is_number() || !(t->get<double>() >= 1 && t->get<double>() <= 600))
            fail(where + ".timeout must be a number of seconds from 1 to 600");
        step.timeout = t->get<double>();
    }
}

// GDI coordinates are 16-bit on some devices; a scenario keeps to that range.
constexpr int kMaxCoordinate = 32767;
// A preview's memory DC: at most this many pixels each way.
constexpr int kMaxPreviewSide = 4096;

// Each coordinate must lie within ±32767. Equal edges are allowed, as in [5, 5, 5, 9]; only a
// right edge left of the left edge, or a bottom above the top, is refused.
std::array<int, 4> rect_at(const json::Value &v, const std::string &where)
{
    const json::Array &a = array_at(v, where);
    if (a.size() != 4)
        fail(where + " must be [left, top, right, bottom]");
    std::array<int, 4> r{};
    for (size_t i = 0; i < 4; ++i)
        r[i] = bounded_int(a[i], -kMaxCoordinate, kMaxCoordinate, where + "[" + std::to_string(i) + "]");
    if (r[2] < r[0] || r[3] < r[1])
        fail(where + " must not have its right left of its left or its bottom above its top");
    return r;
}

// Width and height are each 1 to 4096. Without "rect", the object fills the whole DC: size [200,
// 100] gives rect [0, 0, 200, 100] with rect_given false. The png path is required.
void read_preview(const json::Value &arg, const std::string &where, const std::filesystem::path &base,
                  ScenarioStep &step)
{
    only_keys(object_at(arg, where), {"size", "rect", "png"}, where);
    const json::Array &size = array_at(required(arg, "size", where), where + ".size");
    if (size.size() != 2)
        fail(where + ".size must be [width, height]");
    step.width = bounded_int(size[0], 1, kMaxPreviewSide, where + ".size[0]");
    step.height = bounded_int(size[1], 1, kMaxPreviewSide, where + ".size[1]");
    step.rect = {0, 0, step.width, step.height};
    if (const json::Value *r = member(arg, "rect")) {
        step.rect = rect_at(*r, where + ".rect");
        step.rect_given = true;
    }
    file_at(required(arg, "png", where), base, where + ".png", step.file, step.file_given);
}

void read_find(const json::Value &arg, const std::string &where, ScenarioStep &step)
{
    only_keys(object_at(arg, where), {"text", "match_case", "whole_text"}, where);
    step.text = wide_of(string_at(required(arg, "text", where), where + ".text"));
    step.match_case = flag_at(arg, "match_case", where);
    step.whole_text = flag_at(arg, "whole_text", where);
}

// The presence of "name" decides between a renaming and a text replacement. Each branch's
// only_keys then refuses the keys of the other, so mixing "name" and "text" fails. "with" is
// required in both cases.
void read_replace(const json::Value &arg, const std::string &where, ScenarioStep &step)
{
    const json::Object &o = object_at(arg, where);
    step.by_name = member(arg, "name") != nullptr;
    if (step.by_name) {
        only_keys(o, {"name", "with", "kind"}, where);
        step.text = wide_of(string_at(required(arg, "name", where), where + ".name"));
        step.name_kind = int_at(required(arg, "kind", where), where + ".kind");
    } else {
        only_keys(o, {"text", "with", "match_case", "whole_text"}, where);
        // The message names both keys because either one would make the step valid.
        if (member(arg, "text") == nullptr)
            fail(where + ": the key \"text\" or \"name\" is missing");
        step.text = wide_of(string_at(*member(arg, "text"), where + ".text"));
        step.match_case = flag_at(arg, "match_case", where);
        step.whole_text = flag_at(arg, "whole_text", where);
    }
    step.with = wide_of(string_at(required(arg, "with", where), where + ".with"));
}

// An empty object leaves drag false and the other step fields at their defaults. A drag's optional
// rect fills the same step.rect and rect_given fields that a preview uses.
void read_handles(const json::Value &arg, const std::string &where, ScenarioStep &step)
{
    only_keys(object_at(arg, where), {"drag"}, where);
    const json::Value *drag = member(arg, "drag");
    if (drag == nullptr)
        return;
    const std::string at = where + ".drag";
    only_keys(object_at(*drag, at), {"handle", "to", "rect"}, at);
    step.drag = true;
    // The handle number is any integer and is not bounded here; only the target point is kept
    // within ±32767.
    step.handle = int_at(required(*drag, "handle", at), at + ".handle");
    const json::Array &to = array_at(required(*drag, "to", at), at + ".to");
    if (to.size() != 2)
        fail(at + ".to must be [x, y]");
    step.x = bounded_int(to[0], -kMaxCoordinate, kMaxCoordinate, at + ".to[0]");
    step.y = bounded_int(to[1], -kMaxCoordinate, kMaxCoordinate, at + ".to[1]");
    if (const json::Value *r = member(*drag, "rect")) {
        step.rect = rect_at(*r, at + ".rect");
        step.rect_given = true;
    }
}

// Like an action, a step is an object with a single key, its name. kind starts as init and each
// branch overwrites it. An unknown name fails and names the step by its index.
ScenarioStep step_of(const json::Value &v, size_t index, const std::filesystem::path &base)
{
    const std::string where = "steps[" + std::to_string(index) + "]";
    const json::Object &o = object_at(v, where);
    if (o.size() != 1)
        fail(where + " must hold exactly one key, the step's name");
    const std::string &name = o.front().first;
    const json::Value &arg = o.front().second;
    ScenarioStep step;
    step.kind = ScenarioStep::Kind::init;
    step.name = name;
    const std::string arg_where = where + "." + name;
    // These steps take no options, but the value must still be an object: "init": {} passes, while
    // null or [] fails in object_at.
    if (name == "init" || name == "version_info" || name == "exit" || name == "generate" || name == "methods") {
        if (!object_at(arg, arg_where).empty())
            fail(arg_where + " takes no options: write {}");
        step.kind = name == "init"       ? ScenarioStep::Kind::init
                    : name == "exit"     ? ScenarioStep::Kind::exit
                    : name == "generate" ? ScenarioStep::Kind::generate
                    : name == "methods"  ? ScenarioStep::Kind::methods
                                         : ScenarioStep::Kind::version_info;
    } else if (name == "preview") {
        step.kind = ScenarioStep::Kind::preview;
        read_preview(arg, arg_where, base, step);
    } else if (name == "find") {
        step.kind = ScenarioStep::Kind::find;
        read_find(arg, arg_where, step);
    } else if (name == "replace") {
        step.kind = ScenarioStep::Kind::replace;
        read_replace(arg, arg_where, step);
    } else if (name == "handles") {
        step.kind = ScenarioStep::Kind::handles;
        read_handles(arg, arg_where, step);
    } else if (name == "load" || name == "save") {
        step.kind = name == "load" ? ScenarioStep::Kind::load : ScenarioStep::Kind::save;
        file_at(arg, base, arg_where, step.file, step.file_given);
    } else if (name == "edit") {
        step.kind = ScenarioStep::Kind::edit;
        read_edit(arg, arg_where, base, step);
    } else {
        fail(where + ": unknown step \"" + name + "\"");
    }
    return step;
}

} // namespace

// The environment is read first, then the plugin, then the steps. The first problem throws, so a
// scenario with several mistakes reports only the earliest one. JSON syntax errors are rethrown as
// ScenarioError.
Scenario parse_scenario(const std::string &utf8_text, const std::filesystem::path &base_folder)
{
    json::Value doc;
    try {
        doc = common::parse_json(utf8_text);
    } catch (const common::JsonInputError &e) {
        fail(e.what());
    }
    const json::Object &top = object_at(doc, "the scenario");
    only_keys(top, {"environment", "plugin", "steps"}, "the scenario");
    Scenario s;
    if (const json::Value *env = member(doc, "environment"))
        read_environment(*env, s);
    // The plugin key is required, but whether the file exists is checked only in load_scenario, so
    // parse_scenario works on text alone.
    file_at(required(doc, "plugin", "the scenario"), base_folder, "plugin", s.plugin, s.plugin_given);
    const json::Array &steps = array_at(required(doc, "steps", "the scenario"), "steps");
    for (size_t i = 0; i < steps.size(); ++i)
        s.steps.push_back(step_of(steps[i], i, base_folder));
    return s;
}

Scenario load_scenario(const std::filesystem::path &file)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_file_bytes(file, utf8_of(file.wstring()), bytes, error))
        fail(error);
    // The base is the absolute folder of the scenario file, so relative paths inside the scenario
    // do not depend on the working directory.
    const std::filesystem::path base = std::filesystem::absolute(file).parent_path();
    Scenario s = parse_scenario(std::string(bytes.begin(), bytes.end()), base);
    std::error_code ec;
    // The error_code overload returns false on an error instead of throwing. A path that cannot be
    // checked, or that names a folder, is reported as no such file.
    if (!std::filesystem::is_regular_file(s.plugin, ec))
        fail("plugin: no such file " + s.plugin_given);
    return s;
}

} // namespace designtime
} // namespace qovi
