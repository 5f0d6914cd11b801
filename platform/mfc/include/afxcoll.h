#pragma once
// The fixed-type arrays of MFC, as CArray instances. CObArray and CPtrArray
// hold pointers they do not own.
#include "afxtempl.h"

class CByteArray : public CArray<BYTE, BYTE> {};
class CStringArray : public CArray<CString, const CString &> {};
class CObArray : public CArray<CObject *, CObject *> {};
class CPtrArray : public CArray<void *, void *> {};
