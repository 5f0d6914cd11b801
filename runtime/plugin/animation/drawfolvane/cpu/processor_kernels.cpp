/*
 * Reports which vector kernels the processor can run. Each kernel is probed once, and the
 * QOVI_PORTABLE_KERNELS environment variable can turn them all off.
 */
#include "processor_kernels.h"

#include <cstdlib>
#include <cstring>

namespace XYPictureDomain {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// A build already compiled for SSE2 needs no runtime check for it. AVX-512 counts only when all
// four subsets are present, and non-x86 builds report none.
bool processorHas(ProcessorKernel kernel)
{
    switch (kernel) {
    case ProcessorKernel::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return __builtin_cpu_supports("sse2");
#endif
    case ProcessorKernel::Avx2: return __builtin_cpu_supports("avx2");
    case ProcessorKernel::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512vl");
    }
    return false;
}
#else
bool processorHas(ProcessorKernel)
{
    return false;
}
#endif

} // namespace

bool portableKernelsForced()
{
    // Any non-empty value other than "0" forces portable kernels. It is read once, so later
    // environment changes have no effect.
    static const bool forced = [] {
        const char *value = std::getenv("QOVI_PORTABLE_KERNELS");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return forced;
}

bool processorKernelRuns(ProcessorKernel kernel)
{
    // Indexed by the enum's value, so its order must stay Sse2, Avx2, Avx512.
    static const bool runs[] = {
        processorHas(ProcessorKernel::Sse2),
        processorHas(ProcessorKernel::Avx2),
        processorHas(ProcessorKernel::Avx512),
    };
    return !portableKernelsForced() && runs[static_cast<int>(kernel)];
}

} // namespace XYPictureDomain
