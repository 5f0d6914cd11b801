// Copies of the script-table records (their type arrays are not copyable by
// themselves).
#include "script_records.h"

// CArray cannot be copy-constructed, so the strings and scalars are copied in the initializer list
// and the parameter types by Copy, which sizes this array to the source and copies each element.
DrawObjMethodInfo::DrawObjMethodInfo(const DrawObjMethodInfo& other)
    : m_strName(other.m_strName),
      m_strDescription(other.m_strDescription),
      m_nId(other.m_nId),
      m_vtReturn(other.m_vtReturn),
      m_nKind(other.m_nKind)
{
    m_arrParamTypes.Copy(other.m_arrParamTypes);
}

// Every member is overwritten, the parameter types included, so no entry of the old list remains.
DrawObjMethodInfo& DrawObjMethodInfo::operator=(const DrawObjMethodInfo& other)
{
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_nId = other.m_nId;
    m_vtReturn = other.m_vtReturn;
    m_nKind = other.m_nKind;
    m_arrParamTypes.Copy(other.m_arrParamTypes);
    return *this;
}

// Same scheme as the method record: the members first, then the type codes by Copy.
DrawObjEventInfo::DrawObjEventInfo(const DrawObjEventInfo& other)
    : m_strName(other.m_strName),
      m_strDescription(other.m_strDescription),
      m_nId(other.m_nId),
      m_nValue(other.m_nValue),
      m_vtType(other.m_vtType)
{
    m_arrParamTypes.Copy(other.m_arrParamTypes);
}

DrawObjEventInfo& DrawObjEventInfo::operator=(const DrawObjEventInfo& other)
{
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_nId = other.m_nId;
    m_nValue = other.m_nValue;
    m_vtType = other.m_vtType;
    m_arrParamTypes.Copy(other.m_arrParamTypes);
    return *this;
}
