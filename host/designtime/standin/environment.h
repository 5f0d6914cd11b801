#pragma once
// The stand-in configuration environment: IQoviSet over the scenario's
// variables, groups and versions, with its font objects, multi-language
// units, check-result store and a record of every call.
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "call_recorder.h"
#include "check_results.h"
#include "iqoviset.h"
#include "standin_font.h"
#include "standin_multilang.h"
#include "variables.h"

namespace qovi {
namespace designtime {

// What ResolveUndefinedName does with a name the check found undefined.
enum class ResolveMode {
    refuse, // answers FALSE
    define, // defines the name as an integer variable and answers TRUE
    claim, // answers TRUE and defines nothing (an environment that is wrong)
};

struct EnvironmentConfig {
    // null: GetHostVersion answers FALSE.
    std::optional<std::pair<float, float>> host_version = std::make_pair(3.3f, 2.5166f);
    std::array<int, 4> host_version_ex{3, 3, 2, 5166};
    bool font_stream_flag = true;
    int ui_language = 0; // 0: the thread's UI language when the environment is made
    std::vector<VariableInfo> variables;
    std::vector<GroupInfo> groups;
    ResolveMode resolve_undefined = ResolveMode::refuse;
    // The faces of every new font object; none: StandInFont::default_faces().
    std::optional<std::vector<common::FontFace>> new_font_faces;
};

// Told of every call and every fault as it happens.
class EnvironmentListener {
public:
    virtual ~EnvironmentListener() = default;
    virtual void on_call(const RecordedCall &call) { (void)call; }
    virtual void on_fault(const CheckFault &fault) { (void)fault; }
};

class StandInEnvironment final : public IQoviSet, public StandInContext {
public:
    // Throws std::invalid_argument for repeated or empty names.
    explicit StandInEnvironment(EnvironmentConfig config = {});
    StandInEnvironment(const StandInEnvironment &) = delete;
    StandInEnvironment &operator=(const StandInEnvironment &) = delete;
    virtual ~StandInEnvironment() = default;

    BOOL FindVariable(LPCWSTR name, int *id, int *type) override;
    // Answers the next queued selection: a name (TRUE) or a cancel (FALSE);
    // FALSE when the queue is empty.
    BOOL SelectVariable(CString *name, int type1, int type2, int type3, int type4, int type5) override;
    // The byte code of common/expression.h over the numeric variables; a blank
    // text compiles to no code. A fault empties the code and is stored.
    BOOL CompileExpression(LPCWSTR text, CByteArray *code, int kind) override;
    BOOL GetHostVersion(float *major, float *minor) override;
    BOOL CreateFontObj(IDesignFont **font) override;
    void ReleaseFontObj(IDesignFont **font) override;
    BOOL CreateMulLangUnit(IMulLangSetUnit **unit) override;
    void ReleaseMulLangUnit(IMulLangSetUnit **unit) override;
    BOOL GetMultiLangManager(IMulLangManager **manager) override;
    BOOL GetFontStreamFlag() override;
    void MarkVariableUsed(LPCWSTR name, int kind) override;
    BOOL GetObjectNames(int kind, CStringArray *names) override;
    BOOL GetGroupMembers(LPCWSTR group, CStringArray *members) override;
    void EditRights() override;
    void ShowHelp(int helpId) override;
    // See environment_checks.h for what each kind accepts; a fault is stored.
    int CheckExpression(LPCWSTR text, void *owner, int kind, int extra, int zero1, int zero2, int zero3,
                        int zero4) override;
    void ResetCheckResult() override;
    BOOL GetCheckResult(CString *name, CString *message, int index) override;
    void ReportError(LPCWSTR name, LPCWSTR message, void *owner) override;
    // As the configuration's ResolveMode says.
    BOOL ResolveUndefinedName(CString *name, int kind) override;
    BOOL GetHostVersionEx(int *a, int *b, int *c, int *d) override;

    // StandInContext
    void note(RecordedCall call) override;
    int ui_language() const override { return m_language; }

    void set_listener(EnvironmentListener *listener) { m_listener = listener; }
    // std::nullopt: the user cancels the picker.
    void queue_selection(std::optional<std::wstring> name) { m_selections.push_back(std::move(name)); }

    // Version and font-flag answers from now on.
    void set_host_version(std::optional<std::pair<float, float>> version) { m_config.host_version = version; }
    void set_host_version_ex(const std::array<int, 4> &version) { m_config.host_version_ex = version; }
    void set_font_stream_flag(bool flag) { m_config.font_stream_flag = flag; }
    // The faces of the font objects made from now on (nullopt: the default ones).
    void set_new_font_faces(std::optional<std::vector<common::FontFace>> faces)
    {
        m_config.new_font_faces = std::move(faces);
    }
    // Failure injection: the n-th CreateFontObj call (from 1) answers FALSE
    // and hands out null. May be called for several n.
    void fail_font_creation(int n) { m_failing_font_calls.push_back(n); }

    // What the environment does before it runs a check: an empty store. Not
    // a call of the plug-in, so not recorded.
    void clear_check_results() { m_results.reset(); }

    const CallRecorder &recorder() const { return m_recorder; }
    // Calls of one name so far.
    size_t calls_named(const std::string &name) const { return m_recorder.named(name).size(); }
    // The live font object of this number (creation order from 1), else null.
    StandInFont *font(int number) const;
    const CheckResults &check_results() const { return m_results; }
    const std::vector<std::wstring> &used_variables() const { return m_used; }
    const VariableTable &variables() const { return m_variables; }
    const EnvironmentConfig &config() const { return m_config; }
    // Font objects and units created and not yet released.
    size_t live_fonts() const { return m_fonts.size(); }
    size_t live_units() const { return m_units.size(); }

private:
    void add_fault(std::wstring name, std::wstring message, const char *source, void *owner = nullptr);

    EnvironmentConfig m_config;
    int m_language;
    VariableTable m_variables;
    CallRecorder m_recorder;
    CheckResults m_results;
    EnvironmentListener *m_listener = nullptr;
    std::deque<std::optional<std::wstring>> m_selections;
    std::vector<std::wstring> m_used;
    std::vector<std::unique_ptr<StandInFont>> m_fonts;
    std::vector<std::unique_ptr<StandInMulLangUnit>> m_units;
    StandInMulLangManager m_manager;
    int m_fonts_made = 0;
    int m_font_calls = 0;
    std::vector<int> m_failing_font_calls;
    int m_units_made = 0;
};

} // namespace designtime
} // namespace qovi
