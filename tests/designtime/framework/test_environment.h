#pragma once
// What the framework tests put around the framework: a scriptable
// environment, font objects that record what they are given, and a tiny
// component (the framework needs a plug-in's revision, factory and name).
#include "drawobjdll.h"
#include "framework_revision.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fwtest {

// A font object whose blob is a given byte run.
class FakeFont final : public IDesignFont {
public:
    explicit FakeFont(std::vector<BYTE> blob = {}) : m_blob(std::move(blob)) {}

    BOOL Serialize(CByteArray& bytes, BOOL store, BOOL flag) override;
    void SetLogFont(int language, const LOGFONT* font, int mode) override;
    LOGFONT* GetLogFont() override { return &m_logFont; }
    BOOL EditFont(int) override { return FALSE; }
    void CopyFrom(IDesignFont*) override {}

    std::vector<BYTE> m_blob;
    // What the font was given: loads of blobs (with their flags) and SetLogFont.
    std::vector<std::vector<BYTE>> m_loadedBlobs;
    std::vector<BOOL> m_flags;
    int m_setLogFontCalls = 0;
    int m_setLogFontLanguage = 0;
    int m_setLogFontMode = 0;
    LOGFONT m_logFont{};
};

struct Report {
    std::wstring name;
    std::wstring message;
    void* owner;
};

class FakeQoviSet final : public IQoviSet {
public:
    BOOL FindVariable(LPCWSTR name, int* id, int* type) override;
    BOOL SelectVariable(CString*, int, int, int, int, int) override { return FALSE; }
    BOOL CompileExpression(LPCWSTR, CByteArray*, int) override { return TRUE; }
    BOOL GetHostVersion(float* major, float* minor) override;
    BOOL CreateFontObj(IDesignFont** font) override;
    void ReleaseFontObj(IDesignFont** font) override;
    BOOL CreateMulLangUnit(IMulLangSetUnit** unit) override;
    void ReleaseMulLangUnit(IMulLangSetUnit** unit) override;
    BOOL GetMultiLangManager(IMulLangManager** manager) override;
    BOOL GetFontStreamFlag() override { return m_fontFlag; }
    void MarkVariableUsed(LPCWSTR name, int kind) override;
    BOOL GetObjectNames(int, CStringArray*) override { return FALSE; }
    BOOL GetGroupMembers(LPCWSTR, CStringArray*) override { return FALSE; }
    void EditRights() override {}
    void ShowHelp(int) override {}
    int CheckExpression(LPCWSTR, void*, int, int, int, int, int, int) override { return 0; }
    void ResetCheckResult() override {}
    BOOL GetCheckResult(CString*, CString*, int) override { return FALSE; }
    void ReportError(LPCWSTR name, LPCWSTR message, void* owner) override;
    BOOL ResolveUndefinedName(CString*, int) override { return FALSE; }
    BOOL GetHostVersionEx(int* a, int* b, int* c, int* d) override;

    // Version answers.
    BOOL m_hasHostVersion = TRUE;
    float m_major = 3.3f;
    float m_minor = 2.5166f;
    std::array<int, 4> m_versionEx{3, 3, 2, 5166};
    int m_getHostVersionCalls = 0;

    BOOL m_fontFlag = TRUE;
    // Font objects: the n-th creation (from 1) fails when it is in this list.
    std::vector<int> m_failingFontCreations;
    int m_fontsCreated = 0;
    int m_fontsReleased = 0;
    std::vector<std::unique_ptr<FakeFont>> m_fonts;

    // Variables: name -> (id, type).
    std::map<std::wstring, std::pair<int, int>> m_variables;
    int m_findCalls = 0;
    std::vector<std::wstring> m_marked;
    std::vector<int> m_markKinds;
    std::vector<Report> m_reports;
};

// The test plug-in's component: a base object with a settable version and a
// record of the forwarded calls.
class TestComponent final : public CDrawObjDll {
public:
    explicit TestComponent(IQoviSet* qoviSet) : CDrawObjDll(qoviSet) { ++s_live; }
    ~TestComponent() override { --s_live; }

    int GetVersion() override { return m_nVersion; }
    void SetHostContext(void* context) override { m_pLastContext = context; ++m_contextCalls; }
    void DrawSet(CDC* dc, RECT* rect) override;
    int Generate() override { return m_nGenerateAnswer; }
    BOOL OnEditProperties() override;
    BOOL registerProperty(IPropertyRegister*, DrawObjDllRecord*, void* key) override;

    // Lets tests reach the version state.
    void SetStoredVersion(int version) { m_nStoredVersion = version; }
    void SetFrameworkVersion(double version) { m_dFrameworkVersion = version; }

    int m_nVersion = 7;
    int m_nGenerateAnswer = 5;
    void* m_pLastContext = nullptr;
    int m_contextCalls = 0;
    CDC* m_pLastDc = nullptr;
    RECT* m_pLastRect = nullptr;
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
PluginBehaviour& Plugin();

// The revision the test plug-in reports; tests may switch it.
FrameworkRevision& TestRevision();

constexpr double kTestFrameworkVersion = 3.314317;

} // namespace fwtest
