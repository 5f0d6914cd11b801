// Import redirection of GetDeviceCaps for a chosen screen resolution.
#include "screen_dpi.h"

namespace qovi {
namespace designtime {

namespace {

using GetDeviceCapsFunction = int(WINAPI *)(HDC, int);

// This holds gdi32's GetDeviceCaps and is set before any import slot is rewritten, so the
// replacement never calls through a null pointer.
GetDeviceCapsFunction g_original = nullptr;
// There is one set of values for the whole process; a later RedirectScreenDpi call changes the
// answers for every module already redirected.
ScreenDpiValues g_dpi{96, 96};

int WINAPI ScreenDpiGetDeviceCaps(HDC dc, int index)
{
    // The device kind is asked through the original function. Only the LOGPIXELS queries of raster
    // displays get the chosen values; printers and all other indexes get gdi32's answer.
    const bool resolution = index == LOGPIXELSX || index == LOGPIXELSY;
    if (resolution && g_original(dc, TECHNOLOGY) == DT_RASDISPLAY)
        return index == LOGPIXELSX ? g_dpi.horizontal : g_dpi.vertical;
    return g_original(dc, index);
}

// The import table may not be writable after loading, so the slot is made writable for the write
// and its protection is then restored.
bool WriteImportAddress(ULONG_PTR *slot, ULONG_PTR address)
{
    DWORD oldProtection = 0;
    if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection))
        return false;
    *slot = address;
    ::VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
    return true;
}

} // namespace

bool RedirectScreenDpi(HMODULE module, ScreenDpiValues dpi)
{
    HMODULE gdi = ::GetModuleHandleW(L"gdi32.dll");
    if (module == nullptr || gdi == nullptr)
        return false;
    const auto original = reinterpret_cast<ULONG_PTR>(::GetProcAddress(gdi, "GetDeviceCaps"));
    const auto replacement = reinterpret_cast<ULONG_PTR>(&ScreenDpiGetDeviceCaps);
    if (original == 0)
        return false;

    auto *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;

    g_dpi = dpi;
    bool redirected = false;
    // Slots are matched by the address gdi32 exports, not by name, so a GetDeviceCaps import is
    // found under any descriptor of the module.
    for (auto *entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        for (auto *slot = reinterpret_cast<ULONG_PTR *>(base + entry->FirstThunk); *slot != 0; ++slot) {
            // Already redirected by an earlier call: only the values change.
            if (*slot == replacement)
                redirected = true;
            if (*slot != original)
                continue;
            g_original = reinterpret_cast<GetDeviceCapsFunction>(original);
            redirected = WriteImportAddress(slot, replacement) || redirected;
        }
    }
    return redirected;
}

} // namespace designtime
} // namespace qovi
