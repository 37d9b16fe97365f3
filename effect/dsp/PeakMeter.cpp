#include "effect/dsp/PeakMeter.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

#include <cmath>

namespace {

// The float level of four stereo samples: the larger magnitude of the two channels, or the
// left one for mono; in the order 0, 2, 1, 3.
__attribute__((target("avx2"), always_inline)) inline __m128 fourLevels(const double* x, bool mono) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d first = _mm256_andnot_pd(sign, _mm256_loadu_pd(x));
    const __m256d second = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + 4));
    const __m256d left = _mm256_unpacklo_pd(first, second);
    const __m256d level = mono ? left : _mm256_max_pd(left, _mm256_unpackhi_pd(first, second));
    return _mm256_cvtpd_ps(level);
}

__attribute__((target("avx2"), always_inline)) inline float largestOf(__m256 v) {
    __m128 m = _mm_max_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    m = _mm_max_ps(m, _mm_movehl_ps(m, m));
    m = _mm_max_ss(m, _mm_shuffle_ps(m, m, 1));
    return _mm_cvtss_f32(m);
}

// The peak before the silence cut, r, follows r = fall * max(r, level) sample by sample, which
// is max(fall * r, fall * level) as rounding keeps order. Over eight levels that is the
// larger of r fallen eight times and the largest of level i fallen 8 - i times, which is worked
// out for all eight side by side, off the chain.
__attribute__((target("avx2"))) void runAvx2(float& peak, float& hold, const ZYQStereo* samples,
                                             int32_t count, bool mono, float fall) {
    const double* x = reinterpret_cast<const double*>(samples);
    const __m256i order = _mm256_setr_epi32(0, 2, 1, 3, 4, 6, 5, 7);
    __m256 falls[8];
    for (int32_t j = 0; j < 8; ++j) {
        alignas(32) float lanes[8];
        for (int32_t i = 0; i < 8; ++i) {
            lanes[i] = i <= 7 - j ? fall : 1.0f;
        }
        falls[j] = _mm256_load_ps(lanes);
    }
    float r = peak;
    __m256 largest = _mm256_set1_ps(peak);
    int32_t n = 0;
    for (; n + 8 <= count; n += 8) {
        const __m256 mixed = _mm256_set_m128(fourLevels(x + 2 * n + 8, mono), fourLevels(x + 2 * n, mono));
        const __m256 levels = _mm256_permutevar8x32_ps(mixed, order);
        largest = _mm256_max_ps(largest, levels);
        __m256 fallen = levels;
        for (const __m256& f : falls) {
            fallen = _mm256_mul_ps(fallen, f);
        }
        for (int32_t j = 0; j < 8; ++j) {
            r = r * fall;
        }
        r = std::max(r, largestOf(fallen));
    }
    float top = largestOf(largest);
    for (; n < count; ++n) {
        const double left = std::fabs(x[2 * n]);
        const float level = static_cast<float>(mono ? left : std::max(left, std::fabs(x[2 * n + 1])));
        top = std::max(top, level);
        r = std::max(r, level) * fall;
    }
    hold = std::max(hold, top);
    peak = r <= ZYQPeakMeter::kSilentFloat ? 0.0f : r;
}

const bool gWide = dspIsa() != ZYQDspIsa::kSse2;

}  // namespace

void ZYQPeakMeter::run(const ZYQStereo* samples, int32_t count, bool mono, float fall) {
    if (count <= 0) {
        return;
    }
    if (gWide && fall <= 1.0f) {
        runAvx2(mPeak, mHold, samples, count, mono, fall);
        return;
    }
    ZYQPeakMeter meter = *this;  // a local copy stays in registers
    for (int32_t i = 0; i < count; ++i) {
        meter.tick(samples[i], mono, fall);
    }
    *this = meter;
}

void ZYQPeakMeter::reset() {
    mPeak = kFloor;
    mHold = kFloor;
}

float ZYQPeakMeter::fallFactor(double sampleRate) {
    return static_cast<float>(std::pow(0.99993, 44100.0 / sampleRate));
}

double ZYQPeakMeter::read() {
    double value = mHold * 0.5;
    if (value > 1.0) {
        value = 1.0;
    }
    if (value < 0.0) {
        value = 1e-5;
    }
    mHold = kFloor;
    return value;
}

void ZYQPeakMeter::dropNonFinite() {
    if (!std::isfinite(mPeak)) {
        mPeak = kOver;
    }
    if (!std::isfinite(mHold)) {
        mHold = kOver;
    }
}
