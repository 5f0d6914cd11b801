#pragma once
// Shared set-up of the stand-in environment tests.
#include <string>
#include <vector>

#include "environment.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace test {

// A small project: two numeric variables, a text, a group of two members.
inline EnvironmentConfig small_project(int language = 1033)
{
    EnvironmentConfig c;
    c.ui_language = language;
    c.variables = {{L"温度", 7, 2}, {L"Count", 3, 1}, {L"Path", 9, 3}, {L"Any", 11, 0}};
    c.groups = {{L"G1", std::nullopt, {L"温度", L"Count"}}};
    return c;
}

inline std::vector<uint8_t> bytes_of(const CByteArray &a)
{
    const BYTE *p = a.GetData();
    return std::vector<uint8_t>(p, p + a.GetSize());
}

// Collects what the environment tells its listener.
class Collector : public EnvironmentListener {
public:
    void on_call(const RecordedCall &call) override { calls.push_back(call.name); }
    void on_fault(const CheckFault &fault) override { faults.push_back(fault); }
    std::vector<std::string> calls;
    std::vector<CheckFault> faults;
};

} // namespace test
} // namespace designtime
} // namespace qovi
