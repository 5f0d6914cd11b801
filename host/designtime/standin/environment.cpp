// IQoviSet of the stand-in environment.
#include "environment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "environment_checks.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

// A null text becomes an empty name, so lookups and stored faults never hold a null pointer.
std::wstring wide_or_empty(LPCWSTR text)
{
    return text ? std::wstring(text) : std::wstring();
}

// A null text is recorded as JSON null, which keeps it apart from an empty string in the record.
json::Value text_value(LPCWSTR text)
{
    return text ? json::Value(utf8_of(text)) : json::Value();
}

// Records only the names this call appended, since the plug-in's array may already hold entries
// before `from`.
json::Array name_list(const CStringArray &names, INT_PTR from)
{
    json::Array out;
    for (INT_PTR i = from; i < names.GetSize(); ++i)
        out.emplace_back(qovi::ToUtf8(names[i]));
    return out;
}

// A float as the shortest decimal that reads back as that float, so 3.3f
// shows as 3.3 and not as its double widening.
double shown(float value)
{
    // Tries 6 to 9 significant digits, and 9 always reads back as the same float. For 2.5166f,
    // "%.6g" gives 2.5166, which reads back, so the record shows 2.5166.
    char text[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return std::strtod(text, nullptr);
}

// Sizes the array to exactly the byte count. memcpy is skipped for an empty code, whose array then
// holds nothing to copy into.
void set_code(CByteArray *code, const std::vector<uint8_t> &bytes)
{
    if (!code)
        return;
    code->SetSize(static_cast<INT_PTR>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(code->GetData(), bytes.data(), bytes.size());
}

} // namespace

// m_language and m_variables read m_config, so they rely on m_config being declared before them. A
// configured language of 0 falls back to the thread's UI language, read once here.
StandInEnvironment::StandInEnvironment(EnvironmentConfig config)
    : m_config(std::move(config)),
      m_language(m_config.ui_language ? m_config.ui_language : static_cast<int>(GetThreadUILanguage())),
      m_variables(m_config.variables, m_config.groups), m_manager(*this)
{
}

void StandInEnvironment::note(RecordedCall call)
{
    m_recorder.add(call);
    // The listener gets the stored element, and that reference stays valid only until the next
    // call is recorded, because the vector may grow.
    if (m_listener)
        m_listener->on_call(m_recorder.calls().back());
}

void StandInEnvironment::add_fault(std::wstring name, std::wstring message, const char *source, void *owner)
{
    m_results.add(CheckFault{std::move(name), std::move(message), source, owner});
    if (m_listener)
        m_listener->on_fault(m_results.faults().back());
}

BOOL StandInEnvironment::FindVariable(LPCWSTR name, int *id, int *type)
{
    // The record's out holds id and type whenever the name is found, even if the plug-in passed
    // null pointers for them.
    const VariableInfo *v = m_variables.find(wide_or_empty(name));
    json::Object out;
    if (v) {
        if (id)
            *id = v->id;
        if (type)
            *type = v->type;
        out = {{"id", v->id}, {"type", v->type}};
    }
    note(RecordedCall{"IQoviSet::FindVariable", {text_value(name)}, v != nullptr, std::move(out)});
    return v ? TRUE : FALSE;
}

BOOL StandInEnvironment::SelectVariable(CString *name, int type1, int type2, int type3, int type4, int type5)
{
    std::optional<std::wstring> answer;
    // Each call uses up one queued answer, even when name is null. A queued nullopt is a cancel
    // and gives FALSE.
    if (!m_selections.empty()) {
        answer = m_selections.front();
        m_selections.pop_front();
    }
    const json::Value before = name ? json::Value(qovi::ToUtf8(*name)) : json::Value();
    const bool picked = answer.has_value() && name != nullptr;
    json::Object out;
    // The new name is copied with its explicit length, so embedded NUL characters are kept.
    if (picked) {
        *name = CString(answer->c_str(), static_cast<int>(answer->size()));
        out = {{"name", utf8_of(*answer)}};
    }
    note(RecordedCall{"IQoviSet::SelectVariable", {before, type1, type2, type3, type4, type5}, picked, std::move(out)});
    return picked ? TRUE : FALSE;
}

BOOL StandInEnvironment::CompileExpression(LPCWSTR text, CByteArray *code, int kind)
{
    const std::wstring source = wide_or_empty(text);
    Verdict v;
    // all_of is true over an empty range, so an empty or whitespace-only text succeeds with zero
    // bytes of code and stores no fault.
    const bool blank = std::all_of(source.begin(), source.end(), [](wchar_t c) { return iswspace(c) != 0; });
    if (blank)
        v.ok = true; // no expression: no code, nothing to run
    else
        v = compile_over(m_variables, source, m_language);
    set_code(code, v.code); // a fault leaves no stale code behind
    // Only the code's size is recorded, not its bytes.
    note(RecordedCall{
        "IQoviSet::CompileExpression", {text_value(text), kind}, v.ok, {{"size", static_cast<double>(v.code.size())}}});
    if (!v.ok)
        add_fault(v.fault_name, v.fault_message, "CompileExpression");
    return v.ok ? TRUE : FALSE;
}

BOOL StandInEnvironment::GetHostVersion(float *major, float *minor)
{
    // With no configured version, the outputs are left untouched and FALSE is returned.
    const bool given = m_config.host_version.has_value();
    json::Object out;
    if (given) {
        if (major)
            *major = m_config.host_version->first;
        if (minor)
            *minor = m_config.host_version->second;
        // With the default pair the record shows 3.3 and 2.5166 rather than their double
        // widenings.
        out = {{"major", shown(m_config.host_version->first)}, {"minor", shown(m_config.host_version->second)}};
    }
    note(RecordedCall{"IQoviSet::GetHostVersion", {}, given, std::move(out)});
    return given ? TRUE : FALSE;
}

BOOL StandInEnvironment::GetHostVersionEx(int *a, int *b, int *c, int *d)
{
    // Always answers TRUE from the four configured numbers, 3, 3, 2, 5166 by default. Null
    // pointers are skipped.
    const std::array<int, 4> &v = m_config.host_version_ex;
    if (a)
        *a = v[0];
    if (b)
        *b = v[1];
    if (c)
        *c = v[2];
    if (d)
        *d = v[3];
    note(RecordedCall{"IQoviSet::GetHostVersionEx", {}, true, {{"version", json::Array{v[0], v[1], v[2], v[3]}}}});
    return TRUE;
}

BOOL StandInEnvironment::CreateFontObj(IDesignFont **font)
{
    // m_font_calls counts every call, refused and null ones included, so fail_font_creation(2)
    // refuses the second call. m_fonts_made counts only objects made: with call 2 refused, calls 1
    // and 3 give fonts 1 and 2.
    const int call = ++m_font_calls;
    const bool refused =
        std::find(m_failing_font_calls.begin(), m_failing_font_calls.end(), call) != m_failing_font_calls.end();
    if (!font || refused) {
        if (font)
            *font = nullptr;
        note(RecordedCall{"IQoviSet::CreateFontObj", {}, false, {}});
        return FALSE;
    }
    // Each new font takes the faces configured at this moment, so set_new_font_faces affects only
    // later objects.
    m_fonts.push_back(std::make_unique<StandInFont>(*this, ++m_fonts_made,
                                                    m_config.new_font_faces.value_or(StandInFont::default_faces())));
    *font = m_fonts.back().get();
    note(RecordedCall{"IQoviSet::CreateFontObj", {}, true, {{"font", m_fonts_made}}});
    return TRUE;
}

StandInFont *StandInEnvironment::font(int number) const
{
    // Only live fonts are searched, so a released number gives null.
    for (const std::unique_ptr<StandInFont> &f : m_fonts)
        if (f->number() == number)
            return f.get();
    return nullptr;
}

void StandInEnvironment::ReleaseFontObj(IDesignFont **font)
{
    json::Value which = nullptr;
    if (font && *font) {
        // Matched by pointer identity. A pointer this environment did not make is recorded as
        // "unknown" and not deleted, but the caller's pointer is still set to null.
        const auto it = std::find_if(m_fonts.begin(), m_fonts.end(),
                                     [&](const std::unique_ptr<StandInFont> &f) { return f.get() == *font; });
        if (it != m_fonts.end()) {
            which = (*it)->number();
            // Erasing the unique_ptr destroys the font object itself.
            m_fonts.erase(it);
        } else {
            which = "unknown";
        }
        *font = nullptr;
    }
    // A null pointer, or a null object behind it, is recorded with a null argument.
    note(RecordedCall{"IQoviSet::ReleaseFontObj", {which}, {}, {}});
}

BOOL StandInEnvironment::CreateMulLangUnit(IMulLangSetUnit **unit)
{
    if (!unit) {
        note(RecordedCall{"IQoviSet::CreateMulLangUnit", {}, false, {}});
        return FALSE;
    }
    // Units are numbered from 1 in creation order, and creation only fails for a null pointer.
    m_units.push_back(std::make_unique<StandInMulLangUnit>(*this, ++m_units_made));
    *unit = m_units.back().get();
    note(RecordedCall{"IQoviSet::CreateMulLangUnit", {}, true, {{"unit", m_units_made}}});
    return TRUE;
}

void StandInEnvironment::ReleaseMulLangUnit(IMulLangSetUnit **unit)
{
    json::Value which = nullptr;
    if (unit && *unit) {
        const auto it = std::find_if(m_units.begin(), m_units.end(),
                                     [&](const std::unique_ptr<StandInMulLangUnit> &u) { return u.get() == *unit; });
        if (it != m_units.end()) {
            which = (*it)->number();
            m_units.erase(it);
        } else {
            which = "unknown";
        }
        *unit = nullptr;
    }
    note(RecordedCall{"IQoviSet::ReleaseMulLangUnit", {which}, {}, {}});
}

BOOL StandInEnvironment::GetMultiLangManager(IMulLangManager **manager)
{
    // Always hands out the one manager member the environment owns; it is never made or freed per
    // call.
    if (manager)
        *manager = &m_manager;
    note(RecordedCall{"IQoviSet::GetMultiLangManager", {}, manager != nullptr, {}});
    return manager ? TRUE : FALSE;
}

BOOL StandInEnvironment::GetFontStreamFlag()
{
    note(RecordedCall{"IQoviSet::GetFontStreamFlag", {}, m_config.font_stream_flag, {}});
    return m_config.font_stream_flag ? TRUE : FALSE;
}

void StandInEnvironment::MarkVariableUsed(LPCWSTR name, int kind)
{
    // Names are kept in call order with repeats, and a null name is kept as empty.
    m_used.push_back(wide_or_empty(name));
    note(RecordedCall{"IQoviSet::MarkVariableUsed", {text_value(name), kind}, {}, {}});
}

BOOL StandInEnvironment::GetObjectNames(int kind, CStringArray *names)
{
    if (!names) {
        note(RecordedCall{"IQoviSet::GetObjectNames", {kind}, false, {}});
        return FALSE;
    }
    // Appends to what the array already holds. Every variable's name is added whatever kind is
    // asked for; kind only appears in the record.
    const INT_PTR from = names->GetSize();
    for (const VariableInfo &v : m_variables.all())
        names->Add(CString(v.name.c_str(), static_cast<int>(v.name.size())));
    note(RecordedCall{"IQoviSet::GetObjectNames", {kind}, true, {{"names", name_list(*names, from)}}});
    return TRUE;
}

BOOL StandInEnvironment::GetGroupMembers(LPCWSTR group, CStringArray *members)
{
    const GroupInfo *g = m_variables.group(wide_or_empty(group));
    // An unknown group or a null array gives FALSE and leaves the array as it was.
    const bool answered = g != nullptr && members != nullptr;
    json::Object out;
    if (answered) {
        const INT_PTR from = members->GetSize();
        for (const std::wstring &m : g->members)
            members->Add(CString(m.c_str(), static_cast<int>(m.size())));
        out = {{"members", name_list(*members, from)}};
    }
    note(RecordedCall{"IQoviSet::GetGroupMembers", {text_value(group)}, answered, std::move(out)});
    return answered ? TRUE : FALSE;
}

void StandInEnvironment::EditRights()
{
    note(RecordedCall{"IQoviSet::EditRights", {}, {}, {}});
}

void StandInEnvironment::ShowHelp(int helpId)
{
    note(RecordedCall{"IQoviSet::ShowHelp", {helpId}, {}, {}});
}

int StandInEnvironment::CheckExpression(LPCWSTR text, void *owner, int kind, int extra, int zero1, int zero2, int zero3,
                                        int zero4)
{
    const Verdict v = check_reference(m_variables, wide_or_empty(text), kind, extra, m_language);
    // 0 for an accepted text and 1 for a fault. The fault is stored with the plug-in's owner
    // pointer.
    const int answer = v.ok ? 0 : 1;
    note(RecordedCall{
        "IQoviSet::CheckExpression", {text_value(text), kind, extra, zero1, zero2, zero3, zero4}, answer, {}});
    if (!v.ok)
        add_fault(v.fault_name, v.fault_message, "CheckExpression", owner);
    return answer;
}

void StandInEnvironment::ResetCheckResult()
{
    // Empties the store like clear_check_results, but as a recorded plug-in call.
    m_results.reset();
    note(RecordedCall{"IQoviSet::ResetCheckResult", {}, {}, {}});
}

BOOL StandInEnvironment::GetCheckResult(CString *name, CString *message, int index)
{
    // An index out of range gives FALSE and sets both outputs to empty strings rather than leaving
    // them as they were.
    const CheckFault *f = m_results.at(index);
    if (name)
        *name = f ? CString(f->name.c_str(), static_cast<int>(f->name.size())) : CString();
    if (message)
        *message = f ? CString(f->message.c_str(), static_cast<int>(f->message.size())) : CString();
    json::Object out;
    if (f)
        out = {{"name", utf8_of(f->name)}, {"message", utf8_of(f->message)}};
    note(RecordedCall{"IQoviSet::GetCheckResult", {index}, f != nullptr, std::move(out)});
    return f ? TRUE : FALSE;
}

void StandInEnvironment::ReportError(LPCWSTR name, LPCWSTR message, void *owner)
{
    // Recorded before the fault is stored, so a listener sees on_call before on_fault.
    note(RecordedCall{"IQoviSet::ReportError", {text_value(name), text_value(message)}, {}, {}});
    add_fault(wide_or_empty(name), wide_or_empty(message), "ReportError", owner);
}

BOOL StandInEnvironment::ResolveUndefinedName(CString *name, int kind)
{
    BOOL answer = FALSE;
    // In define mode a null name gives FALSE, and otherwise define's result is the answer. Claim
    // mode answers TRUE even for a null name.
    if (name != nullptr && m_config.resolve_undefined == ResolveMode::define)
        answer = m_variables.define(name->GetString(), 1) ? TRUE : FALSE;
    else if (m_config.resolve_undefined == ResolveMode::claim)
        answer = TRUE;
    note(RecordedCall{"IQoviSet::ResolveUndefinedName",
                      {name ? json::Value(qovi::ToUtf8(*name)) : json::Value(), kind},
                      answer != FALSE,
                      {}});
    return answer;
}

} // namespace designtime
} // namespace qovi
