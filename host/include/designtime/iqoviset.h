#pragma once
// The configuration environment as the design-time plug-ins see it: the
// per-object record and the environment's service interface IQoviSet.
//
// The interfaces of this folder are virtual tables in a fixed order; every
// slot the plug-ins never call is a placeholder named reserved_N, N being the
// slot's index counted from 0. The plug-ins never delete an interface, so the
// destructors are protected and not virtual (they take no slot).
#include <afx.h>
#include <afxcoll.h>

class CDrawObjDll;
class IDesignFont;
class IMulLangManager;
class IMulLangSetUnit;
class IQoviSet;

// Owned by the environment, one per component object.
struct DrawObjDllRecord {
    CDrawObjDll *m_pObject; // the component object: Init writes it, Exit clears it
    void *m_pUnused; // not read by the plug-ins
    IQoviSet *m_pQoviSet; // must be set before Init
    void *m_pHostContext; // handed to CDrawObjDll::SetHostContext
};
static_assert(sizeof(DrawObjDllRecord) == 4 * sizeof(void *), "four pointer-sized fields");

// Variable type codes of FindVariable and SelectVariable.
enum QoviVariableType : int {
    kQoviVarGroup = -1,
    kQoviVarInteger = 1,
    kQoviVarReal = 2,
    kQoviVarText = 3,
};

class IQoviSet {
public:
    // 0: TRUE when the variable exists; id and type are written then.
    virtual BOOL FindVariable(LPCWSTR name, int *id, int *type) = 0;
    virtual void reserved_1() {}
    // 2: lets the user pick a variable of one of the offered types; writes
    // its name into *name and answers TRUE, FALSE when cancelled.
    virtual BOOL SelectVariable(CString *name, int type1, int type2, int type3, int type4, int type5) = 0;
    virtual void reserved_3() {}
    // 4: compiles an expression into the runtime's byte code (kind 2).
    virtual BOOL CompileExpression(LPCWSTR text, CByteArray *code, int kind) = 0;
    virtual void reserved_5() {}
    // 6: FALSE when the environment gives no two-float version.
    virtual BOOL GetHostVersion(float *major, float *minor) = 0;
    // 7, 8: a font object of the environment; *font is null on failure.
    virtual BOOL CreateFontObj(IDesignFont **font) = 0;
    virtual void ReleaseFontObj(IDesignFont **font) = 0;
    // 9, 10: a multi-language edit unit; *unit is null on failure.
    virtual BOOL CreateMulLangUnit(IMulLangSetUnit **unit) = 0;
    virtual void ReleaseMulLangUnit(IMulLangSetUnit **unit) = 0;
    // 11: the environment's multi-language manager (not released by callers).
    virtual BOOL GetMultiLangManager(IMulLangManager **manager) = 0;
    // 12: whether a font in the component stream carries its byte count.
    virtual BOOL GetFontStreamFlag() = 0;
    // 13: the component refers to this variable (kind 2).
    virtual void MarkVariableUsed(LPCWSTR name, int kind) = 0;
    // 14: appends the names of the project's variables and objects (kind 2).
    virtual BOOL GetObjectNames(int kind, CStringArray *names) = 0;
    virtual void reserved_15() {}
    // 16: appends the members of a group object; FALSE for an unknown group.
    virtual BOOL GetGroupMembers(LPCWSTR group, CStringArray *members) = 0;
    virtual void reserved_17() {}
    virtual void reserved_18() {}
    virtual void reserved_19() {}
    virtual void reserved_20() {}
    // 21: the environment's access-rights dialog.
    virtual void EditRights() = 0;
    // 22: the environment's help on a help id.
    virtual void ShowHelp(int helpId) = 0;
    virtual void reserved_23() {}
    virtual void reserved_24() {}
    // 25: non-zero when the text is not acceptable; the environment reports
    // the fault itself. owner: the object, page or dialog that asks.
    virtual int CheckExpression(LPCWSTR text, void *owner, int kind, int extra, int zero1, int zero2, int zero3,
                                int zero4) = 0;
    // 26-28: the check-result store of a configuration check.
    virtual void ResetCheckResult() = 0;
    // The fault at index, or two empty texts; TRUE when there is one.
    virtual BOOL GetCheckResult(CString *name, CString *message, int index) = 0;
    virtual void ReportError(LPCWSTR name, LPCWSTR message, void *owner) = 0;
    // 29: offers to define an unknown name (kind 2); TRUE: check again.
    virtual BOOL ResolveUndefinedName(CString *name, int kind) = 0;
    virtual void reserved_30() {}
    // 31: the four-part version.
    virtual BOOL GetHostVersionEx(int *a, int *b, int *c, int *d) = 0;

protected:
    ~IQoviSet() = default;
};
