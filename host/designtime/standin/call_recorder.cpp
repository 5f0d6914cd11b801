// Call record queries.
#include "call_recorder.h"

namespace qovi {
namespace designtime {

std::vector<RecordedCall> CallRecorder::named(const std::string &name) const
{
    std::vector<RecordedCall> out;
    for (const RecordedCall &c : m_calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

} // namespace designtime
} // namespace qovi
