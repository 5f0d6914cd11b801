// The entry points each design-time plug-in exports of its own, made of its
// ThisPlugin(): the framework revision, the component factory, GetIcon,
// GetObjName and DllMain. Compiled into each plug-in, not into the framework
// library, whose test programs define ThisFrameworkRevision themselves.
#include "drawobjdll.h"
#include "drawobj_exports.h"
#include "framework_revision.h"
#include "iqoviset.h"

#include <type_traits>

const FrameworkRevision &ThisFrameworkRevision()
{
    return ThisPlugin().revision;
}

CDrawObjDll *CreateDrawObjDll(DrawObjDllRecord *record)
{
    if (record->m_pObject == nullptr)
        record->m_pObject = ThisPlugin().create(record->m_pQoviSet);
    return record->m_pObject;
}

extern "C" {

int GetIcon()
{
    return ThisPlugin().icon;
}

BOOL GetObjName(CString *out)
{
    if (out == nullptr)
        return FALSE;
    out->Format(L"%s[%.2lf]", ThisPlugin().name, ThisPlugin().nameVersion);
    return TRUE;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // The property sheet's help lookup, LoadResString, the resources and the
    // handle cursor use this module.
    if (reason == DLL_PROCESS_ATTACH)
        AfxSetInstanceHandle(instance);
    return TRUE;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&GetIcon), GetIconFn>);
static_assert(std::is_same_v<decltype(&GetObjName), GetObjNameFn>);
