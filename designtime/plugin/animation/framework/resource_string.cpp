// Strings from the plug-in's own resources, whatever module MFC currently
// takes its resources from.
#include "dialog_helpers.h"

CString LoadResString(UINT id)
{
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    CString text;
    if (!text.LoadString(id))
        text.Empty();
    AfxSetResourceHandle(previous);
    return text;
}
