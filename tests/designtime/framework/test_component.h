#pragma once
// What the framework tests put around the framework: a tiny component (the
// framework needs a plug-in's revision, factory and name). The environment
// is the stand-in's (host/designtime/standin).
#include "drawobjdll.h"
#include "framework_revision.h"

namespace fwtest {

// The test plug-in's component: a base object with a settable version and a
// record of the forwarded calls.
class TestComponent final : public CDrawObjDll {
public:
    explicit TestComponent(IQoviSet *qoviSet) : CDrawObjDll(qoviSet) { ++s_live; }
    ~TestComponent() override { --s_live; }

    int GetVersion() override { return m_nVersion; }
    void SetHostContext(void *context) override
    {
        m_pLastContext = context;
        ++m_contextCalls;
    }
    void DrawSet(CDC *dc, RECT *rect) override;
    int Generate() override { return m_nGenerateAnswer; }
    BOOL OnEditProperties() override;
    BOOL registerProperty(IPropertyRegister *, DrawObjDllRecord *, void *key) override;

    // Lets tests reach the version state.
    void SetStoredVersion(int version) { m_nStoredVersion = version; }
    void SetFrameworkVersion(double version) { m_dFrameworkVersion = version; }

    int m_nVersion = 7;
    int m_nGenerateAnswer = 5;
    void *m_pLastContext = nullptr;
    int m_contextCalls = 0;
    CDC *m_pLastDc = nullptr;
    RECT *m_pLastRect = nullptr;
    int m_drawCalls = 0;
    HINSTANCE m_resourceDuringEdit = nullptr;
    int m_registerCalls = 0;

    static int s_live;
};

// What the test plug-in's factory and GetObjName do; reset by each fixture.
struct PluginBehaviour {
    enum class Factory { Create, ReturnNull, Throw1111, ThrowOther };
    Factory factory = Factory::Create;
    int created = 0;
    CString name = L"TestCurve[1.00]";
    BOOL nameAnswer = TRUE;
};
PluginBehaviour &Plugin();

// The revision the test plug-in reports; tests may switch it.
FrameworkRevision &TestRevision();

constexpr double kTestFrameworkVersion = 3.314317;

} // namespace fwtest
