/*
 * One array of export names, whose length is fixed at compile time by the assertion at its end.
 */
#pragma once
// The 40 exports of a design-time plug-in, by the plain names the
// environment finds them by.
namespace ui_exports {

// Sized by its initializer, so the assertion below counts the names as they are written.
inline const char *const kNames[] = {
    "Init",
    "Exit",
    "SvrGetPropAndMethod",
    "DrawSet",
    "DrawRun",
    "Serialize",
    "OnMsgFunc",
    "SvrSetProp",
    "SvrGetProp",
    "SvrRunFunc",
    "RunAndDrawObj",
    "OnEditProperties",
    "Generate",
    "GetAniFlag",
    "GetValidateRect",
    "SvrGetVersionInfo",
    "SvrGetAlarmInfo",
    "SvrProcessGetCenter",
    "SvrProcessSetCenter",
    "SetMultiLangManager",
    "GetMStringArray",
    "replaceName",
    "replaceText",
    "findText",
    "ChangeCellToObj",
    "ChangeObjToCell",
    "ChangeFontCellToObj",
    "ChangeFontObjToCell",
    "GetHandle",
    "MoveHandleTo",
    "GetHandleCount",
    "GetHandleCursor",
    "registerProperty",
    "setProperty",
    "getProperty",
    "setComponents",
    "isSupportOperationLog",
    "GetIcon",
    "GetObjName",
    "SvrAddDrawObjPropMethodEvent",
};

// Adding or removing a name without changing the forty here stops the build, which keeps the array
// and the header's count in step.
static_assert(sizeof kNames / sizeof kNames[0] == 40, "forty exports");

} // namespace ui_exports
