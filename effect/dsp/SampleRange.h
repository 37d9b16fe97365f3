// Effect DSP: how large a sample the effect carries in each sample format. A larger input
// sample enters as 0, as an infinite or NaN one does; the input limits lie far beyond any audio
// (600 dB above full scale and more) and far enough inside the format's range that no setting
// boosts a carried sample out of it. A levelled sample beyond the format's range means the
// filters overflowed all the same (only samples the bypass let through can do that).
#pragma once

#include <cfloat>

struct ZYQSampleRange {
    double largestInput;
    double largestLevelled;
};

template <typename Sample>
constexpr ZYQSampleRange sampleRangeOf();

template <>
constexpr ZYQSampleRange sampleRangeOf<float>() {
    return {1e30, FLT_MAX};
}

template <>
constexpr ZYQSampleRange sampleRangeOf<double>() {
    return {1e300, DBL_MAX};
}
