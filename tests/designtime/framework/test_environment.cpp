// The fake environment, fonts and test component of the framework tests,
// and the plug-in functions the framework expects of a component.
#include "test_environment.h"

#include <algorithm>

namespace fwtest {

// Records each call's flag. Storing replaces the array's contents with the font's blob; loading
// keeps a copy of the bytes received. Always returns TRUE.
BOOL FakeFont::Serialize(CByteArray& bytes, BOOL store, BOOL flag)
{
    m_flags.push_back(flag);
    if (store) {
        bytes.SetSize(static_cast<INT_PTR>(m_blob.size()));
        std::copy(m_blob.begin(), m_blob.end(), bytes.GetData());
    } else {
        const BYTE* data = bytes.GetData();
        m_loadedBlobs.emplace_back(data, data + bytes.GetSize());
    }
    return TRUE;
}

// Counts calls and keeps the last language and mode, plus a copy of the font.
void FakeFont::SetLogFont(int language, const LOGFONT* font, int mode)
{
    ++m_setLogFontCalls;
    m_setLogFontLanguage = language;
    m_setLogFontMode = mode;
    m_logFont = *font;
}

// On a miss it returns FALSE and leaves id and type as the caller had them.
BOOL FakeQoviSet::FindVariable(LPCWSTR name, int* id, int* type)
{
    ++m_findCalls;
    const auto it = m_variables.find(name);
    if (it == m_variables.end()) return FALSE;
    *id = it->second.first;
    *type = it->second.second;
    return TRUE;
}

// The call is counted even without a host version; then FALSE is returned and major and minor are
// left unwritten.
BOOL FakeQoviSet::GetHostVersion(float* major, float* minor)
{
    ++m_getHostVersionCalls;
    if (!m_hasHostVersion) return FALSE;
    *major = m_major;
    *minor = m_minor;
    return TRUE;
}

// The counter rises before the check, so m_failingFontCreations is 1-based: {2} fails only the
// second creation. Created fonts stay owned by m_fonts, and release only clears the caller's
// pointer and counts.
BOOL FakeQoviSet::CreateFontObj(IDesignFont** font)
{
    ++m_fontsCreated;
    const bool fails = std::find(m_failingFontCreations.begin(), m_failingFontCreations.end(), m_fontsCreated) !=
                       m_failingFontCreations.end();
    if (fails) {
        *font = nullptr;
        return FALSE;
    }
    m_fonts.push_back(std::make_unique<FakeFont>());
    *font = m_fonts.back().get();
    return TRUE;
}

void FakeQoviSet::ReleaseFontObj(IDesignFont** font)
{
    ++m_fontsReleased;
    *font = nullptr;
}

// Multi-language units are never provided: the pointer is cleared and FALSE returned.
BOOL FakeQoviSet::CreateMulLangUnit(IMulLangSetUnit** unit)
{
    *unit = nullptr;
    return FALSE;
}

void FakeQoviSet::ReleaseMulLangUnit(IMulLangSetUnit** unit) { *unit = nullptr; }

// No multi-language manager either: the pointer is cleared and FALSE returned.
BOOL FakeQoviSet::GetMultiLangManager(IMulLangManager** manager)
{
    *manager = nullptr;
    return FALSE;
}

// Names and kinds go into parallel vectors, so the same index pairs them.
void FakeQoviSet::MarkVariableUsed(LPCWSTR name, int kind)
{
    m_marked.emplace_back(name);
    m_markKinds.push_back(kind);
}

// Each report keeps copies of the texts and the raw owner pointer.
void FakeQoviSet::ReportError(LPCWSTR name, LPCWSTR message, void* owner)
{
    m_reports.push_back({name, message, owner});
}

// Copies the four stored parts in order and always succeeds.
BOOL FakeQoviSet::GetHostVersionEx(int* a, int* b, int* c, int* d)
{
    *a = m_versionEx[0];
    *b = m_versionEx[1];
    *c = m_versionEx[2];
    *d = m_versionEx[3];
    return TRUE;
}

// Raised by each component's constructor and lowered by its destructor.
int TestComponent::s_live = 0;

void TestComponent::DrawSet(CDC* dc, RECT* rect)
{
    ++m_drawCalls;
    m_pLastDc = dc;
    m_pLastRect = rect;
}

// Records the resource handle current during editing; always returns FALSE.
BOOL TestComponent::OnEditProperties()
{
    m_resourceDuringEdit = AfxGetResourceHandle();
    return FALSE;
}

BOOL TestComponent::registerProperty(IPropertyRegister*, DrawObjDllRecord*, void*)
{
    ++m_registerCalls;
    return TRUE;
}

PluginBehaviour& Plugin()
{
    static PluginBehaviour behaviour;
    return behaviour;
}

FrameworkRevision& TestRevision()
{
    static FrameworkRevision revision{kTestFrameworkVersion, true};
    return revision;
}

} // namespace fwtest

const FrameworkRevision& ThisFrameworkRevision() { return fwtest::TestRevision(); }

// Returns the record's existing object if there is one. Otherwise it follows the factory setting:
// null, a thrown 1111 or 42, or a new counted component.
CDrawObjDll* CreateDrawObjDll(DrawObjDllRecord* record)
{
    using Factory = fwtest::PluginBehaviour::Factory;
    fwtest::PluginBehaviour& plugin = fwtest::Plugin();
    if (record->m_pObject != nullptr) return record->m_pObject;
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

// The name is written only when nameAnswer is set; that flag is the result.
extern "C" BOOL GetObjName(CString* out)
{
    if (fwtest::Plugin().nameAnswer) *out = fwtest::Plugin().name;
    return fwtest::Plugin().nameAnswer;
}
