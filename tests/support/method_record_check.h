#pragma once
// A design-time script-method record against one entry of a component's
// hand-written method list (its name, return type code and parameter type
// codes): the record's number, name, types and kind 2, a method a screen
// script calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_records.h"

// The record's texts are ASCII names.
inline std::string NarrowAscii(const CString &text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

template <class Signature>
void ExpectMethodRecord(const DrawObjMethodInfo &info, int number, const Signature &want)
{
    SCOPED_TRACE(want.name);
    EXPECT_EQ(info.m_nId, number);
    EXPECT_EQ(NarrowAscii(info.m_strName), want.name);
    EXPECT_EQ(info.m_vtReturn, want.returns);
    EXPECT_EQ(info.m_nKind, 2);
    std::vector<int> params;
    for (INT_PTR p = 0; p < info.m_arrParamTypes.GetSize(); ++p)
        params.push_back(info.m_arrParamTypes[p]);
    EXPECT_EQ(params, want.params);
}
