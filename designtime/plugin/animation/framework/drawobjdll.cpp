// The base behaviour of CDrawObjDll's operations.
#include "drawobjdll.h"

#include "framework_revision.h"

// m_dFrameworkVersion starts as this plug-in's revision, so GetDllVersion answers that until a
// stream header overwrites it.
CDrawObjDll::CDrawObjDll(IQoviSet *qoviSet)
    : m_pQoviSet(qoviSet), m_dFrameworkVersion(ThisFrameworkRevision().frameworkVersion)
{
    // Init catches the 1111 and returns FALSE, so a record without an environment fails to load
    // instead of yielding an object.
    if (qoviSet == nullptr)
        throw 1111;
}

// m_pQoviSet stays null until SetIQoviSet; the exports set it before Exit, OnEditProperties and
// Generate.
CDrawObjDll::CDrawObjDll() : m_pQoviSet(nullptr), m_dFrameworkVersion(ThisFrameworkRevision().frameworkVersion) {}

CDrawObjDll::~CDrawObjDll() = default;

void CDrawObjDll::SetIQoviSet(IQoviSet *qoviSet)
{
    m_pQoviSet = qoviSet;
}
void CDrawObjDll::SetHostContext(void * /*context*/) {}
void CDrawObjDll::SetObjRecord(DrawObjDllRecord *record)
{
    m_pObjRecord = record;
}
void CDrawObjDll::DrawSet(CDC * /*dc*/, RECT * /*rect*/) {}
// The Generate export answers 0 for a record without an object and this 1 otherwise, unless a
// component overrides it.
int CDrawObjDll::Generate()
{
    return 1;
}
// TRUE without showing anything, so the OnEditProperties export reports a finished edit for a
// component that has no property dialog of its own.
BOOL CDrawObjDll::OnEditProperties()
{
    return TRUE;
}

int CDrawObjDll::replaceName(int, const CString &, const CString &)
{
    return 0;
}
int CDrawObjDll::replaceText(const CString &, const CString &, const ObjectMatcher &)
{
    return 0;
}
BOOL CDrawObjDll::findText(const CString &, const ObjectMatcher &)
{
    return FALSE;
}

void CDrawObjDll::ChangeCellToObj(DrawObjDllRecord *, int, RECT, int) {}
void CDrawObjDll::ChangeObjToCell(DrawObjDllRecord *, int, RECT, int) {}
void CDrawObjDll::ChangeFontCellToObj(DrawObjDllRecord *, int, RECT) {}
void CDrawObjDll::ChangeFontObjToCell(DrawObjDllRecord *, int, RECT) {}

// The handle operations answer FALSE, the same value the exports give when the record has no
// object.
BOOL CDrawObjDll::GetHandle(DrawObjDllRecord *, POINT *, int)
{
    return FALSE;
}
BOOL CDrawObjDll::MoveHandleTo(DrawObjDllRecord *, const RECT *, int, int, int, CDC *)
{
    return FALSE;
}
BOOL CDrawObjDll::GetHandleCount(DrawObjDllRecord *, int *, int *)
{
    return FALSE;
}
BOOL CDrawObjDll::GetHandleCursor(DrawObjDllRecord *, HCURSOR *, int)
{
    return FALSE;
}

BOOL CDrawObjDll::registerProperty(IPropertyRegister *, DrawObjDllRecord *, void *)
{
    return FALSE;
}
BOOL CDrawObjDll::setProperty(IPropertyValues *, DrawObjDllRecord *, void *)
{
    return FALSE;
}
BOOL CDrawObjDll::getProperty(IPropertyValues *, DrawObjDllRecord *, void *, void *)
{
    return FALSE;
}
BOOL CDrawObjDll::setComponents(DrawObjDllRecord *, void *)
{
    return FALSE;
}

// Takes the text before '[' of GetObjName: "配方[1.0]" gives Find 2 and kind "配方", which matches; a
// name with no '[' gives an empty kind and FALSE, as does a failed GetObjName.
BOOL CDrawObjDll::isSupportOperationLog()
{
    CString name;
    if (!GetObjName(&name))
        return FALSE;
    const int bracket = name.Find(L'[');
    const CString kind = bracket < 0 ? CString() : name.Left(bracket);
    static const wchar_t *const kLoggingComponents[] = {L"配方", L"键盘按钮", L"报警浏览"};
    for (const wchar_t *component : kLoggingComponents)
        if (kind.CompareNoCase(component) == 0)
            return TRUE;
    return FALSE;
}
