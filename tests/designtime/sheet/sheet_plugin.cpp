// What the framework expects of a plug-in, for the sheet tests: the
// revision this program is built for (QOVI_FIXTURE_TABLE_REVISION: the
// string-table one), no component, a name.
#include "sheet_ui.h"

#include "drawobjdll.h"
#include "framework_revision.h"

const FrameworkRevision &ThisFrameworkRevision()
{
#ifdef QOVI_FIXTURE_TABLE_REVISION
    static const FrameworkRevision revision{3.325166, true};
#else
    static const FrameworkRevision revision{3.314317, false};
#endif
    return revision;
}

CDrawObjDll *CreateDrawObjDll(DrawObjDllRecord *)
{
    return nullptr;
}

extern "C" BOOL GetObjName(CString *out)
{
    if (out == nullptr)
        return FALSE;
    *out = L"SheetFixture[1.00]";
    return TRUE;
}

bool sheettest::TableRevision()
{
    return ThisFrameworkRevision().textsFromStringTable;
}
