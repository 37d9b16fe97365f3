/*
 * Picks at run time, from dspIsa, between plain loops and AVX2 kernels. These move samples between
 * two separate channel buffers and interleaved ZYQStereo values, and add dither to those values.
 * The AVX2 kernels treat each ZYQStereo as two adjacent doubles, left first. They run four samples
 * per step (two for dither) and hand the remainder to the plain loops, so any count works, zero
 * included. Float samples are widened to double on the way in and narrowed on the way out.
 */
#include "effect/dsp/ChannelCopy.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

#include <type_traits>

namespace {

template <typename Sample>
void readBaseline(const Sample* left, const Sample* right, ZYQStereo* out, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        out[i] = stereo(static_cast<double>(left[i]), static_cast<double>(right[i]));
    }
}

template <typename Sample>
void writeBaseline(const ZYQStereo* in, Sample* left, Sample* right, int32_t count) {
    // Right goes first and is skipped when both pointers name the same buffer, so a mono output
    // ends up holding the left lane.
    if (right != left) {
        for (int32_t i = 0; i < count; ++i) {
            right[i] = static_cast<Sample>(rightOf(in[i]));
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        left[i] = static_cast<Sample>(leftOf(in[i]));
    }
}

// Four samples of one channel as doubles, and back.
template <typename Sample>
__attribute__((target("avx2"), always_inline)) inline __m256d loadFour(const Sample* x) {
    if constexpr (std::is_same_v<Sample, float>) {
        return _mm256_cvtps_pd(_mm_loadu_ps(x));
    } else {
        return _mm256_loadu_pd(x);
    }
}

template <typename Sample>
__attribute__((target("avx2"), always_inline)) inline void storeFour(Sample* x, __m256d v) {
    if constexpr (std::is_same_v<Sample, float>) {
        _mm_storeu_ps(x, _mm256_cvtpd_ps(v));
    } else {
        _mm256_storeu_pd(x, v);
    }
}

template <typename Sample>
__attribute__((target("avx2"))) void readAvx2(const Sample* left, const Sample* right, ZYQStereo* out,
                                              int32_t count) {
    double* o = reinterpret_cast<double*>(out);
    int32_t i = 0;
    // Traced through the two unpacks and permutes, the stores write l0 r0 l1 r1 and then l2 r2 l3
    // r3, the same interleaving the plain loop gives.
    for (; i + 4 <= count; i += 4) {
        const __m256d l = loadFour(left + i);
        const __m256d r = loadFour(right + i);
        const __m256d even = _mm256_unpacklo_pd(l, r);  // l0 r0 l2 r2
        const __m256d odd = _mm256_unpackhi_pd(l, r);   // l1 r1 l3 r3
        _mm256_storeu_pd(o + 2 * i, _mm256_permute2f128_pd(even, odd, 0x20));
        _mm256_storeu_pd(o + 2 * i + 4, _mm256_permute2f128_pd(even, odd, 0x31));
    }
    readBaseline(left + i, right + i, out + i, count - i);
}

// One lane of four stereo samples, in order.
template <int Lane>
__attribute__((target("avx2"), always_inline)) inline __m256d laneOfFour(const double* x) {
    const __m256d first = _mm256_loadu_pd(x);       // l0 r0 l1 r1
    const __m256d second = _mm256_loadu_pd(x + 4);  // l2 r2 l3 r3
    const __m256d mixed = Lane == 0 ? _mm256_unpacklo_pd(first, second) : _mm256_unpackhi_pd(first, second);
    // After the unpack the lane sits as x0 x2 x1 x3; the permute puts it back in order as x0 x1 x2
    // x3.
    return _mm256_permute4x64_pd(mixed, 0xD8);
}

template <typename Sample>
__attribute__((target("avx2"))) void writeAvx2(const ZYQStereo* in, Sample* left, Sample* right,
                                               int32_t count) {
    const double* x = reinterpret_cast<const double*>(in);
    // The largest multiple of four, e.g. 4 for a count of 7; the last three go through the scalar
    // loops.
    const int32_t wide = count / 4 * 4;
    if (right != left) {
        for (int32_t i = 0; i < wide; i += 4) {
            storeFour(right + i, laneOfFour<1>(x + 2 * i));
        }
        for (int32_t i = wide; i < count; ++i) {
            right[i] = static_cast<Sample>(rightOf(in[i]));
        }
    }
    for (int32_t i = 0; i < wide; i += 4) {
        storeFour(left + i, laneOfFour<0>(x + 2 * i));
    }
    for (int32_t i = wide; i < count; ++i) {
        left[i] = static_cast<Sample>(leftOf(in[i]));
    }
}

void addDitherBaseline(ZYQStereo* samples, const double* dither, int32_t count, double largest) {
    for (int32_t i = 0; i < count; ++i) {
        samples[i] = withinOrZero(samples[i], largest) + stereo(dither[i]);
    }
}

__attribute__((target("avx2"))) void addDitherAvx2(ZYQStereo* samples, const double* dither, int32_t count,
                                                   double largest) {
    double* x = reinterpret_cast<double*>(samples);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d limit = _mm256_set1_pd(largest);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m256d v = _mm256_loadu_pd(x + 2 * i);
        // All ones where the absolute value is at most largest; the ordered compare is false for
        // NaN and for any larger magnitude, so the and below turns those lanes into 0.
        const __m256d carried = _mm256_cmp_pd(_mm256_andnot_pd(sign, v), limit, _CMP_LE_OQ);
        // Two dither values d0 d1 become d0 d0 d1 d1, so both lanes of each stereo sample get the
        // same value.
        const __m256d d = _mm256_permute4x64_pd(_mm256_castpd128_pd256(_mm_loadu_pd(dither + i)), 0x50);
        _mm256_storeu_pd(x + 2 * i, _mm256_add_pd(_mm256_and_pd(v, carried), d));
    }
    addDitherBaseline(samples + i, dither + i, count - i, largest);
}

template <typename Sample>
ZYQChannelCopy<Sample> selectChannelCopy() {
    // Both the AVX2 and the AVX-512 levels use the AVX2 kernels; only kSse2 keeps the plain loops.
    if (dspIsa() != ZYQDspIsa::kSse2) {
        return {readAvx2<Sample>, writeAvx2<Sample>};
    }
    return {readBaseline<Sample>, writeBaseline<Sample>};
}

}  // namespace

ZYQChannelCopy<float> selectChannelCopy32() {
    return selectChannelCopy<float>();
}

ZYQChannelCopy<double> selectChannelCopy64() {
    return selectChannelCopy<double>();
}

ZYQAddDitherFunction selectAddDither() {
    return dspIsa() != ZYQDspIsa::kSse2 ? addDitherAvx2 : addDitherBaseline;
}
