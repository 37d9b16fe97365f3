#include "effect/dsp/Dither.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

namespace {

// The registers' draws go through a table first, so that the conversions run four at a time
// off the generators' chain.
constexpr int32_t kBatch = 64;

__attribute__((target("avx2"))) void fillAvx2(uint32_t state[3], double* values, int32_t count) {
    // Each register in its own lane, with its own shifts: s = (s << a) | (((s << b) ^ (s << c)) >> d).
    const __m128i a = _mm_setr_epi32(13, 20, 17, 0);
    const __m128i b = _mm_setr_epi32(4, 3, 1, 0);
    const __m128i c = _mm_setr_epi32(13, 5, 7, 0);
    const __m128i d = _mm_setr_epi32(19, 12, 15, 0);
    __m128i s = _mm_setr_epi32(static_cast<int32_t>(state[0]), static_cast<int32_t>(state[1]),
                               static_cast<int32_t>(state[2]), 0);
    const __m256d offset = _mm256_set1_pd(2147483648.0);
    const __m256d scale = _mm256_set1_pd(2.3283064365e-10);
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d tiny = _mm256_set1_pd(1e-15);
    for (int32_t start = 0; start < count; start += kBatch) {
        const int32_t n = count - start < kBatch ? count - start : kBatch;
        alignas(32) uint32_t draws[kBatch];
        for (int32_t i = 0; i < n; ++i) {
            const __m128i mixed = _mm_srlv_epi32(_mm_xor_si128(_mm_sllv_epi32(s, b), _mm_sllv_epi32(s, c)), d);
            s = _mm_or_si128(_mm_sllv_epi32(s, a), mixed);
            const __m128i r = _mm_xor_si128(_mm_xor_si128(s, _mm_srli_si128(s, 4)), _mm_srli_si128(s, 8));
            draws[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(r));
        }
        int32_t i = 0;
        for (; i + 4 <= n; i += 4) {
            // The unsigned draw as a double, exactly: flip the sign bit, convert, add 2^31 back.
            const __m128i flipped = _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(draws + i)),
                                                  _mm_set1_epi32(INT32_MIN));
            const __m256d r = _mm256_add_pd(_mm256_cvtepi32_pd(flipped), offset);
            const __m256d v = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(_mm256_mul_pd(r, scale), two), one), tiny);
            _mm256_storeu_pd(values + start + i, v);
        }
        for (; i < n; ++i) {
            values[start + i] = ZYQDither::valueOf(draws[i]);
        }
    }
    state[0] = static_cast<uint32_t>(_mm_extract_epi32(s, 0));
    state[1] = static_cast<uint32_t>(_mm_extract_epi32(s, 1));
    state[2] = static_cast<uint32_t>(_mm_extract_epi32(s, 2));
}

const bool gWide = dspIsa() != ZYQDspIsa::kSse2;

}  // namespace

void ZYQDither::fill(double* values, int32_t count) {
    if (gWide) {
        uint32_t state[3] = {mS1, mS2, mS3};
        fillAvx2(state, values, count);
        mS1 = state[0];
        mS2 = state[1];
        mS3 = state[2];
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        values[i] = next();
    }
}
