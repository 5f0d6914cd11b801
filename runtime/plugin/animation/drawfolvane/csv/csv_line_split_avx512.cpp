// CsvLineSplit::split with AVX-512 (F, BW, VL, VBMI, VBMI2), compiled for it
// alone and called only where the processor has it.
#include <immintrin.h>

#include <cstring>

#include "csv_line_split.h"
#include "csv_lines.h"
#include "csv_short_fields.h"

// GCC 12 takes the deliberately undefined source of the AVX-512 byte
// permutes for an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace XYPictureDomain {
namespace {

// The bits of a 128-bit mask, as two halves, below `place` (0 to 128).
struct Below {
    explicit Below(unsigned place) : low(bitsBelow(place)), high(place >= 64 ? bitsBelow(place - 64) : 0) {}
    static uint64_t bitsBelow(unsigned place) { return place >= 64 ? ~uint64_t{0} : (uint64_t{1} << place) - 1; }
    uint64_t low;
    uint64_t high;
};

} // namespace

inline const char *CsvLineSplit::split(const char *line, const char *end, uint64_t *words, uint8_t *forms) const
{
    const __m512i a = _mm512_loadu_si512(line);
    const __m512i b = _mm512_loadu_si512(line + 64);
    const __m512i comma = _mm512_set1_epi8(',');
    const __m512i newline = _mm512_set1_epi8('\n');
    const __m512i cr = _mm512_set1_epi8('\r');
    const uint64_t commaA = _mm512_cmpeq_epi8_mask(a, comma);
    const uint64_t commaB = _mm512_cmpeq_epi8_mask(b, comma);
    const uint64_t newlineA = _mm512_cmpeq_epi8_mask(a, newline);
    const uint64_t newlineB = _mm512_cmpeq_epi8_mask(b, newline);
    const uint64_t otherA = newlineA | _mm512_cmpeq_epi8_mask(a, cr);
    const uint64_t otherB = newlineB | _mm512_cmpeq_epi8_mask(b, cr);
    // The line end is its first "\n", where the last read field ends before
    // it: then no "\n" lies before that end. The next line waits for this
    // alone, not for the fields.
    const char *lineEnd =
        newlineA != 0 ? line + __builtin_ctzll(newlineA)
        : newlineB != 0
            ? line + 64 + __builtin_ctzll(newlineB)
            : static_cast<const char *>(std::memchr(line + 128, '\n', static_cast<size_t>(end - line - 128)));
    if (!lineEnd || lineEnd - line > CsvLineReader::kMaxLineBytes)
        return nullptr;
    // Every separator before the last read field's end is a comma: as many
    // commas come before the first other separator as read fields end before it.
    const unsigned other = otherA != 0   ? static_cast<unsigned>(__builtin_ctzll(otherA))
                           : otherB != 0 ? 64 + static_cast<unsigned>(__builtin_ctzll(otherB))
                                         : 128;
    const Below before(other);
    const unsigned commas =
        static_cast<unsigned>(__builtin_popcountll(commaA & before.low) + __builtin_popcountll(commaB & before.high));
    if (commas < m_lastIndex + (other == 128 ? 1u : 0u))
        return nullptr;
    // The separators' places in order: those of the first 64 bytes, then the others'.
    const unsigned countA = static_cast<unsigned>(__builtin_popcountll(commaA | otherA));
    const __m512i iota =
        _mm512_set_epi64(0x3F3E3D3C3B3A3938, 0x3736353433323130, 0x2F2E2D2C2B2A2928, 0x2726252423222120,
                         0x1F1E1D1C1B1A1918, 0x1716151413121110, 0x0F0E0D0C0B0A0908, 0x0706050403020100);
    const __m512i placesA = _mm512_maskz_compress_epi8(commaA | otherA, iota);
    const __m512i placesB = _mm512_maskz_compress_epi8(commaB | otherB, _mm512_add_epi8(iota, _mm512_set1_epi8(64)));
    const __m512i from =
        _mm512_mask_add_epi8(iota, _mm512_cmpge_epu8_mask(iota, _mm512_set1_epi8(static_cast<char>(countA))), iota,
                             _mm512_set1_epi8(static_cast<char>(64 - countA)));
    const __m512i places = _mm512_permutex2var_epi8(placesA, from, placesB);

    // By slot, each read field's end (bytes 0-15) and the separator before it (16-31).
    const __m512i ends = _mm512_permutexvar_epi8(_mm512_loadu_si512(m_places.data()), places);
    const __m128i one = _mm_set1_epi8(1);
    const __m128i starts =
        _mm_maskz_add_epi8(static_cast<__mmask16>(~m_first), _mm512_extracti32x4_epi32(ends, 1), one);
    const __mmask16 negative = _mm_mask_cmpeq_epi8_mask(
        m_live, _mm512_castsi512_si128(_mm512_permutex2var_epi8(a, _mm512_castsi128_si512(starts), b)),
        _mm_set1_epi8('-'));
    const __m128i digits = _mm_mask_add_epi8(starts, negative, starts, one);
    const __m128i length = _mm_sub_epi8(_mm512_castsi512_si128(ends), digits);
    const __m128i shortLength = _mm_maskz_mov_epi8(_mm_cmple_epu8_mask(length, _mm_set1_epi8(8)) & m_live, length);
    const __m128i sign = _mm_maskz_mov_epi8(negative, _mm_set1_epi8(static_cast<char>(kCsvNegative)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(forms), _mm_or_si128(shortLength, sign));
    // Each slot's eight bytes from its digits on.
    const __m512i spread =
        _mm512_set_epi64(0x0707070707070707, 0x0606060606060606, 0x0505050505050505, 0x0404040404040404,
                         0x0303030303030303, 0x0202020202020202, 0x0101010101010101, 0x0000000000000000);
    const __m512i offsets = _mm512_set1_epi64(0x0706050403020100);
    const __m512i digitsAt = _mm512_castsi128_si512(digits);
    const __m512i low = _mm512_add_epi8(_mm512_permutexvar_epi8(spread, digitsAt), offsets);
    _mm512_storeu_si512(words, _mm512_permutex2var_epi8(a, low, b));
    if (m_wide) {
        const __m512i high =
            _mm512_add_epi8(_mm512_permutexvar_epi8(_mm512_add_epi8(spread, _mm512_set1_epi8(8)), digitsAt), offsets);
        _mm512_storeu_si512(words + 8, _mm512_permutex2var_epi8(a, high, b));
    }
    return lineEnd + 1;
}

size_t CsvLineSplit::splitLines(const char *&line, const char *end, size_t most, uint64_t *words, uint8_t *forms,
                                size_t stride, const char **starts) const
{
    const char *at = line; // a local, that no store through the outputs may change
    size_t rows = 0;
    for (; rows < most && end - at >= 128; ++rows) {
        const char *next = split(at, end, words + rows * stride, forms + rows * stride);
        if (!next)
            break;
        starts[rows] = at;
        at = next;
    }
    line = at;
    return rows;
}

} // namespace XYPictureDomain
