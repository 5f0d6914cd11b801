#pragma once
// qoviset.exe's output: one JSON object per line on standard output, flushed
// at once so that nothing is lost if the plug-in brings the process down.
#include <cstdio>

#include "environment.h"
#include "json.h"

namespace qovi {
namespace designtime {

class JsonLines final : public EnvironmentListener {
public:
    explicit JsonLines(FILE *out) : m_out(out) {}

    void line(const json::Value &value);

    // {"call": {"name", "args", "ret", "out"?}}
    void on_call(const RecordedCall &call) override;
    // {"error": {"name", "message", "source"}}
    void on_fault(const CheckFault &fault) override;
    // {"debug": text}
    void debug(const std::string &utf8);

private:
    FILE *m_out;
};

} // namespace designtime
} // namespace qovi
