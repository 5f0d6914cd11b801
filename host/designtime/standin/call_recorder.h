#pragma once
// The record of every call a plug-in makes on the stand-in environment and
// its objects.
#include <string>
#include <vector>

#include "json.h"

namespace qovi {
namespace designtime {

struct RecordedCall {
    std::string name; // "IQoviSet::FindVariable", "IDesignFont::Serialize", ...
    json::Array args; // the arguments the plug-in passed, in order
    json::Value ret; // null for a call without result
    json::Object out; // what the call wrote through the plug-in's pointers
};

class CallRecorder {
public:
    void add(RecordedCall call) { m_calls.push_back(std::move(call)); }
    const std::vector<RecordedCall> &calls() const { return m_calls; }
    // The calls of one name, in order.
    std::vector<RecordedCall> named(const std::string &name) const;
    void clear() { m_calls.clear(); }

private:
    std::vector<RecordedCall> m_calls;
};

// What the environment's objects (fonts, units, the manager) report to.
class StandInContext {
public:
    virtual void note(RecordedCall call) = 0;
    // The user-interface language the environment works in (1033, 2052, ...).
    virtual int ui_language() const = 0;

protected:
    ~StandInContext() = default;
};

} // namespace designtime
} // namespace qovi
