// The short fields' kernels: one field at a time everywhere, eight at a time
// from a file of its own where the processor has AVX-512.
#include "csv_short_fields.h"

#include "cpu/processor_kernels.h"
#include "csv_decimal.h"

namespace XYPictureDomain {

#if defined(QOVI_CSV_AVX512)
// The AVX-512 kernels live in a file compiled for that instruction set alone. They are declared
// only when the build defines QOVI_CSV_AVX512, and called only after csvFieldKernelAvailable finds
// the processor runs them.
void convertShortFieldsAvx512(const CsvShortFields &fields);
void copySlotColumnsAvx512(const float *values, size_t stride, size_t rows, float *const *columns);
#endif

namespace {

// Digits past 2^24 are no float exactly: the caller's double reading takes those.
bool convertOne(uint64_t word, int length, bool negative, float &value)
{
    uint64_t digits = 0;
    int fraction = 0;
    // A form of 0 or over 8 reaches here as a length outside 1 to 8, which is how callers decline
    // a field outright.
    if (length < 1 || length > 8 || !csv_decimal::shortChunkDigits(word, length, digits, fraction) ||
        digits >= (uint64_t{1} << 24))
        return false;
    value = csv_decimal::shortQuotient(static_cast<uint32_t>(digits), fraction, negative);
    return true;
}

void convertShortFieldsScalar(const CsvShortFields &f)
{
    // Clears each declined word the fields cover, since the loop below only sets bits: a count of
    // 70 clears words 0 and 1, a count of 0 none.
    for (size_t w = 0; w * 64 < f.count; ++w)
        f.declined[w] = 0;
    for (size_t i = 0; i < f.count; ++i) {
        // The form's top bit is the sign and its other bits the length; a declined field's value
        // is left as it was.
        if (!convertOne(f.words[i], f.forms[i] & ~kCsvNegative, (f.forms[i] & kCsvNegative) != 0, f.values[i]))
            f.declined[i / 64] |= uint64_t{1} << (i % 64);
    }
}

} // namespace

bool csvFieldKernelAvailable(CsvFieldKernel kernel)
{
    switch (kernel) {
    case CsvFieldKernel::Avx512: {
#if defined(QOVI_CSV_AVX512)
        return processorKernelRuns(ProcessorKernel::Avx512);
#else
        return false;
#endif
    }
    case CsvFieldKernel::Scalar: return true;
    }
    return false;
}

CsvFieldKernel fastestCsvFieldKernel()
{
    return csvFieldKernelAvailable(CsvFieldKernel::Avx512) ? CsvFieldKernel::Avx512 : CsvFieldKernel::Scalar;
}

bool convertShortFieldsBy(CsvFieldKernel kernel, const CsvShortFields &fields)
{
    if (!csvFieldKernelAvailable(kernel))
        return false;
    // Scalar is always available, so after the check above the other branch runs only Avx512, and
    // only in a build that has it.
    if (kernel == CsvFieldKernel::Scalar)
        convertShortFieldsScalar(fields);
#if defined(QOVI_CSV_AVX512)
    else
        convertShortFieldsAvx512(fields);
#endif
    return true;
}

void copySlotColumnsBy(CsvFieldKernel kernel, const float *values, size_t stride, size_t rows,
                       float *const *columns)
{
#if defined(QOVI_CSV_AVX512)
    // An unavailable kernel falls through to the scalar loop rather than failing, so any kernel
    // may be passed.
    if (kernel == CsvFieldKernel::Avx512 && csvFieldKernelAvailable(kernel))
        return copySlotColumnsAvx512(values, stride, rows, columns);
#else
    (void)kernel;
#endif
    for (size_t row = 0; row < rows; ++row)
        for (size_t k = 0; k < stride; ++k)
            columns[k][row] = values[row * stride + k];
}

} // namespace XYPictureDomain
