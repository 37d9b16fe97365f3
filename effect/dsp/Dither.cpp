/*
 * Fills a block of dither values in one of two ways. Below AVX2 it calls ZYQDither::next once per
 * value. Otherwise an AVX2 loop advances the three registers in the same way, 64 draws at a time,
 * then converts the draws four at a time. The registers are copied out and written back, so the
 * generator continues where either path left off.
 */
#include "effect/dsp/Dither.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

namespace {

// The registers' draws go through a table first, so that the conversions run four at a time
// off the generators' chain.
constexpr int32_t kBatch = 64;

__attribute__((target("avx2"))) void fillAvx2(uint32_t state[3], double* values, int32_t count) {
    uint32_t s1 = state[0];
    uint32_t s2 = state[1];
    uint32_t s3 = state[2];
    const __m256d offset = _mm256_set1_pd(2147483648.0);
    const __m256d scale = _mm256_set1_pd(2.3283064365e-10);
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d tiny = _mm256_set1_pd(1e-15);
    for (int32_t start = 0; start < count; start += kBatch) {
        const int32_t n = count - start < kBatch ? count - start : kBatch;
        alignas(32) uint32_t draws[kBatch];
        // Each register advances exactly as in next(), so a fill gives the sequence that repeated
        // next() calls would.
        for (int32_t i = 0; i < n; ++i) {
            s1 = (s1 << 13) | (((s1 << 4) ^ (s1 << 13)) >> 19);
            s2 = (s2 << 20) | (((s2 << 3) ^ (s2 << 5)) >> 12);
            s3 = (s3 << 17) | (((s3 << 1) ^ (s3 << 7)) >> 15);
            draws[i] = s1 ^ s2 ^ s3;
        }
        int32_t i = 0;
        for (; i + 4 <= n; i += 4) {
            // The unsigned draw as a double, exactly: flip the sign bit, convert, add 2^31 back.
            const __m128i flipped = _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(draws + i)),
                                                  _mm_set1_epi32(INT32_MIN));
            const __m256d r = _mm256_add_pd(_mm256_cvtepi32_pd(flipped), offset);
            // The same operations in the same order as valueOf, so each lane equals its scalar
            // result bit for bit.
            const __m256d v = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(_mm256_mul_pd(r, scale), two), one), tiny);
            _mm256_storeu_pd(values + start + i, v);
        }
        for (; i < n; ++i) {
            values[start + i] = ZYQDither::valueOf(draws[i]);
        }
    }
    state[0] = s1;
    state[1] = s2;
    state[2] = s3;
}

// Read once when the library loads.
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
