/*
 * Factory functions build one tagged argument each. Every getter first logs its index and type
 * code in m_reads, then asks arg() for an argument of its own kind, falling back to 0, 0.0, "",
 * null or -1. The two setters keep only the last value and count how many times each was called.
 */
#include "script_args.h"

#include "common/checked_geometry.h"

#include <cmath>

namespace qovi {
namespace standin {

ScriptArgs::Arg ScriptArgs::number(double v)
{
    Arg a;
    a.kind = Arg::Kind::number;
    a.number = v;
    return a;
}

ScriptArgs::Arg ScriptArgs::text(std::string s)
{
    Arg a;
    a.kind = Arg::Kind::text;
    a.text = std::move(s);
    return a;
}

ScriptArgs::Arg ScriptArgs::number_array(std::vector<double> v)
{
    Arg a;
    a.kind = Arg::Kind::number_array;
    a.numbers = std::move(v);
    return a;
}

ScriptArgs::Arg ScriptArgs::variable(int id)
{
    Arg a;
    a.kind = Arg::Kind::variable;
    a.variable_id = id;
    return a;
}

ScriptArgs::~ScriptArgs() = default;

// A negative index, an index past the end and a kind mismatch all answer null. The sign is tested
// before the cast, so -1 never becomes a huge size_t.
const ScriptArgs::Arg *ScriptArgs::arg(int index, Arg::Kind kind) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_args.size())
        return nullptr;
    const Arg &a = m_args[static_cast<size_t>(index)];
    return a.kind == kind ? &a : nullptr;
}

int ScriptArgs::get_int(int index)
{
    // The read is logged before the lookup, so a missing or mismatched argument still shows in
    // reads().
    m_reads.push_back({index, kReadInt});
    const Arg *a = arg(index, Arg::Kind::number);
    // NaN answers 0 here, while get_double hands NaN back unchanged.
    if (!a || std::isnan(a->number))
        return 0;
    return checked_geometry::truncToInt(a->number);
}

double ScriptArgs::get_double(int index)
{
    m_reads.push_back({index, kReadDouble});
    const Arg *a = arg(index, Arg::Kind::number);
    return a ? a->number : 0.0;
}

std::string ScriptArgs::get_string(int index)
{
    m_reads.push_back({index, kReadString});
    const Arg *a = arg(index, Arg::Kind::text);
    return a ? a->text : std::string();
}

const std::vector<double> *ScriptArgs::get_number_array(int index)
{
    m_reads.push_back({index, kReadNumberArray});
    const Arg *a = arg(index, Arg::Kind::number_array);
    return a ? &a->numbers : nullptr;
}

int ScriptArgs::get_variable_id(int index)
{
    m_reads.push_back({index, kReadVariable});
    const Arg *a = arg(index, Arg::Kind::variable);
    return a ? a->variable_id : -1;
}

void ScriptArgs::set_int_result(int value)
{
    m_int_result = value;
    // The count lets has_int_result tell a script that set 0 from one that set nothing.
    ++m_int_results;
}

void ScriptArgs::set_string_result(const std::string &value)
{
    m_string_result = value;
    ++m_string_results;
}

} // namespace standin
} // namespace qovi
