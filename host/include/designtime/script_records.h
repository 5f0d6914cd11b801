#pragma once
// The records in which a component hands its script methods (and, in
// principle, properties and events) to the configuration environment, and the
// type codes of their return and parameter types. The environment's lists of
// them are DrawObjPropList, DrawObjMethodList and DrawObjEventList; both the
// plug-ins and the environment build them, so the copies are inline.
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
    // The type array is not copyable by itself.
    DrawObjMethodInfo(const DrawObjMethodInfo &other)
        : m_strName(other.m_strName), m_strDescription(other.m_strDescription), m_nId(other.m_nId),
          m_vtReturn(other.m_vtReturn), m_nKind(other.m_nKind)
    {
        m_arrParamTypes.Copy(other.m_arrParamTypes);
    }
    DrawObjMethodInfo &operator=(const DrawObjMethodInfo &other)
    {
        m_strName = other.m_strName;
        m_strDescription = other.m_strDescription;
        m_nId = other.m_nId;
        m_vtReturn = other.m_vtReturn;
        m_nKind = other.m_nKind;
        m_arrParamTypes.Copy(other.m_arrParamTypes);
        return *this;
    }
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
    DrawObjEventInfo(const DrawObjEventInfo &other)
        : m_strName(other.m_strName), m_strDescription(other.m_strDescription), m_nId(other.m_nId),
          m_nValue(other.m_nValue), m_vtType(other.m_vtType)
    {
        m_arrParamTypes.Copy(other.m_arrParamTypes);
    }
    DrawObjEventInfo &operator=(const DrawObjEventInfo &other)
    {
        m_strName = other.m_strName;
        m_strDescription = other.m_strDescription;
        m_nId = other.m_nId;
        m_nValue = other.m_nValue;
        m_vtType = other.m_vtType;
        m_arrParamTypes.Copy(other.m_arrParamTypes);
        return *this;
    }
    ~DrawObjEventInfo() = default;
};
