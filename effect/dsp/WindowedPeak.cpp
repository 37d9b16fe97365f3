#include "effect/dsp/WindowedPeak.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

void windowedPeaksBaseline(const double* magnitudes, const double* weights, int32_t windowDoubles,
                           int32_t samples, ZYQStereo* peaks) {
    for (int32_t s = 0; s < samples; ++s) {
        const double* m = magnitudes + 2 * s;
        __m128d a = _mm_setzero_pd();
        __m128d b = _mm_setzero_pd();
        for (int32_t i = 0; i < windowDoubles; i += 4) {
            a = _mm_max_pd(a, _mm_mul_pd(_mm_loadu_pd(weights + i), _mm_loadu_pd(m + i)));
            b = _mm_max_pd(b, _mm_mul_pd(_mm_loadu_pd(weights + i + 2), _mm_loadu_pd(m + i + 2)));
        }
        peaks[s] = _mm_max_pd(a, b);
    }
}

namespace {

// Eight windows at a time, one tap at a time: the tap's weights are loaded once for all eight,
// and each vector holds two neighbouring windows (their magnitudes lie next to each other), so a
// window costs half a load, multiplication and comparison per tap. Taps of weight zero (the
// padding before the oldest real tap) are skipped: their products are zero, never the maximum.
__attribute__((target("avx2"))) void windowedPeaksAvx2(const double* magnitudes, const double* weights,
                                                       int32_t windowDoubles, int32_t samples,
                                                       ZYQStereo* peaks) {
    constexpr int32_t kVectors = 4;
    constexpr int32_t kBlock = 2 * kVectors;
    const int32_t taps = windowDoubles / 2;
    int32_t firstTap = 0;
    while (firstTap < taps && weights[2 * firstTap] == 0.0 && weights[2 * firstTap + 1] == 0.0) {
        ++firstTap;
    }
    int32_t s = 0;
    for (; s + kBlock <= samples; s += kBlock) {
        __m256d peak[kVectors];
        for (__m256d& p : peak) {
            p = _mm256_setzero_pd();
        }
        for (int32_t t = firstTap; t < taps; ++t) {
            const __m256d weight = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights + 2 * t));
            const double* m = magnitudes + 2 * (s + t);
            for (int32_t v = 0; v < kVectors; ++v) {
                peak[v] = _mm256_max_pd(peak[v], _mm256_mul_pd(weight, _mm256_loadu_pd(m + 4 * v)));
            }
        }
        for (int32_t v = 0; v < kVectors; ++v) {
            _mm256_storeu_pd(reinterpret_cast<double*>(peaks + s + 2 * v), peak[v]);
        }
    }
    if (s < samples) {
        windowedPeaksBaseline(magnitudes + 2 * s, weights, windowDoubles, samples - s, peaks + s);
    }
}

// GCC 12 reports the deliberately undefined pass-through operands inside its own AVX-512
// intrinsics as uninitialised; the warning is about the compiler's header, not this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) void windowedPeaksAvx512(const double* magnitudes,
                                                            const double* weights,
                                                            int32_t windowDoubles, int32_t samples,
                                                            ZYQStereo* peaks) {
    for (int32_t s = 0; s < samples; ++s) {
        const double* m = magnitudes + 2 * s;
        __m512d a = _mm512_setzero_pd();
        __m512d b = _mm512_setzero_pd();
        for (int32_t i = 0; i < windowDoubles; i += 16) {
            a = _mm512_max_pd(a, _mm512_mul_pd(_mm512_loadu_pd(weights + i), _mm512_loadu_pd(m + i)));
            b = _mm512_max_pd(b, _mm512_mul_pd(_mm512_loadu_pd(weights + i + 8), _mm512_loadu_pd(m + i + 8)));
        }
        const __m512d both = _mm512_max_pd(a, b);
        const __m256d half = _mm256_max_pd(_mm512_castpd512_pd256(both), _mm512_extractf64x4_pd(both, 1));
        peaks[s] = _mm_max_pd(_mm256_castpd256_pd128(half), _mm256_extractf128_pd(half, 1));
    }
}
#pragma GCC diagnostic pop

}  // namespace

ZYQWindowedPeaksFunction selectWindowedPeaks() {
    switch (dspIsa()) {
    case ZYQDspIsa::kAvx512: return windowedPeaksAvx512;
    case ZYQDspIsa::kAvx2: return windowedPeaksAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return windowedPeaksBaseline;
}
