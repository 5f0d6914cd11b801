#pragma once
// Shared by the framework's export sources only.
#include "drawobj_dll_exports.h"

// The record's component object; null without record or object.
inline CDrawObjDll *ObjectOf(const DrawObjDllRecord *record)
{
    return record != nullptr ? record->m_pObject : nullptr;
}
