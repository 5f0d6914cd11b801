#pragma once
// Short decimal fields converted many at a time: each is at most eight bytes
// after an optional "-", digits with at most one point among them. A field
// converted gives what CsvWholeFieldDecimal and CsvDecimal::floatValue give
// for it; any other is declined, for those to read one by one.
#include <cstddef>
#include <cstdint>

namespace XYPictureDomain {

// Fields by index, their arrays padded to a whole number of kCsvShortStep.
struct CsvShortFields {
    const uint64_t *words; // the eight bytes after each field's sign, the first lowest
    const uint8_t *forms;  // its length after the sign, 0 or over 8 to decline it, | kCsvNegative
    size_t count;
    float *values;       // written only where converted
    uint64_t *declined;  // bit i % 64 of word i / 64 set where field i is not converted
};

constexpr size_t kCsvShortStep = 8;
// The form of a field with a "-".
constexpr uint8_t kCsvNegative = 0x80;

// The kernels, widest first: 8 and 1 fields a step. Each converts and
// declines the same fields.
enum class CsvFieldKernel { Avx512, Scalar };

// Whether this build and this processor have `kernel`.
bool csvFieldKernelAvailable(CsvFieldKernel kernel);

// The widest kernel this processor has.
CsvFieldKernel fastestCsvFieldKernel();

// Converts the fields with `kernel`; false, converting nothing, where it is
// not available.
bool convertShortFieldsBy(CsvFieldKernel kernel, const CsvShortFields &fields);

// Rows of `stride` values from `values`: the first `rows` values of each
// slot k below `stride` into columns[k], with `kernel` or the scalar one
// where it is not available.
void copySlotColumnsBy(CsvFieldKernel kernel, const float *values, size_t stride, size_t rows,
                       float *const *columns);

} // namespace XYPictureDomain
