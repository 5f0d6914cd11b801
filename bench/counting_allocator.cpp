// Counts the usable bytes of every block the C library's malloc family
// hands out and takes back, so that live and peak heap use can be read:
// operator new, Qt's image buffers and every library's own mallocs alike.
// The program's malloc, free, ... take the place of glibc's for the whole
// process and forward to glibc's own entry points.
#include "counting_allocator.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *p);
}

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
std::size_t g_resetLive = 0;

void add(std::size_t size)
{
    const std::size_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
}

void *counted(void *p)
{
    if (p)
        add(malloc_usable_size(p));
    return p;
}

void uncount(void *p)
{
    if (p)
        g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

bool validAlignment(std::size_t alignment)
{
    return alignment >= sizeof(void *) && (alignment & (alignment - 1)) == 0;
}

} // namespace

namespace bench {
namespace heap {

void watchLoadedModules() {}

void resetPeak()
{
    g_resetLive = g_live.load(std::memory_order_relaxed);
    g_peak.store(g_resetLive, std::memory_order_relaxed);
}

std::size_t peakAboveReset()
{
    const std::size_t peak = g_peak.load(std::memory_order_relaxed);
    return peak > g_resetLive ? std::size_t(peak - g_resetLive) : 0;
}

} // namespace heap
} // namespace bench

extern "C" {

void *malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

void free(void *p)
{
    uncount(p);
    __libc_free(p);
}

// realloc(p, 0) frees p and answers null; a failed realloc leaves p as it was.
void *realloc(void *p, std::size_t size)
{
    const std::size_t old = p ? malloc_usable_size(p) : 0;
    void *moved = __libc_realloc(p, size);
    if (moved || size == 0)
        g_live.fetch_sub(old, std::memory_order_relaxed);
    return counted(moved);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **out, std::size_t alignment, std::size_t size)
{
    if (!validAlignment(alignment))
        return EINVAL;
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = counted(p);
    return 0;
}

void *valloc(std::size_t size)
{
    return counted(__libc_memalign(std::size_t(sysconf(_SC_PAGESIZE)), size));
}

void *pvalloc(std::size_t size)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return counted(__libc_memalign(page, (size + page - 1) / page * page));
}

} // extern "C"
