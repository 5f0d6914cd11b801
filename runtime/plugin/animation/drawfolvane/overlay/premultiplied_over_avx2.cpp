// The AVX2 kernel of the blend of premultiplied spans: this file alone is
// compiled for AVX2, and called only where the processor has it.
#include "premultiplied_over.h"
#include "premultiplied_over_avx2_ops.h"

namespace XYPictureDomain {

void blendSpansAvx2(unsigned char *bits, std::ptrdiff_t stride, const OverSpans &spans)
{
    blendSpansWith<VectorKernel<Avx2Ops>>(bits, stride, spans);
}

} // namespace XYPictureDomain
