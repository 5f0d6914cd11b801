#pragma once
// CDrawObjDll: the design-time object base that the exports dispatch to. A
// component derives from it, gives GetVersion and overrides what it needs;
// the virtual table's order is the one the plug-ins have always had.
#include <afxwin.h>

#include "qoviset_interfaces.h"

#include "owner_archive.h"

class CDrawObjDll {
public:
    // Throws the integer 1111 when the environment interface is null.
    explicit CDrawObjDll(IQoviSet *qoviSet);
    virtual ~CDrawObjDll();

    CDrawObjDll(const CDrawObjDll &) = delete;
    CDrawObjDll &operator=(const CDrawObjDll &) = delete;

    virtual void SetIQoviSet(IQoviSet *qoviSet);
    // The record's second host pointer; the framework keeps nothing of it.
    virtual void SetHostContext(void *context);
    virtual void SetObjRecord(DrawObjDllRecord *record);
    virtual void DrawSet(CDC *dc, RECT *rect);
    virtual int Generate();
    virtual BOOL OnEditProperties();
    // The stream header; a component writes or reads its body after it.
    virtual void Serialize(COwnerArchive *archive);
    virtual int ExchangeVersion(double *outFrameworkVersion, double hostVersion);
    // The component's object version.
    virtual int GetVersion() = 0;
    virtual int replaceName(int kind, const CString &oldName, const CString &newName);
    virtual int replaceText(const CString &find, const CString &replacement, const ObjectMatcher &matcher);
    virtual BOOL findText(const CString &find, const ObjectMatcher &matcher);
    virtual void ChangeCellToObj(DrawObjDllRecord *record, int value1, RECT rect, int value2);
    virtual void ChangeObjToCell(DrawObjDllRecord *record, int value1, RECT rect, int value2);
    virtual void ChangeFontCellToObj(DrawObjDllRecord *record, int value, RECT rect);
    virtual void ChangeFontObjToCell(DrawObjDllRecord *record, int value, RECT rect);
    virtual BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle);
    virtual BOOL MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc);
    virtual BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount);
    virtual BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle);
    virtual BOOL registerProperty(IPropertyRegister *panel, DrawObjDllRecord *record, void *key);
    virtual BOOL setProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key);
    virtual BOOL getProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key, void *secondKey);
    virtual BOOL setComponents(DrawObjDllRecord *record, void *components);
    // TRUE only for the environment's own operation-logging components.
    virtual BOOL isSupportOperationLog();

    // The framework version of the stream last read, else of this plug-in.
    double GetDllVersion() const { return m_dFrameworkVersion; }
    // The older header of two doubles (no object version, no check).
    void SerializeVersions(COwnerArchive *archive);

    // The three header fields, as a load or store leaves them.
    struct VersionState {
        int storedVersion;
        double frameworkVersion;
        double hostVersion;
    };
    VersionState GetVersionState() const { return {m_nStoredVersion, m_dFrameworkVersion, m_dHostVersion}; }
    void SetVersionState(const VersionState &state)
    {
        m_nStoredVersion = state.storedVersion;
        m_dFrameworkVersion = state.frameworkVersion;
        m_dHostVersion = state.hostVersion;
    }

    IQoviSet *GetIQoviSet() const { return m_pQoviSet; }
    DrawObjDllRecord *GetObjRecord() const { return m_pObjRecord; }
    int GetStoredVersion() const { return m_nStoredVersion; }
    double GetStoredHostVersion() const { return m_dHostVersion; }

protected:
    // An object without an environment, for components that build one apart.
    CDrawObjDll();

    // major + minor / 100 of the environment, or -1.0 when it gives none.
    double QueryHostVersion() const;

    IQoviSet *m_pQoviSet;
    DrawObjDllRecord *m_pObjRecord = nullptr;
    // Version state of the stream header.
    int m_nStoredVersion = -1;
    int m_nFlag = 1; // never read
    double m_dFrameworkVersion;
    double m_dHostVersion = -1.0;
};

// Written once by each component.
// The record's object, or a new component object stored into the record
// (null when none could be made); the constructor's exceptions pass.
CDrawObjDll *CreateDrawObjDll(DrawObjDllRecord *record);
extern "C" BOOL GetObjName(CString *out);
