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

__attribute__((target("avx2"))) void windowedPeaksAvx2(const double* magnitudes, const double* weights,
                                                       int32_t windowDoubles, int32_t samples,
                                                       ZYQStereo* peaks) {
    for (int32_t s = 0; s < samples; ++s) {
        const double* m = magnitudes + 2 * s;
        __m256d a = _mm256_setzero_pd();
        __m256d b = _mm256_setzero_pd();
        for (int32_t i = 0; i < windowDoubles; i += 8) {
            a = _mm256_max_pd(a, _mm256_mul_pd(_mm256_loadu_pd(weights + i), _mm256_loadu_pd(m + i)));
            b = _mm256_max_pd(b, _mm256_mul_pd(_mm256_loadu_pd(weights + i + 4), _mm256_loadu_pd(m + i + 4)));
        }
        const __m256d both = _mm256_max_pd(a, b);
        peaks[s] = _mm_max_pd(_mm256_castpd256_pd128(both), _mm256_extractf128_pd(both, 1));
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
