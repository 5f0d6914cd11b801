// Check-result store lookups.
#include "check_results.h"

namespace qovi {
namespace designtime {

const CheckFault *CheckResults::at(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_faults.size())
        return nullptr;
    return &m_faults[static_cast<size_t>(index)];
}

} // namespace designtime
} // namespace qovi
