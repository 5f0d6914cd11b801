// The script-table records the framework fills: their defaults and copies.
#include "drawobj_exports.h"
#include "script_records.h"

#include <gtest/gtest.h>

namespace {

// A default method record has empty texts, id -1, no parameter types, and the fixed values 24 for
// the return type and 2 for the kind.
TEST(ScriptRecords, MethodDefaults)
{
    const DrawObjMethodInfo method;
    EXPECT_TRUE(method.m_strName.IsEmpty());
    EXPECT_TRUE(method.m_strDescription.IsEmpty());
    EXPECT_EQ(method.m_nId, -1);
    EXPECT_EQ(method.m_vtReturn, 24);
    EXPECT_EQ(method.m_nKind, 2);
    EXPECT_EQ(method.m_arrParamTypes.GetSize(), 0);
}

// Property and event records share the defaults id -1 and type 24. The property's three plain
// values start at zero.
TEST(ScriptRecords, PropertyAndEventDefaults)
{
    const DrawObjPropInfo property;
    EXPECT_EQ(property.m_nValue1, 0);
    EXPECT_EQ(property.m_nValue2, 0);
    EXPECT_EQ(property.m_vtType, 24);
    EXPECT_EQ(property.m_nValue3, 0);
    EXPECT_EQ(property.m_nId, -1);
    const DrawObjEventInfo event;
    EXPECT_EQ(event.m_nId, -1);
    EXPECT_EQ(event.m_vtType, 24);
    EXPECT_EQ(event.m_arrParamTypes.GetSize(), 0);
}

// The copy constructor and assignment must both copy the parameter array itself. After the
// source's first type and its name change, both the copy and the assigned record still hold the
// old values. The numbers compared are the constants as stored: SCRIPT_TYPE_INT as 3 and
// SCRIPT_TYPE_STRING as 8.
TEST(ScriptRecords, CopiesAreDeepAndIndependent)
{
    DrawObjMethodInfo method;
    method.m_strName = L"AddXYDataFromFile";
    method.m_strDescription = L"从指定的文件中加载曲线数据";
    method.m_nId = 2;
    method.m_vtReturn = SCRIPT_TYPE_INT;
    method.m_arrParamTypes.Add(SCRIPT_TYPE_INT);
    method.m_arrParamTypes.Add(SCRIPT_TYPE_STRING);

    DrawObjMethodInfo copy(method);
    DrawObjMethodInfo assigned;
    assigned = method;
    method.m_arrParamTypes.SetAt(0, SCRIPT_TYPE_VARIABLE_REF);
    method.m_strName = L"changed";
    for (const DrawObjMethodInfo *record : {&copy, &assigned}) {
        EXPECT_EQ(record->m_strName, CString(L"AddXYDataFromFile"));
        EXPECT_EQ(record->m_strDescription, CString(L"从指定的文件中加载曲线数据"));
        EXPECT_EQ(record->m_nId, 2);
        EXPECT_EQ(record->m_vtReturn, 3);
        ASSERT_EQ(record->m_arrParamTypes.GetSize(), 2);
        EXPECT_EQ(record->m_arrParamTypes[0], 3);
        EXPECT_EQ(record->m_arrParamTypes[1], 8);
    }

    // The event copy keeps its value and its own parameter list after the source list is emptied.
    DrawObjEventInfo event;
    event.m_nValue = 9;
    event.m_arrParamTypes.Add(SCRIPT_TYPE_NUMBER_ARRAY);
    DrawObjEventInfo eventCopy(event);
    event.m_arrParamTypes.RemoveAll();
    EXPECT_EQ(eventCopy.m_nValue, 9);
    ASSERT_EQ(eventCopy.m_arrParamTypes.GetSize(), 1);
    EXPECT_EQ(eventCopy.m_arrParamTypes[0], 0x10E);
}

// Records go into the list by value. Element 1's id can be changed in place, and each element
// holds its own copy of the double parameter type, read back as 5.
TEST(ScriptRecords, FitTheEnvironmentsLists)
{
    DrawObjMethodList methods;
    DrawObjMethodInfo method;
    method.m_arrParamTypes.Add(SCRIPT_TYPE_DOUBLE);
    for (int i = 0; i < 3; ++i)
        methods.Add(method);
    methods[1].m_nId = 1;
    EXPECT_EQ(methods.GetSize(), 3);
    EXPECT_EQ(methods[1].m_nId, 1);
    EXPECT_EQ(methods[2].m_arrParamTypes[0], 5);
}

} // namespace
