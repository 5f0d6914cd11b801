// The free-curve plug-in's own entry points: its framework revision, the
// component factory, GetIcon, GetObjName and DllMain.
#include "folvane_private.h"

#include "framework_revision.h"
#include "drawfolvane/resource.h"

#include <type_traits>

const FrameworkRevision& ThisFrameworkRevision()
{
    // The older framework revision: its own version and fixed Chinese texts.
    static const FrameworkRevision revision{3.314317, false};
    return revision;
}

CDrawObjDll* CreateDrawObjDll(DrawObjDllRecord* record)
{
    if (record->m_pObject == nullptr) record->m_pObject = new DrawFolvane(record->m_pQoviSet);
    return record->m_pObject;
}

extern "C" {

int GetIcon() { return IDB_FOLVANE_TOOLBOX; }

BOOL GetObjName(CString* out)
{
    if (out == nullptr) return FALSE;
    out->Format(L"%s[%.2lf]", L"自由绘制曲线构件", 3.324);
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // The property sheet's help lookup and LoadResString use this module.
    if (reason == DLL_PROCESS_ATTACH) AfxSetInstanceHandle(instance);
    return TRUE;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&GetIcon), GetIconFn>);
static_assert(std::is_same_v<decltype(&GetObjName), GetObjNameFn>);
