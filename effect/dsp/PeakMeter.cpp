#include "effect/dsp/PeakMeter.h"

#include <cmath>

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
