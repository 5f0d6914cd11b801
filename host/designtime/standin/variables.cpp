// Variable and group lookups.
#include "variables.h"

#include <algorithm>
#include <stdexcept>

#include "text_convert.h"

namespace qovi {
namespace designtime {

VariableTable::VariableTable(std::vector<VariableInfo> variables, std::vector<GroupInfo> groups)
    : m_variables(std::move(variables)), m_groups(std::move(groups))
{
    // Empty names and case-insensitive duplicates are rejected by comparing each name with all
    // earlier ones.
    for (size_t i = 0; i < m_variables.size(); ++i) {
        if (m_variables[i].name.empty())
            throw std::invalid_argument("a variable without a name");
        for (size_t j = 0; j < i; ++j)
            if (same_name(m_variables[i].name, m_variables[j].name))
                throw std::invalid_argument("the variable " + utf8_of(m_variables[i].name) + " is declared twice");
    }
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].name.empty())
            throw std::invalid_argument("a group without a name");
        for (size_t j = 0; j < i; ++j)
            if (same_name(m_groups[i].name, m_groups[j].name))
                throw std::invalid_argument("the group " + utf8_of(m_groups[i].name) + " is declared twice");
    }
    // One past the largest id among variables and among groups that have one. For example,
    // variable ids 0 and 4 and group id 7 give 8.
    int next_id = 0;
    for (const VariableInfo &v : m_variables)
        next_id = std::max(next_id, v.id + 1);
    for (const GroupInfo &g : m_groups)
        if (g.id)
            next_id = std::max(next_id, *g.id + 1);
    const size_t declared = m_variables.size();
    // Each group no declared variable names is appended as a variable of type -1, with its own id
    // or a fresh one in group order (8, 9, ...). Only declared variables are checked; appended
    // ones need no check, since group names are already unique.
    for (const GroupInfo &g : m_groups) {
        bool listed = false;
        for (size_t i = 0; i < declared; ++i)
            listed = listed || same_name(m_variables[i].name, g.name);
        if (!listed)
            m_variables.push_back(VariableInfo{g.name, g.id ? *g.id : next_id++, -1});
    }
}

// Linear, case-insensitive search. The pointer goes into the vector and is no longer valid after
// define appends.
const VariableInfo *VariableTable::find(const std::wstring &name) const
{
    for (const VariableInfo &v : m_variables)
        if (same_name(v.name, name))
            return &v;
    return nullptr;
}

const GroupInfo *VariableTable::group(const std::wstring &name) const
{
    for (const GroupInfo &g : m_groups)
        if (same_name(g.name, name))
            return &g;
    return nullptr;
}

} // namespace designtime
} // namespace qovi

namespace qovi {
namespace designtime {

bool VariableTable::define(const std::wstring &name, int type)
{
    // Refuses an empty name or one taken by a variable or a group.
    if (name.empty() || find(name) != nullptr || group(name) != nullptr)
        return false;
    int id = 0;
    // One past the largest current id, group entries included; ids 0, 3 and 8 give 9, and an empty
    // table gives 0.
    for (const VariableInfo &v : m_variables)
        id = v.id >= id ? v.id + 1 : id;
    m_variables.push_back(VariableInfo{name, id, type});
    return true;
}

} // namespace designtime
} // namespace qovi
