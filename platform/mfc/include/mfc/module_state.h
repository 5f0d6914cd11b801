#pragma once
// Module state of the plug-in that links this layer. Each DLL that links the
// (static) layer has its own state.
//
// The instance handle defaults to the module that contains the layer's code,
// so a plug-in DLL sees its own HINSTANCE without further setup. A plug-in
// may still record the handle it is given, from its DllMain:
//
//   BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
//   {
//       if (reason == DLL_PROCESS_ATTACH) AfxSetInstanceHandle(instance);
//       return TRUE;
//   }
//
// The resource handle, where CString::LoadString and CBitmap::LoadBitmap
// look, follows the instance handle until AfxSetResourceHandle sets another.
#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
// Null returns to the default (the module that contains the layer).
void AfxSetInstanceHandle(HINSTANCE instance);

HINSTANCE AfxGetResourceHandle();
// Null returns to following the instance handle.
void AfxSetResourceHandle(HINSTANCE resources);
