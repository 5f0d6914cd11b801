// Import-table redirection of OutputDebugString for qoviset.exe.
#include "debug_capture.h"

#include <cstring>

#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

// A function-local static, so the sink exists before the first captured call whatever order other
// files' statics are built in. set_debug_sink replaces it, and both capture functions read it on
// every call.
DebugSink &sink()
{
    static DebugSink s;
    return s;
}

// Sits in the redirected import slots in place of OutputDebugStringW, so it keeps the Windows
// calling convention. Text arriving while no sink is set is dropped.
void WINAPI captured_wide(LPCWSTR text)
{
    if (text && sink())
        sink()(utf8_of(text));
}

void WINAPI captured_narrow(LPCSTR text)
{
    if (!text || !sink())
        return;
    // With no buffer and -1 as the length, the first call asks for the size including the
    // terminator. For "ab" n is 3, so after the second call the trailing NUL is popped and two
    // wide characters remain.
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
    if (!wide.empty())
        wide.pop_back(); // the terminator
    sink()(utf8_of(wide));
}

bool is_kernel_module(const char *name)
{
    // 11 is the length of "api-ms-win-", so any API-set name the module imports through also
    // counts.
    return _stricmp(name, "kernel32.dll") == 0 || _stricmp(name, "kernelbase.dll") == 0 ||
           _strnicmp(name, "api-ms-win-", 11) == 0;
}

bool write_slot(ULONGLONG *slot, void *replacement)
{
    // Import slots are usually on read-only pages after loading, so the page is made writable for
    // the single 8-byte write and then given its old protection back. A failed restore still
    // counts as a change.
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old))
        return false;
    *slot = reinterpret_cast<ULONGLONG>(replacement);
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, old, &ignored);
    return true;
}

// Where the loader may have bound the function, for tables without names.
bool is_bound_address(ULONGLONG address, const char *function)
{
    // With no names to go by, a slot matches when it holds the address either module exports under
    // the function's name.
    for (const wchar_t *module : {L"kernel32.dll", L"kernelbase.dll"}) {
        if (HMODULE m = GetModuleHandleW(module))
            if (FARPROC p = GetProcAddress(m, function))
                if (reinterpret_cast<ULONGLONG>(p) == address)
                    return true;
    }
    return false;
}

const IMAGE_NT_HEADERS64 *nt_headers(const BYTE *base)
{
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    // Only 64-bit images pass; for any other header the caller changes nothing and answers 0.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return nullptr;
    return nt;
}

} // namespace

void set_debug_sink(DebugSink s)
{
    sink() = std::move(s);
}

int redirect_kernel_import(HMODULE module, const char *function, void *replacement)
{
    if (!module)
        return 0;
    BYTE *base = reinterpret_cast<BYTE *>(module);
    const IMAGE_NT_HEADERS64 *nt = nt_headers(base);
    if (!nt || nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return 0;
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return 0;
    int changed = 0;
    // The descriptor array ends at the first entry whose Name is 0.
    for (auto *d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress); d->Name != 0; ++d) {
        if (!is_kernel_module(reinterpret_cast<const char *>(base + d->Name)))
            continue;
        auto *slot = reinterpret_cast<IMAGE_THUNK_DATA64 *>(base + d->FirstThunk);
        // OriginalFirstThunk lists the import names in step with the FirstThunk slots; when it is
        // 0, slots are matched by address instead.
        const auto *names = d->OriginalFirstThunk
                                ? reinterpret_cast<const IMAGE_THUNK_DATA64 *>(base + d->OriginalFirstThunk)
                                : nullptr;
        for (; slot->u1.Function != 0; ++slot) {
            bool match;
            if (names) {
                const ULONGLONG entry = names->u1.AddressOfData;
                // Advanced before the test, so names stays in step with slot even for entries that
                // do not match.
                ++names;
                // An import by ordinal carries no name and never matches.
                match = !IMAGE_SNAP_BY_ORDINAL64(entry) &&
                        std::strcmp(reinterpret_cast<const char *>(
                                        reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + entry)->Name),
                                    function) == 0;
            } else {
                match = is_bound_address(slot->u1.Function, function);
            }
            if (match && write_slot(&slot->u1.Function, replacement))
                ++changed;
        }
    }
    return changed;
}

int capture_debug_output(HMODULE module)
{
    // The sum over both functions. 0 means neither import was found or the module is not a 64-bit
    // image.
    return redirect_kernel_import(module, "OutputDebugStringW", reinterpret_cast<void *>(&captured_wide)) +
           redirect_kernel_import(module, "OutputDebugStringA", reinterpret_cast<void *>(&captured_narrow));
}

} // namespace designtime
} // namespace qovi
