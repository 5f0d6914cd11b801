/*
 * Declares, with C linkage so the names stay undecorated, the entry points the environment calls
 * on a plug-in. Those that take a DrawObjDllRecord find its CDrawObjDll through ObjectOf and hand
 * the call on, while those with only void* parameters answer fixed values. Init has to run first,
 * since it puts the component object into the record that the others read; Exit deletes it and
 * nulls the pointer. exports.cpp compares each definition with the environment's function pointer
 * type, so a signature changed here stops the build there.
 */
#pragma once
// The 37 exports every design-time plug-in shares, by their plain names. Each
// plug-in's .def file lists them with its own three (GetIcon, GetObjName,
// SvrAddDrawObjPropMethodEvent).
#include "drawobjdll.h"

extern "C" {
BOOL Init(DrawObjDllRecord *record);
BOOL Exit(DrawObjDllRecord *record);
BOOL SvrGetPropAndMethod(void *, void *);
BOOL DrawSet(DrawObjDllRecord *record, CDC *dc, void *ignored, RECT *rect);
BOOL DrawRun(void *, void *, void *, void *);
BOOL Serialize(DrawObjDllRecord *record, CByteArray *bytes, BOOL store);
BOOL OnMsgFunc(void *, void *, void *, void *, void *);
BOOL SvrSetProp(void *, void *);
BOOL SvrGetProp(void *, void *);
BOOL SvrRunFunc(void *, void *);
int RunAndDrawObj(void *, void *, void *, void *, void *, void *, void *);
BOOL OnEditProperties(DrawObjDllRecord *record, HINSTANCE module);
int Generate(DrawObjDllRecord *record);
int GetAniFlag();
// Copies *in to *out and returns TRUE; both must point to RECTs, as neither is tested for null.
BOOL GetValidateRect(void *ignored, RECT *out, const RECT *in);
int SvrGetVersionInfo(DrawObjDllRecord *record, double *out, void *, void *);
int SvrGetAlarmInfo(void *, void *, void *, void *);
int SvrProcessGetCenter(DrawObjDllRecord *record, void *, void *);
int SvrProcessSetCenter(DrawObjDllRecord *record, void *, void *);
int SetMultiLangManager(IMulLangManager *manager);
int GetMStringArray(void *, void *, void *, void *, void *);
int replaceName(DrawObjDllRecord *record, int kind, const CString &oldName, const CString &newName);
int replaceText(DrawObjDllRecord *record, const CString &find, const CString &replacement,
                const ObjectMatcher &matcher);
BOOL findText(DrawObjDllRecord *record, const CString &find, const ObjectMatcher &matcher);
void ChangeCellToObj(DrawObjDllRecord *record, int value1, RECT rect, int value2);
void ChangeObjToCell(DrawObjDllRecord *record, int value1, RECT rect, int value2);
void ChangeFontCellToObj(DrawObjDllRecord *record, int value, RECT rect);
void ChangeFontObjToCell(DrawObjDllRecord *record, int value, RECT rect);
BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle);
BOOL MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc);
BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount);
BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle);
// These four return FALSE without calling the object when key, secondKey (getProperty only) or
// components is null.
BOOL registerProperty(IPropertyRegister *panel, DrawObjDllRecord *record, void *key);
BOOL setProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key);
BOOL getProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key, void *secondKey);
BOOL setComponents(DrawObjDllRecord *record, void *components);
BOOL isSupportOperationLog(DrawObjDllRecord *record);
}
