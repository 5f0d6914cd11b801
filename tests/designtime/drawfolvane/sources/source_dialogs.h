#pragma once
// A data-source dialog as the curve page makes it, on real controls, with
// the environment's variables and groups it checks against.
#include <initializer_list>
#include <string>
#include <vector>

#include "editor_ui.h"

namespace editortest {

inline EnvironmentConfig SourcesConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"Table", 1, 3}, {L"Level", 2, 2}, {L"Count", 3, 1}, {L"温度", 4, 2}, {L"压力", 5, 2}};
    config.groups = {{L"G1", std::nullopt, {L"温度", L"压力"}}, {L"G2", std::nullopt, {L"压力"}}};
    return config;
}

// A data-source dialog as the curve page makes it: a child window.
class Sources : public testing::Test {
protected:
    void SetUp() override
    {
        environment = std::make_unique<StandInEnvironment>(SourcesConfig());
        environment->set_listener(&log);
        record.m_pQoviSet = environment.get();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"sources", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr));
    }
    template <class Dialog>
    void Make(Dialog &dialog, UINT id)
    {
        ASSERT_TRUE(dialog.Create(id, &parent));
        dialog.SetObjRecord(&record);
    }
    // The messages of the faults reported since the last call.
    std::vector<std::wstring> TakeFaults()
    {
        std::vector<std::wstring> messages;
        for (const CheckFault &fault : log.faults)
            messages.push_back(fault.source == "ReportError"
                                   ? fault.message
                                   : L"<" + std::wstring(fault.source.begin(), fault.source.end()) + L">");
        log.faults.clear();
        return messages;
    }
    static std::vector<std::wstring> Faults(std::initializer_list<UINT> ids)
    {
        std::vector<std::wstring> texts;
        for (UINT id : ids)
            texts.push_back(Wide(Text(id)));
        return texts;
    }

    FaultLog log;
    std::unique_ptr<StandInEnvironment> environment;
    DrawObjDllRecord record{};
    CWnd parent;
};

inline const std::wstring kExpression = L"<CheckExpression>";

} // namespace editortest
