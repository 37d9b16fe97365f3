/*
 * Multiplies each delayed stereo sample, channel by channel, by a gain derived from its look-ahead
 * peak. selectApplySaturation returns the AVX2 routine on AVX2 or AVX-512 machines and the scalar
 * baseline otherwise. The AVX2 loop handles sample pairs and passes any leftover sample to the
 * baseline.
 */
#include "effect/dsp/SaturatorGain.h"

#include "effect/dsp/DspIsa.h"
#include "effect/dsp/LookAhead.h"

#include <immintrin.h>

namespace {

void applySaturationBaseline(const ZYQStereo* peaks, ZYQStereo* samples, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        samples[i] = samples[i] * ZYQLookAhead::gainFor(peaks[i]);
    }
}

// Two stereo samples to a vector. The division is left out while no peak of the pair reaches
// the knee, where its result would not be used.
__attribute__((target("avx2"))) void applySaturationAvx2(const ZYQStereo* peaks, ZYQStereo* samples,
                                                         int32_t count) {
    const __m256d knee = _mm256_set1_pd(ZYQLookAhead::kKnee);
    const __m256d slope = _mm256_set1_pd(-0.15);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d ceiling = _mm256_set1_pd(0.993807);
    double* x = reinterpret_cast<double*>(samples);
    const double* p = reinterpret_cast<const double*>(peaks);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m256d peak = _mm256_loadu_pd(p + 2 * i);
        // Below the knee the gain is 1 - 0.15·peak², so a peak of 0.5 gives 0.9625. At or above
        // the knee it is 0.993807 / peak.
        const __m256d below = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(peak, slope), peak), one);
        const __m256d isBelow = _mm256_cmp_pd(peak, knee, _CMP_LT_OQ);
        __m256d gain = below;
        if (_mm256_movemask_pd(isBelow) != 0xF) {
            gain = _mm256_blendv_pd(_mm256_div_pd(ceiling, peak), below, isBelow);
        }
        _mm256_storeu_pd(x + 2 * i, _mm256_mul_pd(_mm256_loadu_pd(x + 2 * i), gain));
    }
    // Receives count - i, which is 0 or 1, and finishes an odd count with the scalar formula.
    applySaturationBaseline(peaks + i, samples + i, count - i);
}

}  // namespace

ZYQApplySaturationFunction selectApplySaturation() {
    switch (dspIsa()) {
    case ZYQDspIsa::kAvx512:
    case ZYQDspIsa::kAvx2: return applySaturationAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return applySaturationBaseline;
}
