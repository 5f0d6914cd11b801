// The file browser plug-in's own entry points: its framework revision, the
// component factory, GetIcon, GetObjName and DllMain.
#include "torbel_private.h"

#include "framework_revision.h"
#include "drawTorbel/resource.h"

#include <type_traits>

const FrameworkRevision& ThisFrameworkRevision()
{
    // The newer framework revision: its own version and the English/Chinese
    // string table.
    static const FrameworkRevision revision{3.325166, true};
    return revision;
}

CDrawObjDll* CreateDrawObjDll(DrawObjDllRecord* record)
{
    if (record->m_pObject == nullptr) record->m_pObject = new DrawDllName(record->m_pQoviSet);
    return record->m_pObject;
}

extern "C" {

int GetIcon() { return IDB_TORBEL_TOOLBOX; }

BOOL GetObjName(CString* out)
{
    if (out == nullptr) return FALSE;
    out->Format(L"%s[%.2lf]", L"文件浏览器", 3.31);
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // The property sheet's help lookup, the resources and the handle cursor
    // use this module.
    if (reason == DLL_PROCESS_ATTACH) AfxSetInstanceHandle(instance);
    return TRUE;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&GetIcon), GetIconFn>);
static_assert(std::is_same_v<decltype(&GetObjName), GetObjNameFn>);
