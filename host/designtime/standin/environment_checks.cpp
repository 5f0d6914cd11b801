// Expression compile and reference checks over the declared variables.
#include "environment_checks.h"

#include <cwctype>

#include "common/expression.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

// Each of these message helpers returns the Chinese text when language is 2052, and the English
// text for any other value.
std::wstring unknown_object(int language)
{
    return language == 2052 ? L"未知对象" : L"Unknown object";
}
std::wstring type_mismatch(int language)
{
    return language == 2052 ? L"变量类型不匹配！" : L"Variable type mismatch";
}
std::wstring empty_text(int language)
{
    return language == 2052 ? L"表达式为空" : L"Empty expression";
}
std::wstring expression_error(int language, const std::string &detail)
{
    return (language == 2052 ? L"表达式错误：" : L"Expression error: ") + wide_of(detail);
}

// A fault Verdict keeps ok false and an empty code, so callers only need to read fault_name and
// fault_message.
Verdict fault(std::wstring name, std::wstring message)
{
    Verdict v;
    v.fault_name = std::move(name);
    v.fault_message = std::move(message);
    return v;
}

Verdict passed()
{
    Verdict v;
    v.ok = true;
    return v;
}

// Strips leading and trailing characters for which iswspace holds, so "  x\t" gives "x" and an
// all-blank text comes back empty.
std::wstring trimmed(const std::wstring &text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// One variable whose type accept() allows.
template <class Accept>
Verdict one_variable(const VariableTable &variables, const std::wstring &name, int language, Accept accept)
{
    // The lookup uses the name exactly as given; check_reference passes its trimmed text here.
    const VariableInfo *v = variables.find(name);
    if (!v)
        return fault(name, unknown_object(language));
    if (!accept(v->type))
        return fault(name, type_mismatch(language));
    return passed();
}

bool is_quoted_literal(const std::wstring &text)
{
    // Needs a quote at each end and none in between: the search from index 1 must land on the last
    // character. Two quotes alone pass as an empty literal, while a text with a third quote inside
    // fails.
    return text.size() >= 2 && text.front() == L'"' && text.back() == L'"' && text.find(L'"', 1) == text.size() - 1;
}

} // namespace

Verdict compile_over(const VariableTable &variables, const std::wstring &text, int language)
{
    // The blank test uses a trimmed copy, but the fault name and the compile both use the text as
    // given.
    if (trimmed(text).empty())
        return fault(text, empty_text(language));
    std::wstring unknown, mismatched;
    // The resolver returns a variable's id, or -1 to refuse the name. It records only the first
    // unknown name and the first mismatched name it meets.
    const common::CompileResult r = common::compile_expression(utf8_of(text), [&](const std::string &name) {
        const std::wstring wide = wide_of(name);
        const VariableInfo *v = variables.find(wide);
        if (!v) {
            if (unknown.empty())
                unknown = wide;
            return -1;
        }
        // A negative id is treated like a non-numeric type, so such a variable never reaches
        // compiled code.
        if (!is_numeric_type(v->type) || v->id < 0) {
            if (mismatched.empty())
                mismatched = wide;
            return -1;
        }
        return v->id;
    });
    if (r.ok) {
        Verdict v = passed();
        v.code = r.code;
        return v;
    }
    // The compiler stops at the first name it cannot resolve.
    if (!unknown.empty())
        return fault(unknown, unknown_object(language));
    if (!mismatched.empty())
        return fault(mismatched, type_mismatch(language));
    // Reached only when the resolver refused no name, so the compiler's own error text is reported
    // against the whole expression.
    return fault(text, expression_error(language, r.error));
}

Verdict check_reference(const VariableTable &variables, const std::wstring &raw, int kind, int extra, int language)
{
    // The raw text is kept only as the name of the empty fault; every other path works on the
    // trimmed copy, so "  x " looks up x.
    const std::wstring text = trimmed(raw);
    if (text.empty())
        return fault(raw, empty_text(language));
    if (kind == -1)
        return one_variable(variables, text, language, [](int type) { return type == -1; });
    if (kind == 3) {
        // A quoted literal passes without any lookup, whatever its content.
        if (is_quoted_literal(text))
            return passed();
        return one_variable(variables, text, language, [](int type) { return type == 3 || type == 0; });
    }
    // With extra set, the text must be a single variable name and not an expression.
    if (extra != 0) {
        if (kind == 1)
            return one_variable(variables, text, language, [](int type) { return type == 1 || type == 0; });
        // Any kind other than -1, 3 and 1 accepts whatever type is_numeric_type allows.
        return one_variable(variables, text, language, is_numeric_type);
    }
    // Otherwise the text must compile; the verdict keeps the fault details but not the byte code.
    Verdict v = compile_over(variables, text, language);
    v.code.clear(); // a check keeps no code
    return v;
}

} // namespace designtime
} // namespace qovi
