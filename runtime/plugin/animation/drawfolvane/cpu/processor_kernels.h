#pragma once
// The one place that says which processor-specific kernels this build holds
// and which of them this processor runs. Each answer is taken once per
// process. QOVI_PORTABLE_KERNELS=1 in the environment turns every kernel
// off, so that the portable path, the one the panels run, is what runs.
namespace XYPictureDomain {

enum class ProcessorKernel {
    Sse2, // every x86-64 processor
    Avx2,
    Avx512, // F, BW, CD and VL
};

// True when the build holds kernels of that instruction set, the processor
// runs it, and the portable path is not forced.
bool processorKernelRuns(ProcessorKernel kernel);

// True when QOVI_PORTABLE_KERNELS forces the portable path.
bool portableKernelsForced();

} // namespace XYPictureDomain
