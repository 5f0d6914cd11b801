#pragma once
// The project's variables and group objects as the scenario declares them.
// A group is also found as a variable of type -1. Names compare ignoring case.
#include <optional>
#include <string>
#include <vector>

namespace qovi {
namespace designtime {

struct VariableInfo {
    std::wstring name;
    int id = 0;
    int type = 0; // 1 integer, 2 real, 3 text, -1 group; others as given
};

struct GroupInfo {
    std::wstring name;
    std::optional<int> id; // default: above every declared id, in order
    std::vector<std::wstring> members;
};

class VariableTable {
public:
    VariableTable() = default;
    // Throws std::invalid_argument for an empty or repeated name. A group
    // that is also declared as a variable keeps that variable's id and type.
    VariableTable(std::vector<VariableInfo> variables, std::vector<GroupInfo> groups);

    const VariableInfo *find(const std::wstring &name) const;
    const GroupInfo *group(const std::wstring &name) const;
    // Variables, then the groups that are not also variables, in order.
    const std::vector<VariableInfo> &all() const { return m_variables; }
    // Adds a variable with the next free id; false for an empty or known name.
    bool define(const std::wstring &name, int type);

private:
    std::vector<VariableInfo> m_variables;
    std::vector<GroupInfo> m_groups;
};

// Whether a variable of this type can stand in a numeric expression.
inline bool is_numeric_type(int type)
{
    return type != 3 && type != -1;
}

} // namespace designtime
} // namespace qovi
