// The test component of the framework tests, and the plug-in functions the
// framework expects of a component.
#include "test_component.h"

namespace fwtest {

// Incremented by the constructor and decremented by the destructor, so tests can see how many
// components are alive.
int TestComponent::s_live = 0;

void TestComponent::DrawSet(CDC *dc, RECT *rect)
{
    ++m_drawCalls;
    m_pLastDc = dc;
    m_pLastRect = rect;
}

// Records the resource handle that is current during editing, for tests to compare; always returns
// FALSE.
BOOL TestComponent::OnEditProperties()
{
    m_resourceDuringEdit = AfxGetResourceHandle();
    return FALSE;
}

BOOL TestComponent::registerProperty(IPropertyRegister *, DrawObjDllRecord *, void *)
{
    ++m_registerCalls;
    return TRUE;
}

// A function-local static: one behaviour shared by the process, made on first use.
PluginBehaviour &Plugin()
{
    static PluginBehaviour behaviour;
    return behaviour;
}

FrameworkRevision &TestRevision()
{
    static FrameworkRevision revision{kTestFrameworkVersion, true};
    return revision;
}

} // namespace fwtest

const FrameworkRevision &ThisFrameworkRevision()
{
    return fwtest::TestRevision();
}

// An existing object is returned as it is, so the factory setting matters only for a record
// without one. Otherwise the factory returns null, throws 1111 or 42, or creates and counts a
// component bound to the record's environment.
CDrawObjDll *CreateDrawObjDll(DrawObjDllRecord *record)
{
    using Factory = fwtest::PluginBehaviour::Factory;
    fwtest::PluginBehaviour &plugin = fwtest::Plugin();
    if (record->m_pObject != nullptr)
        return record->m_pObject;
    switch (plugin.factory) {
    case Factory::ReturnNull: return nullptr;
    case Factory::Throw1111: throw 1111;
    case Factory::ThrowOther: throw 42;
    case Factory::Create: break;
    }
    record->m_pObject = new fwtest::TestComponent(record->m_pQoviSet);
    ++plugin.created;
    return record->m_pObject;
}

// Writes the name only when nameAnswer is set, and returns that flag either way.
extern "C" BOOL GetObjName(CString *out)
{
    if (fwtest::Plugin().nameAnswer)
        *out = fwtest::Plugin().name;
    return fwtest::Plugin().nameAnswer;
}
