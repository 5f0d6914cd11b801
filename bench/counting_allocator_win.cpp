// Counts the usable bytes of every block the C runtime's malloc family
// hands out and takes back, so that live and peak heap use can be read:
// operator new, Qt's image buffers and every DLL's own mallocs alike. On
// Windows each module calls msvcrt.dll's functions through its import
// table, so the counting functions take their places in the tables of the
// modules loaded when watchLoadedModules runs.
#include "counting_allocator.h"

#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <cstring>

namespace {

struct Crt {
    void *(__cdecl *malloc)(std::size_t);
    void *(__cdecl *calloc)(std::size_t, std::size_t);
    void *(__cdecl *realloc)(void *, std::size_t);
    void(__cdecl *free)(void *);
    std::size_t(__cdecl *msize)(void *);
};

template <typename F>
F function(HMODULE module, const char *name)
{
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

const Crt &crt()
{
    static const Crt c = [] {
        const HMODULE m = GetModuleHandleA("msvcrt.dll");
        return Crt{function<decltype(Crt::malloc)>(m, "malloc"), function<decltype(Crt::calloc)>(m, "calloc"),
                   function<decltype(Crt::realloc)>(m, "realloc"), function<decltype(Crt::free)>(m, "free"),
                   function<decltype(Crt::msize)>(m, "_msize")};
    }();
    return c;
}

// Signed: a block from before the tables were patched may be freed after.
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
long long g_resetLive = 0;

void add(void *p)
{
    if (!p)
        return;
    const long long size = static_cast<long long>(crt().msize(p));
    const long long live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
}

void sub(std::size_t size)
{
    g_live.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
}

void *__cdecl countingMalloc(std::size_t size)
{
    void *p = crt().malloc(size);
    add(p);
    return p;
}

void *__cdecl countingCalloc(std::size_t count, std::size_t size)
{
    void *p = crt().calloc(count, size);
    add(p);
    return p;
}

void __cdecl countingFree(void *p)
{
    if (p)
        sub(crt().msize(p));
    crt().free(p);
}

// realloc(p, 0) frees p and answers null; a failed realloc leaves p as it was.
void *__cdecl countingRealloc(void *p, std::size_t size)
{
    const std::size_t old = p ? crt().msize(p) : 0;
    void *moved = crt().realloc(p, size);
    if (moved || size == 0)
        sub(old);
    add(moved);
    return moved;
}

void *replacementFor(const char *name)
{
    const struct {
        const char *name;
        void *function;
    } table[] = {{"malloc", reinterpret_cast<void *>(countingMalloc)},
                 {"calloc", reinterpret_cast<void *>(countingCalloc)},
                 {"realloc", reinterpret_cast<void *>(countingRealloc)},
                 {"free", reinterpret_cast<void *>(countingFree)}};
    for (const auto &entry : table)
        if (std::strcmp(name, entry.name) == 0)
            return entry.function;
    return nullptr;
}

void patchSlot(IMAGE_THUNK_DATA *slot, void *function)
{
    DWORD old = 0;
    if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &old))
        return;
    slot->u1.Function = reinterpret_cast<ULONG_PTR>(function);
    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, old, &old);
}

// The module's imports of msvcrt.dll's malloc family go to the counting functions.
void patchModule(HMODULE module)
{
    auto *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return;
    for (auto *d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<const char *>(base + d->Name), "msvcrt.dll") != 0 || !d->OriginalFirstThunk)
            continue;
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto *byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (void *function = replacementFor(reinterpret_cast<const char *>(byName->Name)))
                patchSlot(slots, function);
        }
    }
}

} // namespace

namespace bench {
namespace heap {

void watchLoadedModules()
{
    crt();
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes))
        return;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 1024; ++i)
        patchModule(modules[i]);
}

void resetPeak()
{
    g_resetLive = g_live.load(std::memory_order_relaxed);
    g_peak.store(g_resetLive, std::memory_order_relaxed);
}

std::size_t peakAboveReset()
{
    const long long peak = g_peak.load(std::memory_order_relaxed);
    return peak > g_resetLive ? std::size_t(peak - g_resetLive) : 0;
}

} // namespace heap
} // namespace bench
