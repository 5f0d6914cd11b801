// The blend of premultiplied spans: SSE2 where the processor has it (every
// x86-64 one), AVX2 and AVX-512 from files of their own where the processor
// has those, one pixel at a time everywhere.
#include "premultiplied_over.h"

#include "premultiplied_over_kernels.h"
#include "cpu/processor_kernels.h"

namespace XYPictureDomain {

#if defined(QOVI_OVER_AVX2)
void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);
void blendSpansAvx512(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans);
#endif

bool overKernelAvailable(OverKernel kernel)
{
    switch (kernel) {
#if defined(QOVI_OVER_AVX2)
    case OverKernel::Avx512:
        // Its narrower steps are the AVX2 kernel's.
        return processorKernelRuns(ProcessorKernel::Avx512) && processorKernelRuns(ProcessorKernel::Avx2);
    case OverKernel::Avx2: return processorKernelRuns(ProcessorKernel::Avx2);
#else
    case OverKernel::Avx512:
    case OverKernel::Avx2:
        return false;
#endif
    case OverKernel::Sse2:
#if defined(__SSE2__)
        return processorKernelRuns(ProcessorKernel::Sse2);
#else
        return false;
#endif
    case OverKernel::Scalar:
        return true;
    }
    return false;
}

bool blendSpansBy(OverKernel kernel, unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
    if (!overKernelAvailable(kernel))
        return false;
    switch (kernel) {
#if defined(QOVI_OVER_AVX2)
    case OverKernel::Avx512:
        blendSpansAvx512(bits, stride, spans);
        return true;
    case OverKernel::Avx2:
        blendSpansAvx2(bits, stride, spans);
        return true;
#endif
#if defined(__SSE2__)
    case OverKernel::Sse2:
        blendSpansWith<VectorKernel<Sse2Ops>>(bits, stride, spans);
        return true;
#endif
    case OverKernel::Scalar:
        blendSpansWith<ScalarKernel>(bits, stride, spans);
        return true;
    default:
        return false;
    }
}

void blendSpans(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
    static const OverKernel widest = [] {
        for (OverKernel kernel : {OverKernel::Avx512, OverKernel::Avx2, OverKernel::Sse2})
            if (overKernelAvailable(kernel))
                return kernel;
        return OverKernel::Scalar;
    }();
    blendSpansBy(widest, bits, stride, spans);
}

} // namespace XYPictureDomain
