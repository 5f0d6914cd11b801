#pragma once
// The check-result store: the faults of the running configuration check, in
// the order they were reported.
#include <string>
#include <vector>

namespace qovi {
namespace designtime {

struct CheckFault {
    std::wstring name;
    std::wstring message;
    std::string source; // "ReportError" (the plug-in), "CheckExpression", "CompileExpression"
    void *owner = nullptr; // what the plug-in passed as the owner (not printed)
};

class CheckResults {
public:
    void reset() { m_faults.clear(); }
    void add(CheckFault fault) { m_faults.push_back(std::move(fault)); }
    // Null when there is no fault at index.
    const CheckFault *at(int index) const;
    const std::vector<CheckFault> &faults() const { return m_faults; }

private:
    std::vector<CheckFault> m_faults;
};

} // namespace designtime
} // namespace qovi
