// Effect DSP: a pair of doubles holding the left and right channel of one sample, so that both
// channels run through the same instructions together (SIMD lanes 0 and 1).
#pragma once

#include <emmintrin.h>

typedef double ZYQStereo __attribute__((vector_size(16)));

inline ZYQStereo stereo(double value) {
    return _mm_set1_pd(value);
}

inline ZYQStereo stereo(double left, double right) {
    return _mm_setr_pd(left, right);
}

inline double leftOf(ZYQStereo value) {
    return _mm_cvtsd_f64(value);
}

inline double rightOf(ZYQStereo value) {
    return _mm_cvtsd_f64(_mm_unpackhi_pd(value, value));
}

inline ZYQStereo absolute(ZYQStereo value) {
    return _mm_andnot_pd(_mm_set1_pd(-0.0), value);
}

// The value where it is finite, 0 where it is infinite or NaN (x - x is 0 only for finite x).
inline ZYQStereo finiteOrZero(ZYQStereo value) {
    return _mm_and_pd(value, _mm_cmpeq_pd(value - value, _mm_setzero_pd()));
}

// The value where its magnitude is at most `limit`, else 0 (NaN included: it compares false).
inline ZYQStereo withinOrZero(ZYQStereo value, double limit) {
    return _mm_and_pd(value, _mm_cmple_pd(absolute(value), stereo(limit)));
}

// Gathers, by OR, bits that stay zero while every magnitude seen is at most `limit` (a NaN
// sets them: it is not at most anything).
inline ZYQStereo beyondBits(ZYQStereo value, double limit) {
    return _mm_cmpnle_pd(absolute(value), stereo(limit));
}

inline bool anyBitSet(ZYQStereo bits) {
    return _mm_movemask_pd(_mm_cmpneq_pd(bits, _mm_setzero_pd())) != 0;
}
