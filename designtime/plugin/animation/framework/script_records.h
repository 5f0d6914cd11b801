#pragma once
// The records in which a component hands its script methods (and, in
// principle, properties and events) to the configuration environment, and the
// type codes of their return and parameter types. The environment's lists of
// them are DrawObjPropList, DrawObjMethodList and DrawObjEventList.
#include <afxwin.h>

// Return and parameter type codes (the first four are OLE VARIANT types).
enum ScriptTypeCode : WORD {
    SCRIPT_TYPE_INT = 3,
    SCRIPT_TYPE_DOUBLE = 5,
    SCRIPT_TYPE_STRING = 8,
    SCRIPT_TYPE_VOID = 24,
    SCRIPT_TYPE_VARIABLE_REF = 0x108, // the runtime receives the variable's id
    SCRIPT_TYPE_NUMBER_ARRAY = 0x10E,
};

using ScriptTypeArray = CArray<WORD, WORD>;

struct DrawObjMethodInfo {
    CString m_strName;
    CString m_strDescription;
    int m_nId = -1;
    WORD m_vtReturn = SCRIPT_TYPE_VOID;
    int m_nKind = 2;
    ScriptTypeArray m_arrParamTypes;

    DrawObjMethodInfo() = default;
    DrawObjMethodInfo(const DrawObjMethodInfo& other);
    DrawObjMethodInfo& operator=(const DrawObjMethodInfo& other);
    ~DrawObjMethodInfo() = default;
};

// The environment's own fields; the components only fill the defaults.
struct DrawObjPropInfo {
    CString m_strName;
    CString m_strDescription;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    WORD m_vtType = SCRIPT_TYPE_VOID;
    int m_nValue3 = 0;
    int m_nId = -1;
};

struct DrawObjEventInfo {
    CString m_strName;
    CString m_strDescription;
    int m_nId = -1;
    int m_nValue = 0;
    WORD m_vtType = SCRIPT_TYPE_VOID;
    ScriptTypeArray m_arrParamTypes;

    DrawObjEventInfo() = default;
    DrawObjEventInfo(const DrawObjEventInfo& other);
    DrawObjEventInfo& operator=(const DrawObjEventInfo& other);
    ~DrawObjEventInfo() = default;
};
