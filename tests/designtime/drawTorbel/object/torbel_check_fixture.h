#pragma once
// An object over an environment that holds the variables its outputs name,
// as the check and find and replace see them.
#include "torbel_fixture.h"

namespace torbel_ui_test {

inline EnvironmentConfig CheckConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"sDir", 7, 3}, {L"sFile", 8, 3}, {L"sFull", 9, 3}, {L"rTemp", 12, 2}, {L"iCount", 13, 1}};
    return config;
}

class TorbelCheck : public TorbelObject {
protected:
    TorbelCheck() : TorbelObject(CheckConfig()) {}

    std::vector<std::wstring> FaultNames() const
    {
        std::vector<std::wstring> names;
        for (const auto &f : m_env.check_results().faults())
            names.push_back(f.name);
        return names;
    }
    int Generate() { return Export<GenerateFn>("Generate")(&m_record); }
};

} // namespace torbel_ui_test
