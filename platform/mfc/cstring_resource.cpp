// CString::LoadString: string resources of the current resource module.
#include "mfc_private.h"

BOOL CString::LoadString(UINT id)
{
    return LoadString(AfxGetResourceHandle(), id);
}

BOOL CString::LoadString(HINSTANCE module, UINT id)
{
    // With a zero buffer size LoadStringW answers a pointer into the resource
    // itself, so strings of any length load whole.
    const wchar_t *resource = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr)
        return FALSE;
    m_text.assign(resource, static_cast<size_t>(length));
    return TRUE;
}
