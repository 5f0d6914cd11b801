// A tiny design-time plug-in for qoviset.exe's end-to-end test: the exports
// its steps call, each doing just enough to show that the tool passes the
// record, the environment, the stream bytes and the debugger text through.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <type_traits>

#include <afxwin.h>

#include "drawobj_exports.h"

extern "C" {
__declspec(dllexport) BOOL Init(DrawObjDllRecord *record);
__declspec(dllexport) BOOL Serialize(DrawObjDllRecord *record, CByteArray *bytes, BOOL store);
__declspec(dllexport) int SvrGetVersionInfo(DrawObjDllRecord *record, double *out, void *, void *);
__declspec(dllexport) BOOL Exit(DrawObjDllRecord *record);
__declspec(dllexport) BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount);
__declspec(dllexport) BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle);
__declspec(dllexport) BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle);
__declspec(dllexport) BOOL
    MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc);
}

static_assert(std::is_same_v<decltype(&Init), InitFn>);
static_assert(std::is_same_v<decltype(&Serialize), SerializeFn>);
static_assert(std::is_same_v<decltype(&SvrGetVersionInfo), SvrGetVersionInfoFn>);
static_assert(std::is_same_v<decltype(&Exit), ExitFn>);
static_assert(std::is_same_v<decltype(&GetHandleCount), GetHandleCountFn>);
static_assert(std::is_same_v<decltype(&GetHandle), GetHandleFn>);
static_assert(std::is_same_v<decltype(&GetHandleCursor), GetHandleCursorFn>);
static_assert(std::is_same_v<decltype(&MoveHandleTo), MoveHandleToFn>);

namespace {

// The object's whole state: its stream.
CByteArray &saved()
{
    static CByteArray bytes;
    return bytes;
}

bool holds_text(const CByteArray &bytes, const char *text)
{
    const size_t n = std::strlen(text);
    return static_cast<size_t>(bytes.GetSize()) == n && std::memcmp(bytes.GetData(), text, n) == 0;
}

} // namespace

BOOL Init(DrawObjDllRecord *record)
{
    OutputDebugStringW(L"名称");
    if (!record || !record->m_pQoviSet)
        return FALSE;
    wchar_t line[32];
    std::swprintf(line, 32, L"ui=%04X", static_cast<unsigned>(GetThreadUILanguage()));
    OutputDebugStringW(line);
    float major = 0, minor = 0;
    if (record->m_pQoviSet->GetHostVersion(&major, &minor))
        return major >= 3.3f ? TRUE : FALSE;
    int a = 0, b = 0, c = 0, d = 0;
    record->m_pQoviSet->GetHostVersionEx(&a, &b, &c, &d);
    return a >= 3 ? TRUE : FALSE;
}

// Load keeps the bytes (the stream "throw" throws the integer 1111, "crash"
// writes through a null pointer); store hands them back.
BOOL Serialize(DrawObjDllRecord *record, CByteArray *bytes, BOOL store)
{
    if (!record || !bytes)
        return FALSE;
    if (store) {
        if (saved().IsEmpty())
            return FALSE;
        bytes->Copy(saved());
        return TRUE;
    }
    if (holds_text(*bytes, "throw"))
        throw 1111;
    if (holds_text(*bytes, "refuse"))
        return FALSE;
    if (holds_text(*bytes, "crash"))
        *static_cast<volatile int *>(nullptr) = 1;
    saved().Copy(*bytes);
    return TRUE;
}

int SvrGetVersionInfo(DrawObjDllRecord *record, double *out, void *, void *)
{
    if (!record || !out)
        return 0;
    *out = 3.314317;
    return 1;
}

BOOL Exit(DrawObjDllRecord *record)
{
    if (!record || !record->m_pQoviSet)
        return FALSE;
    record->m_pQoviSet->ReportError(L"对象", L"已删除", nullptr);
    return TRUE;
}

// Two handles: 1 is the environment's own (the fixture answers FALSE), 2 is
// a column border at x = 10 + width, dragged sideways with the size cursor.
namespace {
int g_width = 30;
}

BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount)
{
    if (!record || !count || !secondCount)
        return FALSE;
    *count = 2;
    *secondCount = 0;
    return TRUE;
}

BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle)
{
    if (!record || !out || handle != 2)
        return FALSE;
    *out = POINT{10 + g_width, 5};
    return TRUE;
}

BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle)
{
    if (!record || !out || handle != 2)
        return FALSE;
    *out = LoadCursorW(nullptr, IDC_SIZEWE);
    return *out != nullptr;
}

// The guide line goes into the environment's DC, which must be a real one.
BOOL MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc)
{
    (void)y;
    if (!record || !objectRect || handle != 2 || !dc)
        return FALSE;
    g_width = x - objectRect->left - 10;
    return MoveToEx(dc->GetSafeHdc(), x, objectRect->top, nullptr) && LineTo(dc->GetSafeHdc(), x, objectRect->bottom);
}
