#pragma once
// Core of the MFC-compatible layer: CObject with its run-time class record,
// the debugging macros and CString. Wide (UNICODE) only.
#include <windows.h>

#include "afxstr.h"

#ifndef afx_msg
#define afx_msg
#endif

struct CRuntimeClass;

// Base of the collections, GDI objects, device contexts and windows. Not
// copyable, as in MFC: arrays are copied with Copy().
class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass *GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass *runtimeClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

public:
    CObject(const CObject &) = delete;
    CObject &operator=(const CObject &) = delete;
};

// Class name, size, base and factory of a class declared with
// DECLARE_DYNAMIC / DECLARE_DYNCREATE.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject *(*m_pfnCreateObject)();
    CRuntimeClass *m_pBaseClass;

    // A new object for DECLARE_DYNCREATE classes, else null.
    CObject *CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass *base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static CRuntimeClass class##class_name;                                                                            \
    CRuntimeClass *GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject *CreateObject();

#define QOVI_IMPLEMENT_RUNTIMECLASS(class_name, base_name, factory)                                                    \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), factory,         \
                                                   RUNTIME_CLASS(base_name)};                                          \
    CRuntimeClass *class_name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) QOVI_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                                                     \
    CObject *class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    QOVI_IMPLEMENT_RUNTIMECLASS(class_name, base_name, class_name::CreateObject)

// Debug output. TRACE writes through OutputDebugStringW with CString::Format
// rules; ASSERT stops the process on a false condition. Both are active only
// in _DEBUG builds, as in MFC; VERIFY always evaluates its expression.
void AfxTraceUnchecked(LPCWSTR format, ...);
template <class... Args>
void AfxTrace(LPCWSTR format, const Args &...args)
{
    AfxTraceUnchecked(format, qovi_mfc_detail::FormatArg(args)...);
}
[[noreturn]] void AfxAssertFailedLine(LPCSTR file, int line);

#ifdef _DEBUG
#define TRACE(...) ::AfxTrace(__VA_ARGS__)
#define ASSERT(f)                                                                                                      \
    do {                                                                                                               \
        if (!(f))                                                                                                      \
            ::AfxAssertFailedLine(__FILE__, __LINE__);                                                                 \
    } while (0)
#define VERIFY(f) ASSERT(f)
#else
#define TRACE(...) ((void)0)
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif
