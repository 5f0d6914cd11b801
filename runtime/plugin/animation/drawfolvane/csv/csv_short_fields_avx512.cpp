// The short fields eight at a time, a 64-bit lane each (AVX-512 F, BW, CD
// and VL), compiled for it alone and called only where the processor has
// it: the point taken out by shifting the bytes after it down, the
// digits moved to the lane's top and summed by multiply-adds of pairs, the
// quotient a product with the power's reciprocal, as the scalar kernel has it.
#include <immintrin.h>

#include <cstdint>

#include "csv_decimal.h"
#include "csv_short_fields.h"

// GCC 12 takes the deliberately undefined source of the AVX-512 shifts and
// conversions for an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace XYPictureDomain {

void convertShortFieldsAvx512(const CsvShortFields &f)
{
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i bits64 = _mm512_set1_epi64(64);
    const __m512i zeros = _mm512_set1_epi8('0');
    const __m512i points = _mm512_set1_epi8('.');
    const __m512i low7 = _mm512_set1_epi8(0x7F);
    const __m512i nine = _mm512_set1_epi8(9);
    const __m512i eight = _mm512_set1_epi64(8);
    const __m512i tens = _mm512_set1_epi16(0x010A);        // bytes 10, 1
    const __m512i hundreds = _mm512_set1_epi32(0x00010064); // words 100, 1
    const __m512i tenThousand = _mm512_set1_epi64(10000);
    const __m512i floatDigits = _mm512_set1_epi64((int64_t{1} << 24) - 1);
    const __m512i lengthBits = _mm512_set1_epi64(~kCsvNegative & 0xFF);
    const __m512i signBit = _mm512_set1_epi64(INT64_MIN);
    const __m512i twoTo52 = _mm512_set1_epi64(0x4330000000000000); // 2^52 as a double
    // The lowest k bytes of a lane at index k for k from 1 to 7, all eight at 0 (and so at 8).
    const __m512i lowBytes = _mm512_setr_epi64(-1, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFFLL, 0xFFFFFFFFFFLL,
                                               0xFFFFFFFFFFFFLL, 0xFFFFFFFFFFFFFFLL);
    static_assert(csv_decimal::kShortFraction == 7, "one register of reciprocals");
    const __m512d reciprocals = _mm512_loadu_pd(csv_decimal::kShortReciprocals);
    // Locals: a value stored may alias the block's members.
    const uint64_t *const words = f.words;
    const uint8_t *const forms = f.forms;
    float *const values = f.values;
    const size_t count = f.count;
    uint64_t declined = 0; // of the current word of f.declined
    for (size_t i = 0; i < count; i += kCsvShortStep) {
        const size_t left = count - i;
        const auto live = static_cast<__mmask8>(left >= 8 ? 0xFF : (1u << left) - 1);
        const __m512i word = _mm512_loadu_si512(words + i);
        const __m512i form = _mm512_cvtepu8_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(forms + i)));
        const __m512i length = _mm512_and_si512(form, lengthBits);
        const __m512i digit = _mm512_sub_epi8(word, zeros);
        // The field's first point: 0x80 in each byte equal to '.', found
        // without carries between bytes, within the field's bytes.
        const __m512i x = _mm512_xor_si512(word, points);
        const __m512i pointBytes =
            _mm512_andnot_si512(_mm512_ternarylogic_epi64(_mm512_add_epi64(_mm512_and_si512(x, low7), low7), x, low7, 0xFE),
                                _mm512_permutexvar_epi64(length, lowBytes));
        const __m512i lowest = _mm512_and_si512(pointBytes, _mm512_sub_epi64(_mm512_setzero_si512(), pointBytes));
        const __m512i hasPoint = _mm512_min_epu64(lowest, one);
        const __m512i before = _mm512_sub_epi64(_mm512_srli_epi64(lowest, 7), one); // all ones without a point
        // Bytes before the point as they are, those after it one down.
        const __m512i merged = _mm512_ternarylogic_epi64(before, digit, _mm512_srli_epi64(digit, 8), 0xCA);
        const __m512i digits = _mm512_sub_epi64(length, hasPoint);
        const __m512i topShift = _mm512_sub_epi64(bits64, _mm512_slli_epi64(digits, 3));
        // Any byte of the digits above 9 is none.
        const __m512i odd = _mm512_and_si512(_mm512_subs_epu8(merged, nine), _mm512_permutexvar_epi64(digits, lowBytes));
        const __m512i aligned = _mm512_sllv_epi64(merged, topShift);
        const __m512i quads = _mm512_madd_epi16(_mm512_maddubs_epi16(aligned, tens), hundreds);
        const __m512i value = _mm512_add_epi64(_mm512_mul_epu32(quads, tenThousand), _mm512_srli_epi64(quads, 32));
        // 1 to 8 digits in at most 8 bytes, a float's digits at most.
        const __mmask8 taken = live & _mm512_testn_epi64_mask(odd, odd) &
                               _mm512_cmplt_epu64_mask(_mm512_sub_epi64(digits, one), eight) &
                               _mm512_cmple_epu64_mask(length, eight) & _mm512_cmple_epu64_mask(value, floatDigits);
        // The point's place from the top of the bytes before it.
        const __m512i first = _mm512_srli_epi64(_mm512_sub_epi64(bits64, _mm512_lzcnt_epi64(before)), 3);
        const __m512i fraction =
            _mm512_and_si512(_mm512_sub_epi64(digits, first), _mm512_sub_epi64(_mm512_setzero_si512(), hasPoint));
        // The digits, below 2^24 where taken, as doubles: set below 2^52's
        // bits, less 2^52. The sign is set after, so that "-0" stays -0.
        const __m512d magnitude = _mm512_sub_pd(_mm512_castsi512_pd(_mm512_or_si512(value, twoTo52)),
                                                _mm512_castsi512_pd(twoTo52));
        const __m512i numerator =
            _mm512_ternarylogic_epi64(_mm512_castpd_si512(magnitude), _mm512_slli_epi64(form, 56), signBit, 0xF8);
        const __m512d quotient =
            _mm512_mul_pd(_mm512_castsi512_pd(numerator), _mm512_permutexvar_pd(fraction, reciprocals));
        _mm256_mask_storeu_ps(values + i, taken, _mm512_cvtpd_ps(quotient));
        declined |= static_cast<uint64_t>(static_cast<uint8_t>(live & ~taken)) << (i % 64);
        if (i % 64 == 64 - kCsvShortStep || left <= kCsvShortStep) {
            f.declined[i / 64] = declined;
            declined = 0;
        }
    }
}

namespace {

// Rows of eight values into columns of eight.
void transpose8(__m256 (&r)[8])
{
    __m256 t[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = _mm256_unpacklo_ps(r[i], r[i + 1]);
        t[i + 1] = _mm256_unpackhi_ps(r[i], r[i + 1]);
    }
    __m256 u[8];
    for (int i = 0; i < 8; i += 4) {
        u[i] = _mm256_shuffle_ps(t[i], t[i + 2], 0x44);
        u[i + 1] = _mm256_shuffle_ps(t[i], t[i + 2], 0xEE);
        u[i + 2] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0x44);
        u[i + 3] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0xEE);
    }
    for (int i = 0; i < 4; ++i) {
        r[i] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x20);
        r[i + 4] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x31);
    }
}

} // namespace

// Eight slots at a time by transposing eight rows, the slots past a
// multiple of eight sixteen rows a gather.
void copySlotColumnsAvx512(const float *values, size_t stride, size_t rows, float *const *columns)
{
    size_t k = 0;
    for (; k + 8 <= stride; k += 8) {
        size_t row = 0;
        for (; row + 8 <= rows; row += 8) {
            __m256 r[8];
            for (int i = 0; i < 8; ++i)
                r[i] = _mm256_loadu_ps(values + (row + i) * stride + k);
            transpose8(r);
            for (int i = 0; i < 8; ++i)
                _mm256_storeu_ps(columns[k + i] + row, r[i]);
        }
        for (; row < rows; ++row)
            for (size_t i = 0; i < 8; ++i)
                columns[k + i][row] = values[row * stride + k + i];
    }
    const __m512i offsets = _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                               _mm512_set1_epi32(static_cast<int>(stride)));
    for (; k < stride; ++k) {
        for (size_t row = 0; row < rows; row += 16) {
            const size_t left = rows - row;
            const auto live = static_cast<__mmask16>(left >= 16 ? 0xFFFF : (1u << left) - 1);
            const __m512 gathered =
                _mm512_mask_i32gather_ps(_mm512_setzero_ps(), live, offsets, values + row * stride + k, sizeof(float));
            _mm512_mask_storeu_ps(columns[k] + row, live, gathered);
        }
    }
}

} // namespace XYPictureDomain
