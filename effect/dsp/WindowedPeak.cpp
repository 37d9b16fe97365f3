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

// Largest of the taps first to last - 1, for eight windows starting at s: the taps' weights are
// loaded once for all eight, and each vector holds two neighbouring windows (their magnitudes
// lie next to each other), so a window costs half a load, multiplication and comparison per tap.
__attribute__((target("avx2"), always_inline)) inline void eightWindowsAvx2(
    const double* magnitudes, const double* weights, int32_t s, int32_t first, int32_t last,
    __m256d* peak) {
    for (int32_t t = first; t < last; ++t) {
        const __m256d weight = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights + 2 * t));
        const double* m = magnitudes + 2 * (s + t);
        for (int32_t v = 0; v < 4; ++v) {
            peak[v] = _mm256_max_pd(peak[v], _mm256_mul_pd(weight, _mm256_loadu_pd(m + 4 * v)));
        }
    }
}

// The same for the taps at distances nearest to farthest from the centre tap, where the two taps
// at each distance have the same weights: both share one multiplication, the weight times the
// larger of their magnitudes (which rounds to the larger of the two products).
__attribute__((target("avx2"), always_inline)) inline void eightMirroredWindowsAvx2(
    const double* magnitudes, const double* weights, int32_t s, int32_t centre, int32_t nearest,
    int32_t farthest, __m256d* peak) {
    for (int32_t d = nearest; d <= farthest; ++d) {
        const __m256d weight = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights + 2 * (centre + d)));
        const double* older = magnitudes + 2 * (s + centre - d);
        const double* newer = magnitudes + 2 * (s + centre + d);
        for (int32_t v = 0; v < 4; ++v) {
            const __m256d larger = _mm256_max_pd(_mm256_loadu_pd(older + 4 * v), _mm256_loadu_pd(newer + 4 * v));
            peak[v] = _mm256_max_pd(peak[v], _mm256_mul_pd(weight, larger));
        }
    }
}

// Largest magnitude of the stereo samples first to last - 1, per channel, in both halves.
__attribute__((target("avx2"), always_inline)) inline __m256d largestAvx2(const double* magnitudes,
                                                                          int32_t first, int32_t last) {
    __m256d largest = _mm256_setzero_pd();
    int32_t i = first;
    for (; i + 2 <= last; i += 2) {
        largest = _mm256_max_pd(largest, _mm256_loadu_pd(magnitudes + 2 * i));
    }
    if (i < last) {
        largest = _mm256_max_pd(largest, _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(magnitudes + 2 * i)));
    }
    return _mm256_max_pd(largest, _mm256_permute2f128_pd(largest, largest, 1));
}

// Eight windows at a time. The inner taps (weight 0.6 and more, around the centre) are always
// taken; the outer ones only when they could matter: every outer product is at most the largest
// outer weight times the largest magnitude under any outer tap of the eight windows (rounding
// keeps that order), so when that bound is no larger than every inner peak, the outer taps
// cannot change a maximum and are left out. Taps of weight zero (the padding before the oldest
// real tap) are never taken: their products are zero, never the maximum.
__attribute__((target("avx2"))) void windowedPeaksAvx2(const double* magnitudes, const double* weights,
                                                       int32_t windowDoubles, int32_t samples,
                                                       ZYQStereo* peaks) {
    constexpr int32_t kBlock = 8;
    constexpr double kInnerWeight = 0.6;
    const int32_t taps = windowDoubles / 2;
    auto weightOf = [weights](int32_t t) { return weights[2 * t] > weights[2 * t + 1] ? weights[2 * t] : weights[2 * t + 1]; };
    int32_t firstTap = 0;
    while (firstTap < taps && weightOf(firstTap) == 0.0) {
        ++firstTap;
    }
    int32_t innerFirst = firstTap;
    while (innerFirst < taps && weightOf(innerFirst) < kInnerWeight) {
        ++innerFirst;
    }
    int32_t innerLast = innerFirst;
    while (innerLast < taps && weightOf(innerLast) >= kInnerWeight) {
        ++innerLast;
    }
    __m128d outerWeight = _mm_setzero_pd();
    for (int32_t t = firstTap; t < taps; ++t) {
        if (t < innerFirst || t >= innerLast) {
            outerWeight = _mm_max_pd(outerWeight, _mm_loadu_pd(weights + 2 * t));
        }
    }
    const __m256d outerWeights = _mm256_broadcast_pd(&outerWeight);
    // Mirrored: the nonzero taps are an odd run whose weights read the same from both ends, with
    // the inner taps centred in it.
    const int32_t centre = (firstTap + taps - 1) / 2;
    bool mirrored = (taps - firstTap) % 2 == 1 && centre - innerFirst == innerLast - 1 - centre;
    for (int32_t d = 1; mirrored && centre + d < taps; ++d) {
        mirrored = weights[2 * (centre - d)] == weights[2 * (centre + d)] &&
                   weights[2 * (centre - d) + 1] == weights[2 * (centre + d) + 1];
    }

    int32_t s = 0;
    for (; s + kBlock <= samples; s += kBlock) {
        __m256d peak[4];
        for (__m256d& p : peak) {
            p = _mm256_setzero_pd();
        }
        if (mirrored) {
            eightMirroredWindowsAvx2(magnitudes, weights, s, centre, 0, innerLast - 1 - centre, peak);
        } else {
            eightWindowsAvx2(magnitudes, weights, s, innerFirst, innerLast, peak);
        }
        const __m256d outer = _mm256_max_pd(largestAvx2(magnitudes, s + firstTap, s + kBlock - 1 + innerFirst),
                                            largestAvx2(magnitudes, s + innerLast, s + kBlock - 1 + taps));
        const __m256d bound = _mm256_mul_pd(outerWeights, outer);
        const __m256d smallest = _mm256_min_pd(_mm256_min_pd(peak[0], peak[1]), _mm256_min_pd(peak[2], peak[3]));
        if (_mm256_movemask_pd(_mm256_cmp_pd(bound, smallest, _CMP_GT_OQ)) != 0) {
            if (mirrored) {
                eightMirroredWindowsAvx2(magnitudes, weights, s, centre, innerLast - centre, taps - 1 - centre, peak);
            } else {
                eightWindowsAvx2(magnitudes, weights, s, firstTap, innerFirst, peak);
                eightWindowsAvx2(magnitudes, weights, s, innerLast, taps, peak);
            }
        }
        for (int32_t v = 0; v < 4; ++v) {
            _mm256_storeu_pd(reinterpret_cast<double*>(peaks + s + 2 * v), peak[v]);
        }
    }
    if (s < samples) {
        windowedPeaksBaseline(magnitudes + 2 * s, weights, windowDoubles, samples - s, peaks + s);
    }
}

}  // namespace

ZYQWindowedPeaksFunction selectWindowedPeaks() {
    switch (dspIsa()) {
    // Eight-lane vectors gain nothing here: the plain eight-lane scan measured slower than the
    // four-lane kernel, whose bounds leave most taps out.
    case ZYQDspIsa::kAvx512:
    case ZYQDspIsa::kAvx2: return windowedPeaksAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return windowedPeaksBaseline;
}
