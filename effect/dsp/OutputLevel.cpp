/*
 * Multiplies a chunk of filtered stereo samples by the output level and, at rate 2, keeps only the
 * second of each input pair. It also reports whether any result is NaN or exceeds a limit.
 * selectApplyLevel returns the AVX2 routine on AVX2 or AVX-512 machines and the scalar baseline
 * otherwise. The AVX2 routine works on two outputs at a time and hands an odd last one to the
 * baseline.
 */
#include "effect/dsp/OutputLevel.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

namespace {

// kept = rate - 1 selects the last input of each group. At rate 2, output i reads input 2i + 1
// with gain 2i + 1; at rate 1 it reads input i with gain i.
bool applyLevelBaseline(const ZYQStereo* in, const double* gains, int32_t rate, ZYQStereo* out,
                        int32_t count, double largest) {
    const int32_t kept = rate - 1;
    ZYQStereo beyond = stereo(0.0);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = rate * i + kept;
        out[i] = in[j] * stereo(gains[j]);
        beyond = _mm_or_pd(beyond, beyondBits(out[i], largest));
    }
    return anyBitSet(beyond);
}

// All bits set in the lanes of y that are NaN or larger in magnitude than `largest`.
__attribute__((target("avx2"), always_inline)) inline __m256d beyondBits(__m256d y, __m256d largest) {
    // Clearing the sign bit gives the magnitude. The unordered not-less-or-equal compare is also
    // true for a NaN lane, so NaN results are reported like oversized ones.
    return _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), y), largest, _CMP_NLE_UQ);
}

// Two stereo samples to a vector, each lane multiplied by its own sample's gain.
__attribute__((target("avx2"))) bool applyLevelAvx2(const ZYQStereo* in, const double* gains,
                                                    int32_t rate, ZYQStereo* out, int32_t count,
                                                    double largest) {
    const double* samples = reinterpret_cast<const double*>(in);
    double* results = reinterpret_cast<double*>(out);
    const __m256d limit = _mm256_set1_pd(largest);
    __m256d beyond = _mm256_setzero_pd();
    int32_t i = 0;
    if (rate == 2) {
        for (; i + 2 <= count; i += 2) {
            // Inputs 2i to 2i + 3; the second and fourth are kept, with gains 2i + 1 and 2i + 3.
            const __m256d first = _mm256_loadu_pd(samples + 4 * i);
            const __m256d second = _mm256_loadu_pd(samples + 4 * i + 4);
            // 0x31 takes the upper half of each load, which holds the odd-index stereo samples 2i
            // + 1 and 2i + 3.
            const __m256d kept = _mm256_permute2f128_pd(first, second, 0x31);
            // 0xF copies each 128-bit lane's upper gain to both channels, giving gains 2i + 1, 2i
            // + 1, 2i + 3, 2i + 3.
            const __m256d gain = _mm256_permute_pd(_mm256_loadu_pd(gains + 2 * i), 0xF);
            const __m256d y = _mm256_mul_pd(kept, gain);
            _mm256_storeu_pd(results + 2 * i, y);
            beyond = _mm256_or_pd(beyond, beyondBits(y, limit));
        }
    } else {
        for (; i + 2 <= count; i += 2) {
            // 0x50 spreads gains i and i + 1 to lanes 0, 0, 1, 1, so each gain covers both
            // channels of its sample.
            const __m256d gain = _mm256_permute4x64_pd(_mm256_castpd128_pd256(_mm_loadu_pd(gains + i)), 0x50);
            const __m256d y = _mm256_mul_pd(_mm256_loadu_pd(samples + 2 * i), gain);
            _mm256_storeu_pd(results + 2 * i, y);
            beyond = _mm256_or_pd(beyond, beyondBits(y, limit));
        }
    }
    bool found = _mm256_movemask_pd(beyond) != 0;
    if (i < count) {
        // An odd count leaves one sample. Its pointers are offset by rate * i, so it reads the
        // same input and gain the vector loop would have.
        found |= applyLevelBaseline(in + rate * i, gains + rate * i, rate, out + i, count - i, largest);
    }
    return found;
}

}  // namespace

ZYQApplyLevelFunction selectApplyLevel() {
    switch (dspIsa()) {
    case ZYQDspIsa::kAvx512:
    case ZYQDspIsa::kAvx2: return applyLevelAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return applyLevelBaseline;
}
