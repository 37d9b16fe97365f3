#include "effect/dsp/Upsampler.h"

#include "effect/dsp/DspIsa.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kCentre = 63;
constexpr int32_t kHistorySpan = 2 * ZYQUpsampler::kDelay;

// The even outputs of n inputs starting at x: each one summed over the taps in order, and
// the n sums advancing side by side.
void evenSamplesBaseline(const ZYQStereo* x, const double* kernel, ZYQStereo* sums, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        sums[i] = stereo(0.0);
    }
    for (int32_t j = 0; j < ZYQUpsampler::kDelay; ++j) {
        const ZYQStereo tap = stereo(kernel[2 * j]);
        const ZYQStereo* older = x - kHistorySpan + j;
        const ZYQStereo* newer = x - 1 - j;
        for (int32_t i = 0; i < n; ++i) {
            sums[i] = sums[i] + tap * (older[i] + newer[i]);
        }
    }
}

// The same with four stereo samples to a vector; every lane does the same operations in the
// same order as above.
__attribute__((target("avx512f"))) void evenSamplesAvx512(const ZYQStereo* x, const double* kernel,
                                                          ZYQStereo* sums, int32_t n) {
    const int32_t wide = n / 4 * 4;
    for (int32_t i = 0; i < wide; i += 4) {
        __m512d sum = _mm512_setzero_pd();
        for (int32_t j = 0; j < ZYQUpsampler::kDelay; ++j) {
            const double* older = reinterpret_cast<const double*>(x - kHistorySpan + j + i);
            const double* newer = reinterpret_cast<const double*>(x - 1 - j + i);
            const __m512d pair = _mm512_add_pd(_mm512_loadu_pd(older), _mm512_loadu_pd(newer));
            sum = _mm512_add_pd(sum, _mm512_mul_pd(_mm512_set1_pd(kernel[2 * j]), pair));
        }
        _mm512_storeu_pd(reinterpret_cast<double*>(sums + i), sum);
    }
    if (wide < n) {
        evenSamplesBaseline(x + wide, kernel, sums + wide, n - wide);
    }
}

// The same with two stereo samples to a vector and eight of them summed side by side in
// registers; every lane does the same operations in the same order as above.
__attribute__((target("avx2"))) void evenSamplesAvx2(const ZYQStereo* x, const double* kernel,
                                                     ZYQStereo* sums, int32_t n) {
    constexpr int32_t kVectors = 4;
    constexpr int32_t kBlock = 2 * kVectors;
    const int32_t wide = n / kBlock * kBlock;
    for (int32_t i = 0; i < wide; i += kBlock) {
        __m256d sum[kVectors];
        for (__m256d& s : sum) {
            s = _mm256_setzero_pd();
        }
        for (int32_t j = 0; j < ZYQUpsampler::kDelay; ++j) {
            const __m256d tap = _mm256_set1_pd(kernel[2 * j]);
            const double* older = reinterpret_cast<const double*>(x - kHistorySpan + j + i);
            const double* newer = reinterpret_cast<const double*>(x - 1 - j + i);
            for (int32_t v = 0; v < kVectors; ++v) {
                const __m256d pair = _mm256_add_pd(_mm256_loadu_pd(older + 4 * v), _mm256_loadu_pd(newer + 4 * v));
                sum[v] = _mm256_add_pd(sum[v], _mm256_mul_pd(tap, pair));
            }
        }
        for (int32_t v = 0; v < kVectors; ++v) {
            _mm256_storeu_pd(reinterpret_cast<double*>(sums + i + 2 * v), sum[v]);
        }
    }
    if (wide < n) {
        evenSamplesBaseline(x + wide, kernel, sums + wide, n - wide);
    }
}

ZYQUpsampler::EvenSamplesFunction selectEvenSamples() {
    switch (dspIsa()) {
    case ZYQDspIsa::kAvx512: return evenSamplesAvx512;
    case ZYQDspIsa::kAvx2: return evenSamplesAvx2;
    case ZYQDspIsa::kSse2: break;
    }
    return evenSamplesBaseline;
}

}  // namespace

ZYQUpsampler::ZYQUpsampler() : mEvenSamples(selectEvenSamples()) {
    // Windowed half-band sinc: every tap at an even distance from the centre comes out zero.
    mKernel[kCentre] = 0.9999999999999999;
    for (int32_t k = 1; k <= kCentre; ++k) {
        const double v = std::sin(k * kPi / 2.0) / (128.0 * std::sin(k * kPi / 127.0)) *
                         (0.42 + 0.5 * std::cos(2.0 * kPi * k / 127.0) +
                          0.08 * std::cos(4.0 * kPi * k / 127.0));
        const double tap = std::fabs(v) < 1e-16 ? 0.0 : 2.0 * v;
        mKernel[kCentre - k] = tap;
        mKernel[kCentre + k] = tap;
    }
    mKernel[kTaps] = 0.0;
    clear();
}

void ZYQUpsampler::clear() {
    std::memset(static_cast<void*>(mHistory), 0, sizeof(mHistory));
    mPosition = kSpan;
}

const ZYQStereo* ZYQUpsampler::append(const ZYQStereo* in, int32_t count) {
    if (mPosition + count > kCapacity) {
        std::memmove(static_cast<void*>(mHistory), mHistory + mPosition - kSpan,
                     kSpan * sizeof(ZYQStereo));
        mPosition = kSpan;
    }
    ZYQStereo* first = mHistory + mPosition;
    for (int32_t i = 0; i < count; ++i) {
        first[i] = in[i];
    }
    mPosition += count;
    return first;
}

// e[n] = sum over j = 0..31 of h[2j] * (x[n - 64 + j] + x[n - 1 - j]), summed in j order;
// o[n] = h[63] * x[n - 32].
void ZYQUpsampler::upsample(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    for (int32_t start = 0; start < count; start += kMaxPiece) {
        const int32_t n = count - start < kMaxPiece ? count - start : kMaxPiece;
        const ZYQStereo* x = append(in + start, n);
        ZYQStereo sums[kMaxPiece];
        mEvenSamples(x, mKernel, sums, n);
        const ZYQStereo centre = stereo(mKernel[kCentre]);
        ZYQStereo* o = out + 2 * start;
        for (int32_t i = 0; i < n; ++i) {
            o[2 * i] = sums[i];
            o[2 * i + 1] = centre * x[i - kDelay];
        }
    }
}

void ZYQUpsampler::delay(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    for (int32_t start = 0; start < count; start += kMaxPiece) {
        const int32_t n = count - start < kMaxPiece ? count - start : kMaxPiece;
        const ZYQStereo* x = append(in + start, n);
        for (int32_t i = 0; i < n; ++i) {
            out[start + i] = x[i - kDelay];
        }
    }
}
