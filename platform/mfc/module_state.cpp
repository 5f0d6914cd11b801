// Instance and resource handles of the module that links the layer.
#include "mfc_private.h"

namespace {

HINSTANCE g_instance = nullptr;
HINSTANCE g_resources = nullptr;

// The module whose code holds this function: the plug-in DLL (or program)
// that the static layer is linked into.
HINSTANCE ContainingModule()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ContainingModule), &module);
    return module;
}

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return g_instance != nullptr ? g_instance : ContainingModule();
}

void AfxSetInstanceHandle(HINSTANCE instance)
{
    g_instance = instance;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resources != nullptr ? g_resources : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    g_resources = resources;
}
