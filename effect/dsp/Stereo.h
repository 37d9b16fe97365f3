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
