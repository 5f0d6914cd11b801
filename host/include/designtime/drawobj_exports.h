/*
 * Gives the environment and every plug-in one shared pointer type per export, built on the record,
 * interfaces and matcher of the headers included above. Most signatures take the DrawObjDllRecord,
 * the per-object state both sides share: m_pQoviSet must be set before InitFn runs, InitFn writes
 * m_pObject and ExitFn clears it. The property exports receive the panel interfaces of
 * property_panel.h, and the find and replace exports receive an ObjectMatcher.
 * SetMultiLangManagerFn hands over the manager of multilang.h. SvrAddDrawObjPropMethodEventFn
 * fills the three script-table lists aliased below.
 */
#pragma once
// The 40 exports of a design-time plug-in (.ui) as the environment calls them:
// plain C names, the default x64 calling convention. A plug-in checks its
// definitions against these types; the environment casts GetProcAddress
// results to them. Arguments the plug-ins ignore are pointer-sized.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "iqoviset.h"
#include "multilang.h"
#include "object_tree.h"
#include "property_panel.h"

// Only CDC pointers appear, in DrawSetFn and MoveHandleToFn, so a declaration is enough and this
// header does not need the device-context classes.
class CDC;

// Script-table records of the framework, owned by the environment's lists.
struct DrawObjPropInfo;
// These records are only declared here. The list aliases and the pointers of
// SvrAddDrawObjPropMethodEventFn need no complete type, but code that fills or reads a list must
// include script_records.h, where all three are defined.
struct DrawObjMethodInfo;
struct DrawObjEventInfo;
using DrawObjPropList = CArray<DrawObjPropInfo, const DrawObjPropInfo &>;
using DrawObjMethodList = CArray<DrawObjMethodInfo, const DrawObjMethodInfo &>;
using DrawObjEventList = CArray<DrawObjEventInfo, const DrawObjEventInfo &>;

// The 37 common exports.
using InitFn = BOOL (*)(DrawObjDllRecord *record);
using ExitFn = BOOL (*)(DrawObjDllRecord *record);
using SvrGetPropAndMethodFn = BOOL (*)(void *, void *);
using DrawSetFn = BOOL (*)(DrawObjDllRecord *record, CDC *dc, void *ignored, RECT *rect);
using DrawRunFn = BOOL (*)(void *, void *, void *, void *);
using SerializeFn = BOOL (*)(DrawObjDllRecord *record, CByteArray *bytes, BOOL store);
using OnMsgFuncFn = BOOL (*)(void *, void *, void *, void *, void *);
using SvrSetPropFn = BOOL (*)(void *, void *);
using SvrGetPropFn = BOOL (*)(void *, void *);
using SvrRunFuncFn = BOOL (*)(void *, void *);
using RunAndDrawObjFn = int (*)(void *, void *, void *, void *, void *, void *, void *);
using OnEditPropertiesFn = BOOL (*)(DrawObjDllRecord *record, HINSTANCE module);
using GenerateFn = int (*)(DrawObjDllRecord *record);
using GetAniFlagFn = int (*)();
using GetValidateRectFn = BOOL (*)(void *ignored, RECT *out, const RECT *in);
using SvrGetVersionInfoFn = int (*)(DrawObjDllRecord *record, double *out, void *, void *);
using SvrGetAlarmInfoFn = int (*)(void *, void *, void *, void *);
using SvrProcessGetCenterFn = int (*)(DrawObjDllRecord *record, void *, void *);
using SvrProcessSetCenterFn = int (*)(DrawObjDllRecord *record, void *, void *);
using SetMultiLangManagerFn = int (*)(IMulLangManager *manager);
using GetMStringArrayFn = int (*)(void *, void *, void *, void *, void *);
using replaceNameFn = int (*)(DrawObjDllRecord *record, int kind, const CString &oldName, const CString &newName);
using replaceTextFn = int (*)(DrawObjDllRecord *record, const CString &find, const CString &replacement,
                              const ObjectMatcher &matcher);
using findTextFn = BOOL (*)(DrawObjDllRecord *record, const CString &find, const ObjectMatcher &matcher);
using ChangeCellToObjFn = void (*)(DrawObjDllRecord *record, int value1, RECT rect, int value2);
using ChangeObjToCellFn = void (*)(DrawObjDllRecord *record, int value1, RECT rect, int value2);
using ChangeFontCellToObjFn = void (*)(DrawObjDllRecord *record, int value, RECT rect);
using ChangeFontObjToCellFn = void (*)(DrawObjDllRecord *record, int value, RECT rect);
using GetHandleFn = BOOL (*)(DrawObjDllRecord *record, POINT *out, int handle);
using MoveHandleToFn = BOOL (*)(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc);
using GetHandleCountFn = BOOL (*)(DrawObjDllRecord *record, int *count, int *secondCount);
using GetHandleCursorFn = BOOL (*)(DrawObjDllRecord *record, HCURSOR *out, int handle);
using registerPropertyFn = BOOL (*)(IPropertyRegister *panel, DrawObjDllRecord *record, void *key);
using setPropertyFn = BOOL (*)(IPropertyValues *values, DrawObjDllRecord *record, void *key);
using getPropertyFn = BOOL (*)(IPropertyValues *values, DrawObjDllRecord *record, void *key, void *secondKey);
using setComponentsFn = BOOL (*)(DrawObjDllRecord *record, void *components);
using isSupportOperationLogFn = BOOL (*)(DrawObjDllRecord *record);

// The three exports each component writes.
using GetIconFn = int (*)();
using GetObjNameFn = BOOL (*)(CString *out);
using SvrAddDrawObjPropMethodEventFn = BOOL (*)(DrawObjPropList *properties, DrawObjMethodList *methods,
                                                DrawObjEventList *events);
