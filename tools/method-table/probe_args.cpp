// The answers lead each method along its main path: the first integer (a
// curve number, say) is 1 and the others 0, every real differs from the
// others and is positive (no two points coincide, no width is 0), texts are
// empty (a path that names a storage root, which no method changes), and
// variable references name no variable.
#include "probe_args.h"

namespace method_table {

const char *kind_name(Kind kind)
{
    switch (kind) {
    case Kind::integer: return "int";
    case Kind::real: return "real";
    case Kind::text: return "text";
    case Kind::number_list: return "number list";
    case Kind::variable: return "variable";
    case Kind::none: break;
    }
    return "none";
}

void ProbeArgs::read(int index, Kind kind)
{
    std::vector<Kind> &kinds = m_reads[index];
    if (kinds.empty() || kinds.back() != kind)
        kinds.push_back(kind);
}

int ProbeArgs::get_int(int index)
{
    read(index, Kind::integer);
    return index == 0 ? 1 : 0;
}

double ProbeArgs::get_double(int index)
{
    read(index, Kind::real);
    return index + 1.0;
}

std::string ProbeArgs::get_string(int index)
{
    read(index, Kind::text);
    return {};
}

const std::vector<double> *ProbeArgs::get_number_array(int index)
{
    read(index, Kind::number_list);
    return &m_numbers;
}

int ProbeArgs::get_variable_id(int index)
{
    read(index, Kind::variable);
    return -1;
}

void ProbeArgs::set_int_result(int)
{
    m_int_result = true;
}

void ProbeArgs::set_string_result(const std::string &)
{
    m_text_result = true;
}

std::vector<Kind> ProbeArgs::arguments(bool &consistent) const
{
    consistent = true;
    std::vector<Kind> kinds;
    if (m_reads.empty())
        return kinds;
    kinds.resize(static_cast<size_t>(m_reads.rbegin()->first) + 1, Kind::none);
    for (const auto &[index, read] : m_reads) {
        if (index < 0 || read.size() != 1) {
            consistent = false;
            continue;
        }
        kinds[static_cast<size_t>(index)] = read.front();
    }
    for (Kind kind : kinds)
        consistent = consistent && kind != Kind::none;
    return kinds;
}

Kind ProbeArgs::result(bool &consistent) const
{
    consistent = !(m_int_result && m_text_result);
    if (m_int_result)
        return Kind::integer;
    return m_text_result ? Kind::text : Kind::none;
}

} // namespace method_table
