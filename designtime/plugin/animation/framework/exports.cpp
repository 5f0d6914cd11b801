// The common exports that forward to the component object or answer fixed
// values. Each answers its "without object" value when the record holds none.
#include "framework_private.h"

#include "framework_revision.h"

#include <type_traits>

namespace {

// Puts MFC's resource handle back however the edit ends.
class ResourceHandleScope {
public:
    // Saves the current handle first; a null module leaves it in place, and the destructor then
    // writes back that same handle.
    explicit ResourceHandleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle())
    {
        if (module != nullptr)
            AfxSetResourceHandle(module);
    }
    // Restores on every exit from the scope, so after OnEditProperties returns or throws, MFC
    // loads resources from the module it used before.
    ~ResourceHandleScope() { AfxSetResourceHandle(m_previous); }
    // Not copyable: a copy would write the saved handle back a second time, possibly after another
    // scope changed it.
    ResourceHandleScope(const ResourceHandleScope &) = delete;
    ResourceHandleScope &operator=(const ResourceHandleScope &) = delete;

private:
    HINSTANCE m_previous;
};

} // namespace

extern "C" {

// The environment is refreshed before delete so the object's destructor works with the record's
// current one; FALSE when there is nothing to delete.
BOOL Exit(DrawObjDllRecord *record)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return FALSE;
    object->SetIQoviSet(record->m_pQoviSet);
    delete object;
    // Nulled so a repeated Exit, or any later export on this record, takes the without-object path
    // instead of reaching the freed object.
    record->m_pObject = nullptr;
    return TRUE;
}

// This and the other exports with only void* parameters read nothing and answer a fixed value.
BOOL SvrGetPropAndMethod(void *, void *)
{
    return TRUE;
}

// The host context is handed over before drawing; the third argument is not used, and FALSE means
// the record has no object.
BOOL DrawSet(DrawObjDllRecord *record, CDC *dc, void * /*ignored*/, RECT *rect)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return FALSE;
    object->SetHostContext(record->m_pHostContext);
    object->DrawSet(dc, rect);
    return TRUE;
}

// DrawRun, OnMsgFunc and the three Svr property calls answer TRUE without doing anything.
BOOL DrawRun(void *, void *, void *, void *)
{
    return TRUE;
}
BOOL OnMsgFunc(void *, void *, void *, void *, void *)
{
    return TRUE;
}
BOOL SvrSetProp(void *, void *)
{
    return TRUE;
}
BOOL SvrGetProp(void *, void *)
{
    return TRUE;
}
BOOL SvrRunFunc(void *, void *)
{
    return TRUE;
}
// RunAndDrawObj answers 1 without reading any of its seven arguments.
int RunAndDrawObj(void *, void *, void *, void *, void *, void *, void *)
{
    return 1;
}

// Environment and record are set before the edit, then the module becomes MFC's resource handle so
// the object's dialog templates and strings load from it; with a null module the current handle
// stays. The scope restores the old handle only after the return value has been taken.
BOOL OnEditProperties(DrawObjDllRecord *record, HINSTANCE module)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return FALSE;
    object->SetIQoviSet(record->m_pQoviSet);
    object->SetObjRecord(record);
    const ResourceHandleScope resources(module);
    // The object's own answer: an edit that failed is not reported as done.
    return object->OnEditProperties();
}

// 0 only without an object; otherwise the object's result, which is 1 in the base class.
int Generate(DrawObjDllRecord *record)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return 0;
    object->SetIQoviSet(record->m_pQoviSet);
    return object->Generate();
}

// Always 1, whatever the component.
int GetAniFlag()
{
    return 1;
}

// Any first argument is accepted; the rectangle comes back unchanged.
BOOL GetValidateRect(void * /*ignored*/, RECT *out, const RECT *in)
{
    *out = *in;
    return TRUE;
}

// Prefers the record's host context and falls back to the environment. Without an object it
// returns 0 and leaves *out alone; with one it answers 1.
int SvrGetVersionInfo(DrawObjDllRecord *record, double *out, void *, void *)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return 0;
    if (record->m_pHostContext != nullptr)
        object->SetHostContext(record->m_pHostContext);
    else
        object->SetIQoviSet(record->m_pQoviSet);
    // The plug-in's own version, not that of the stream last loaded.
    *out = ThisFrameworkRevision().frameworkVersion;
    return 1;
}

// 1 without reading any of the arguments.
int SvrGetAlarmInfo(void *, void *, void *, void *)
{
    return 1;
}

// Only passes the host context on; the answer is 0 with or without an object, and
// SvrProcessSetCenter does the same.
int SvrProcessGetCenter(DrawObjDllRecord *record, void *, void *)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->SetHostContext(record->m_pHostContext);
    return 0;
}

int SvrProcessSetCenter(DrawObjDllRecord *record, void *, void *)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->SetHostContext(record->m_pHostContext);
    return 0;
}

// The manager is not kept; the answer is always 1.
int SetMultiLangManager(IMulLangManager *)
{
    return 1;
}
// 0 whatever the arguments.
int GetMStringArray(void *, void *, void *, void *, void *)
{
    return 0;
}

// The text exports answer 0 or FALSE without an object, the same values the base class gives when
// a component does not override them.
int replaceName(DrawObjDllRecord *record, int kind, const CString &oldName, const CString &newName)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->replaceName(kind, oldName, newName) : 0;
}

int replaceText(DrawObjDllRecord *record, const CString &find, const CString &replacement, const ObjectMatcher &matcher)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->replaceText(find, replacement, matcher) : 0;
}

BOOL findText(DrawObjDllRecord *record, const CString &find, const ObjectMatcher &matcher)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->findText(find, matcher) : FALSE;
}

// The conversions pass the record along and do nothing without an object.
void ChangeCellToObj(DrawObjDllRecord *record, int value1, RECT rect, int value2)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->ChangeCellToObj(record, value1, rect, value2);
}

void ChangeObjToCell(DrawObjDllRecord *record, int value1, RECT rect, int value2)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->ChangeObjToCell(record, value1, rect, value2);
}

void ChangeFontCellToObj(DrawObjDllRecord *record, int value, RECT rect)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->ChangeFontCellToObj(record, value, rect);
}

void ChangeFontObjToCell(DrawObjDllRecord *record, int value, RECT rect)
{
    if (CDrawObjDll *object = ObjectOf(record))
        object->ChangeFontObjToCell(record, value, rect);
}

// Handle queries answer FALSE without an object, and *out is then left untouched.
BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->GetHandle(record, out, handle) : FALSE;
}

BOOL MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->MoveHandleTo(record, objectRect, handle, x, y, dc) : FALSE;
}

BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->GetHandleCount(record, count, secondCount) : FALSE;
}

BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->GetHandleCursor(record, out, handle) : FALSE;
}

// A null key is rejected here, so an override never sees one.
BOOL registerProperty(IPropertyRegister *panel, DrawObjDllRecord *record, void *key)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr || key == nullptr)
        return FALSE;
    return object->registerProperty(panel, record, key);
}

BOOL setProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr || key == nullptr)
        return FALSE;
    return object->setProperty(values, record, key);
}

// Both keys must be non-null before the object is asked.
BOOL getProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key, void *secondKey)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr || key == nullptr || secondKey == nullptr)
        return FALSE;
    return object->getProperty(values, record, key, secondKey);
}

// components is checked for null here, not in the object.
BOOL setComponents(DrawObjDllRecord *record, void *components)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr || components == nullptr)
        return FALSE;
    return object->setComponents(record, components);
}

// FALSE without an object; otherwise the object's answer, which in the base class depends on its
// GetObjName.
BOOL isSupportOperationLog(DrawObjDllRecord *record)
{
    CDrawObjDll *object = ObjectOf(record);
    return object != nullptr ? object->isSupportOperationLog() : FALSE;
}

} // extern "C"

// The definitions must keep the types the environment calls them through.
static_assert(std::is_same_v<decltype(&Init), InitFn>);
static_assert(std::is_same_v<decltype(&Exit), ExitFn>);
static_assert(std::is_same_v<decltype(&SvrGetPropAndMethod), SvrGetPropAndMethodFn>);
static_assert(std::is_same_v<decltype(&DrawSet), DrawSetFn>);
static_assert(std::is_same_v<decltype(&DrawRun), DrawRunFn>);
static_assert(std::is_same_v<decltype(&Serialize), SerializeFn>);
static_assert(std::is_same_v<decltype(&OnMsgFunc), OnMsgFuncFn>);
static_assert(std::is_same_v<decltype(&SvrSetProp), SvrSetPropFn>);
static_assert(std::is_same_v<decltype(&SvrGetProp), SvrGetPropFn>);
static_assert(std::is_same_v<decltype(&SvrRunFunc), SvrRunFuncFn>);
static_assert(std::is_same_v<decltype(&RunAndDrawObj), RunAndDrawObjFn>);
static_assert(std::is_same_v<decltype(&OnEditProperties), OnEditPropertiesFn>);
static_assert(std::is_same_v<decltype(&Generate), GenerateFn>);
static_assert(std::is_same_v<decltype(&GetAniFlag), GetAniFlagFn>);
static_assert(std::is_same_v<decltype(&GetValidateRect), GetValidateRectFn>);
static_assert(std::is_same_v<decltype(&SvrGetVersionInfo), SvrGetVersionInfoFn>);
static_assert(std::is_same_v<decltype(&SvrGetAlarmInfo), SvrGetAlarmInfoFn>);
static_assert(std::is_same_v<decltype(&SvrProcessGetCenter), SvrProcessGetCenterFn>);
static_assert(std::is_same_v<decltype(&SvrProcessSetCenter), SvrProcessSetCenterFn>);
static_assert(std::is_same_v<decltype(&SetMultiLangManager), SetMultiLangManagerFn>);
static_assert(std::is_same_v<decltype(&GetMStringArray), GetMStringArrayFn>);
static_assert(std::is_same_v<decltype(&replaceName), replaceNameFn>);
static_assert(std::is_same_v<decltype(&replaceText), replaceTextFn>);
static_assert(std::is_same_v<decltype(&findText), findTextFn>);
static_assert(std::is_same_v<decltype(&ChangeCellToObj), ChangeCellToObjFn>);
static_assert(std::is_same_v<decltype(&ChangeObjToCell), ChangeObjToCellFn>);
static_assert(std::is_same_v<decltype(&ChangeFontCellToObj), ChangeFontCellToObjFn>);
static_assert(std::is_same_v<decltype(&ChangeFontObjToCell), ChangeFontObjToCellFn>);
static_assert(std::is_same_v<decltype(&GetHandle), GetHandleFn>);
static_assert(std::is_same_v<decltype(&MoveHandleTo), MoveHandleToFn>);
static_assert(std::is_same_v<decltype(&GetHandleCount), GetHandleCountFn>);
static_assert(std::is_same_v<decltype(&GetHandleCursor), GetHandleCursorFn>);
static_assert(std::is_same_v<decltype(&registerProperty), registerPropertyFn>);
static_assert(std::is_same_v<decltype(&setProperty), setPropertyFn>);
static_assert(std::is_same_v<decltype(&getProperty), getPropertyFn>);
static_assert(std::is_same_v<decltype(&setComponents), setComponentsFn>);
static_assert(std::is_same_v<decltype(&isSupportOperationLog), isSupportOperationLogFn>);
// GetObjName is declared in drawobjdll.h and written by each component, but is held to its
// function type here with the exports.
static_assert(std::is_same_v<decltype(&GetObjName), GetObjNameFn>);
