#include "effect/dsp/WindowedPeak.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

#include <cstddef>
#include <cstring>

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
    int32_t farthest, __m256d* peak, int32_t vectors = 4) {
#pragma GCC unroll 4
    for (int32_t d = nearest; d <= farthest; ++d) {
        const __m256d weight = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights + 2 * (centre + d)));
        const double* older = magnitudes + 2 * (s + centre - d);
        const double* newer = magnitudes + 2 * (s + centre + d);
#pragma GCC unroll 4
        for (int32_t v = 0; v < vectors; ++v) {
            const __m256d larger = _mm256_max_pd(_mm256_loadu_pd(older + 4 * v), _mm256_loadu_pd(newer + 4 * v));
            peak[v] = _mm256_max_pd(peak[v], _mm256_mul_pd(weight, larger));
        }
    }
}

// Mirrored windows are taken apart by weight: the central taps (weight 0.75 and more) always,
// a band of taps beyond them (weight 0.6 and more) per pair of windows only when a bound says it
// could matter, and the outer taps per eight windows likewise. The bounds come from the largest
// magnitude under the taps and the largest weight of the band; since rounding is monotone, no
// rounded product of a band exceeds the rounded product of those two, so a band whose bound is
// no larger than a window's peak so far cannot change that peak, not even in its last bit (every
// product is +0 or positive, so equal values are equal bits).
//
// The largest magnitudes are taken on the bit patterns: for non-negative doubles the pattern
// orders like the value, and the lane-wise maximum of the two 32-bit halves is a pattern no
// smaller than the largest of them (and within 2^-20 of it), which is all a bound needs. These
// integer operations run beside the floating-point maxima of the exact taps.
namespace banded {

constexpr int32_t kRun = 128;        // windows per pass: one bit per pair of them in a 64-bit mask
constexpr int32_t kMinReach = 8;     // shortest and longest half window (farthest nonzero tap from
constexpr int32_t kMaxReach = 160;   // the centre) this kernel takes
constexpr double kCentralWeight = 0.75;
constexpr double kBandWeight = 0.6;

double weightAt(const double* weights, int32_t tap) {
    return weights[2 * tap] > weights[2 * tap + 1] ? weights[2 * tap] : weights[2 * tap + 1];
}

// The stretches of a window whose nonzero taps are an odd run reading the same from both ends, with
// weights that never grow away from the centre; false for any other window.
bool describe(const double* weights, int32_t taps, ZYQWindowStretches& stretches) {
    int32_t firstTap = 0;
    while (firstTap < taps && weightAt(weights, firstTap) == 0.0) {
        ++firstTap;
    }
    if ((taps - firstTap) % 2 == 0) {
        return false;
    }
    stretches.centre = (firstTap + taps - 1) / 2;
    stretches.reach = taps - 1 - stretches.centre;
    if (stretches.reach < kMinReach || stretches.reach > kMaxReach) {
        return false;
    }
    const double* centre = weights + 2 * stretches.centre;
    for (int32_t d = 1; d <= stretches.reach; ++d) {
        const bool mirrored = centre[-2 * d] == centre[2 * d] && centre[1 - 2 * d] == centre[1 + 2 * d];
        if (!mirrored || centre[2 * d] > centre[2 * d - 2] || centre[2 * d + 1] > centre[2 * d - 1]) {
            return false;
        }
    }
    stretches.central = 0;
    while (stretches.central < stretches.reach && weightAt(weights, stretches.centre + stretches.central + 1) >= kCentralWeight) {
        ++stretches.central;
    }
    stretches.bandLast = stretches.central;
    while (stretches.bandLast < stretches.reach && weightAt(weights, stretches.centre + stretches.bandLast + 1) >= kBandWeight) {
        ++stretches.bandLast;
    }
    // The weights fall away from the centre, so the nearest tap of a stretch has its largest weight.
    stretches.bandWeight = stretches.central < stretches.reach ? _mm_loadu_pd(centre + 2 * (stretches.central + 1)) : _mm_setzero_pd();
    stretches.outerWeight = stretches.bandLast < stretches.reach ? _mm_loadu_pd(centre + 2 * (stretches.bandLast + 1)) : _mm_setzero_pd();
    return true;
}

__attribute__((target("avx2"), always_inline)) inline __m256d patternMax(__m256d a, __m256d b) {
    return _mm256_castsi256_pd(_mm256_max_epu32(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
}

// Lanes where the bound is larger than the peak (both non-negative, compared as patterns).
__attribute__((target("avx2"), always_inline)) inline int exceeds(__m256d bound, __m256d peak) {
    return _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_castpd_si256(bound), _mm256_castpd_si256(peak))));
}

// fours[i]: a bound on the magnitudes of the stereo samples i to i + 3, for i = 0 to count - 4.
__attribute__((target("avx2"), always_inline)) inline void boundFours(const double* m, int32_t count, double* fours) {
    int32_t i = 0;
    for (; i + 5 <= count; i += 2) {
        const __m256d a = patternMax(_mm256_loadu_pd(m + 2 * i), _mm256_loadu_pd(m + 2 * i + 2));
        const __m256d b = patternMax(_mm256_loadu_pd(m + 2 * i + 4), _mm256_loadu_pd(m + 2 * i + 6));
        _mm256_storeu_pd(fours + 2 * i, patternMax(a, b));
    }
    for (; i + 4 <= count; ++i) {
        __m128d largest = _mm_loadu_pd(m + 2 * i);
        for (int32_t k = 1; k < 4; ++k) {
            largest = _mm_castsi128_pd(_mm_max_epu32(_mm_castpd_si128(largest), _mm_castpd_si128(_mm_loadu_pd(m + 2 * (i + k)))));
        }
        _mm_storeu_pd(fours + 2 * i, largest);
    }
}

// A bound on the magnitudes of stereo samples first to last (last - first at least 4), both
// channels in both halves.
__attribute__((target("avx2"), always_inline)) inline __m256d boundStretch(const double* fours, int32_t first, int32_t last) {
    __m256d largest = _mm256_loadu_pd(fours + 2 * (last - 4));  // samples last - 4 to last
    for (int32_t i = first; i < last - 4; i += 5) {
        largest = patternMax(largest, _mm256_loadu_pd(fours + 2 * i));  // samples i to i + 4
    }
    return patternMax(largest, _mm256_permute2f128_pd(largest, largest, 1));
}

// A bound on the magnitudes under the band of the windows centred at samples centre and
// centre + 1 (one per half): the stretches from the band's far end to its near end on both sides,
// taken four samples at a time; a stretch shorter than four is widened toward the centre.
__attribute__((target("avx2"), always_inline)) inline __m256d boundBand(const double* fours, int32_t centre,
                                                                       int32_t near, int32_t far) {
    const int32_t length = far - near + 1;
    __m256d largest = patternMax(_mm256_loadu_pd(fours + 2 * (centre - far)),
                                 _mm256_loadu_pd(fours + 2 * (centre + far - 3)));
    for (int32_t k = 4; k < length; k += 4) {
        const int32_t older = centre - far + k < centre - near - 3 ? centre - far + k : centre - near - 3;
        const int32_t newer = centre + far - 3 - k > centre + near ? centre + far - 3 - k : centre + near;
        largest = patternMax(largest, patternMax(_mm256_loadu_pd(fours + 2 * older), _mm256_loadu_pd(fours + 2 * newer)));
    }
    return largest;
}

// The taps at distances nearest to farthest for the two windows of each pair whose bit is set.
__attribute__((target("avx2"), always_inline)) inline void takeTaps(const double* m, const double* weights,
                                                                   int32_t centre, uint64_t pairs, int32_t nearest,
                                                                   int32_t farthest, ZYQStereo* peaks) {
    while (pairs != 0) {
        const int32_t v = __builtin_ctzll(pairs);
        pairs &= pairs - 1;
        __m256d peak = _mm256_loadu_pd(reinterpret_cast<const double*>(peaks + 2 * v));
        eightMirroredWindowsAvx2(m, weights, 2 * v, centre, nearest, farthest, &peak, 1);
        _mm256_storeu_pd(reinterpret_cast<double*>(peaks + 2 * v), peak);
    }
}

// Bounds and masks of one run: bit v of a mask asks for a stretch's taps in windows 2v and 2v + 1.
struct RunState {
    const double* fours;
    __m256d bandWeight;
    __m256d outerWeight;
    uint64_t bandPairs = 0;
    uint64_t outerPairs = 0;
};

// The central taps of Block pairs of windows from pair v on, and which of them need more.
template <int32_t Block>
__attribute__((target("avx2"), always_inline)) inline void centralBlock(const double* m, const double* weights,
                                                                       const ZYQWindowStretches& stretches, int32_t v,
                                                                       RunState& state, ZYQStereo* peaks) {
    __m256d peak[Block];
    for (__m256d& p : peak) {
        p = _mm256_setzero_pd();
    }
    eightMirroredWindowsAvx2(m, weights, 2 * v, stretches.centre, 0, stretches.central, peak, Block);
    // Window 2v is centred at sample 2v + reach of the bounds.
    const int32_t centre = 2 * v + stretches.reach;
    if (stretches.bandLast > stretches.central) {
#pragma GCC unroll 4
        for (int32_t j = 0; j < Block; ++j) {
            const __m256d band = boundBand(state.fours, centre + 2 * j, stretches.central + 1, stretches.bandLast);
            const int over = exceeds(_mm256_mul_pd(state.bandWeight, band), peak[j]);
            state.bandPairs |= uint64_t(over != 0) << (v + j);
        }
    }
    if (stretches.reach > stretches.bandLast) {
        // The outer taps of all windows of the block: a short stretch on the older side is
        // widened toward the centre, on the newer side toward the past, so it stays in the data.
        const int32_t last = centre + 2 * Block - 1;
        const int32_t olderFirst = centre - stretches.reach;
        const int32_t olderLast = last - stretches.bandLast - 1;
        const int32_t newerFirst = centre + stretches.bandLast + 1;
        const int32_t newerLast = last + stretches.reach;
        const __m256d outer = patternMax(
            boundStretch(state.fours, olderFirst, olderLast > olderFirst + 4 ? olderLast : olderFirst + 4),
            boundStretch(state.fours, newerFirst < newerLast - 4 ? newerFirst : newerLast - 4, newerLast));
        const __m256d bound = _mm256_mul_pd(state.outerWeight, outer);
        int over = 0;
#pragma GCC unroll 4
        for (int32_t j = 0; j < Block; ++j) {
            over |= exceeds(bound, peak[j]);
        }
        state.outerPairs |= uint64_t(over != 0 ? (1u << Block) - 1 : 0) << v;
    }
#pragma GCC unroll 4
    for (int32_t j = 0; j < Block; ++j) {
        _mm256_storeu_pd(reinterpret_cast<double*>(peaks + 2 * (v + j)), peak[j]);
    }
}

// Up to kRun windows starting at magnitudes m; count is even.
__attribute__((target("avx2"))) void run(const double* m, const double* weights, const ZYQWindowStretches& shared,
                                         int32_t count, ZYQStereo* peaks) {
    const ZYQWindowStretches stretches = shared;  // a local copy: stores to the peaks cannot touch it
    const int32_t first = stretches.centre - stretches.reach;  // the oldest nonzero tap of window 0
    alignas(32) double fours[2 * (kRun + 2 * kMaxReach)];
    boundFours(m + 2 * first, count + 2 * stretches.reach, fours);
    RunState state{fours, _mm256_broadcast_pd(&stretches.bandWeight), _mm256_broadcast_pd(&stretches.outerWeight)};
    const int32_t pairs = count / 2;
    int32_t v = 0;
    for (; v + 4 <= pairs; v += 4) {
        centralBlock<4>(m, weights, stretches, v, state, peaks);
    }
    for (; v < pairs; ++v) {
        centralBlock<1>(m, weights, stretches, v, state, peaks);
    }
    takeTaps(m, weights, stretches.centre, state.bandPairs, stretches.central + 1, stretches.bandLast, peaks);
    takeTaps(m, weights, stretches.centre, state.outerPairs, stretches.bandLast + 1, stretches.reach, peaks);
}

}  // namespace banded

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

// Runs of up to kRun windows through the banded kernel; an odd last window on its own.
__attribute__((target("avx2"))) void windowedPeaksBandedAvx2(const double* magnitudes, const double* weights,
                                                             int32_t windowDoubles,
                                                             const ZYQWindowStretches& stretches,
                                                             int32_t samples, ZYQStereo* peaks) {
    int32_t s = 0;
    while (samples - s >= 2) {
        const int32_t remaining = (samples - s) / 2 * 2;
        const int32_t count = remaining < banded::kRun ? remaining : banded::kRun;
        banded::run(magnitudes + 2 * s, weights, stretches, count, peaks + s);
        s += count;
    }
    if (s < samples) {
        windowedPeaksBaseline(magnitudes + 2 * s, weights, windowDoubles, samples - s, peaks + s);
    }
}

ZYQWindowedPeaks::Function selectFunction() {
    switch (dspIsa()) {
    // Eight-lane vectors gain nothing here: the plain eight-lane scan measured slower than the
    // four-lane kernel, whose bounds leave most taps out.
    case ZYQDspIsa::kAvx512:
    case ZYQDspIsa::kAvx2: return windowedPeaksAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return windowedPeaksBaseline;
}

}  // namespace

ZYQWindowedPeaks::ZYQWindowedPeaks() : mFunction(selectFunction()) {}

// Mirrored windows go through the banded kernel, any other window through the plain kernel.
void ZYQWindowedPeaks::setWindow(const double* weights, int32_t windowDoubles) {
    mWindowDoubles = windowDoubles < 2 * kMaxTaps ? windowDoubles : 2 * kMaxTaps;
    std::memcpy(mWeights, weights, static_cast<size_t>(mWindowDoubles) * sizeof(double));
    mBanded = dspIsa() >= ZYQDspIsa::kAvx2 && banded::describe(mWeights, mWindowDoubles / 2, mStretches);
}

void ZYQWindowedPeaks::run(const double* magnitudes, int32_t samples, ZYQStereo* peaks) const {
    if (mBanded) {
        windowedPeaksBandedAvx2(magnitudes, mWeights, mWindowDoubles, mStretches, samples, peaks);
    } else {
        mFunction(magnitudes, mWeights, mWindowDoubles, samples, peaks);
    }
}
