// SheetFixture.ui: a design-time plug-in whose editor is the property sheet
// with the two fixture pages, for qoviset.exe's edit step and the example.
// What the sheet ends with goes to the debugger output as one line.
#include "fixture_pages.h"

#include "drawobj_dll_exports.h"
#include "framework_revision.h"

namespace {

// Keeps the edited values between edits, starting from the defaults below.
class FixtureComponent final : public CDrawObjDll {
public:
    explicit FixtureComponent(IQoviSet *qoviSet) : CDrawObjDll(qoviSet) {}
    int GetVersion() override { return 1; }

    BOOL OnEditProperties() override
    {
        // A new sheet is built for each edit and filled from the stored fields. The fields are
        // written back only when the sheet ends with IDOK, so a cancelled sheet leaves them
        // unchanged.
        FixtureSheet fixture(m_pQoviSet);
        fixture.picker.m_color.SetColor(m_color, m_hasColor, OWNERSEL_FILL);
        fixture.picker.m_line.SetLine(m_lineWidth, m_lineStyle);
        fixture.picker.m_number = m_number;
        fixture.check.m_variable = m_variable;
        fixture.check.m_fault = m_fault;
        const INT_PTR result = fixture.sheet.DoModal();
        if (result == IDOK) {
            m_color = fixture.picker.m_color.GetColor();
            m_hasColor = fixture.picker.m_color.HasColor();
            m_lineWidth = fixture.picker.m_line.GetLineWidth();
            m_lineStyle = fixture.picker.m_line.GetLineStyle();
            m_number = fixture.picker.m_number;
            m_variable = fixture.check.m_variable;
            m_fault = fixture.check.m_fault;
        }
        // The line is written on every result and shows the stored fields, so after a cancel it
        // shows the values from before the edit. The colour is printed as six hex digits.
        CString text;
        text.Format(L"sheet %s: colour %06X has %d, line %d style %d, number %d, variable \"%s\", fault \"%s\"",
                    result == IDOK ? L"OK" : L"cancelled", static_cast<unsigned>(m_color), m_hasColor, m_lineWidth,
                    m_lineStyle, m_number, m_variable.GetString(), m_fault.GetString());
        ::OutputDebugStringW(text);
        return result == IDOK;
    }

private:
    COLORREF m_color = RGB(0, 128, 0);
    int m_hasColor = 1;
    int m_lineWidth = 1;
    int m_lineStyle = PS_INSIDEFRAME;
    int m_number = 50;
    CString m_variable;
    CString m_fault;
};

} // namespace

// This plug-in always reports the revision whose texts do not come from the string table, unlike
// the sheet tests' plug-in, where QOVI_FIXTURE_TABLE_REVISION decides.
const FrameworkRevision &ThisFrameworkRevision()
{
    static const FrameworkRevision revision{3.314317, false};
    return revision;
}

CDrawObjDll *CreateDrawObjDll(DrawObjDllRecord *record)
{
    // One component per record: the first call creates it, and later calls return the same
    // pointer.
    if (record->m_pObject == nullptr)
        record->m_pObject = new FixtureComponent(record->m_pQoviSet);
    return record->m_pObject;
}

extern "C" {

int GetIcon()
{
    return 0;
}

BOOL GetObjName(CString *out)
{
    if (out == nullptr)
        return FALSE;
    *out = L"SheetFixture[1.00]";
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // Setting the instance handle on attach makes MFC take resources such as the page templates
    // from this module.
    if (reason == DLL_PROCESS_ATTACH)
        AfxSetInstanceHandle(instance);
    return TRUE;
}

} // extern "C"
