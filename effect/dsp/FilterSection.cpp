/*
 * Runs one biquad filter section per channel, with settings that change smoothly. Each setter
 * stores its clamped value and calls recalculate. That designs normalised coefficients for the
 * type and factors them into two zeros, two poles and a gain. Unless the section is immediate, it
 * then glides those factors linearly to their targets over 50 ms of samples. process runs the
 * recursion one sample at a time and keeps x1, x2, y1 and y2 between calls. processPair runs two
 * sections whose state matches bit for bit as one stereo recursion, and otherwise splits them into
 * two mono runs.
 */
#include "effect/dsp/FilterSection.h"

#include "effect/tables/ProductInfo.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Adding and subtracting this again flushes values too small to matter to zero, which keeps
// denormal numbers out of the recursion.
constexpr double kFlush = 1e-30;
constexpr double kFallbackSampleRate = 44100.0;

constexpr ZYQBiquadCoefficients kIdentity{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};

// Glide length in samples, truncated: 48000 Hz gives 2400 and 44100 Hz gives 2205; a rate of zero
// or below gives 0, which makes every change immediate.
uint64_t glideLengthFor(double sampleRate) {
    const double samples = sampleRate * 50.0 / 1000.0;
    return samples > 0.0 ? static_cast<uint64_t>(samples) : 0;
}

// Exponent of the Q correction near Nyquist; 0 where no correction applies.
double qCorrectionExponent(int32_t type) {
    switch (type) {
    case kFilterHighPass: return 6.0;
    case kFilterLowShelf: return 3.5;
    case kFilterPeak:
    case kFilterBandPass:
    case kFilterNotch: return 2.8;
    case kFilterHighShelf: return 4.0;
    case kFilterLowPass: return 8.0;
    default: return 0.0;
    }
}

double clampValue(double value, double low, double high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

void stepFactors(ZYQFilterFactors& factors, const ZYQFilterFactors& increments) {
    factors.zero1Real += increments.zero1Real;
    factors.zero2Real += increments.zero2Real;
    factors.zero1Imag += increments.zero1Imag;
    factors.zero2Imag += increments.zero2Imag;
    factors.pole1Real += increments.pole1Real;
    factors.pole2Real += increments.pole2Real;
    factors.pole1Imag += increments.pole1Imag;
    factors.pole2Imag += increments.pole2Imag;
    factors.gain += increments.gain;
}

// For conjugate roots, stored with imaginary parts -r and +r, the product term comes to re*re +
// r*r.
ZYQBiquadCoefficients rebuild(const ZYQFilterFactors& f) {
    ZYQBiquadCoefficients c;
    const double g = f.gain;
    c.b0 = g;
    c.b1 = -(f.zero1Real + f.zero2Real) * g;
    c.b2 = (f.zero1Real * f.zero2Real - f.zero1Imag * f.zero2Imag) * g;
    c.a0 = 1.0;
    c.a1 = -(f.pole1Real + f.pole2Real);
    c.a2 = f.pole1Real * f.pole2Real - f.pole1Imag * f.pole2Imag;
    return c;
}

// Compares raw bytes, so -0.0 and 0.0 differ while identical NaN bits match.
bool sameBits(const void* a, const void* b, size_t size) {
    return std::memcmp(a, b, size) == 0;
}

}  // namespace

ZYQFilterSection::ZYQFilterSection() {
    init(kFilterNone, kFallbackSampleRate, 1000.0, 1.0, 0.0);
}

void ZYQFilterSection::init(int32_t type, double sampleRate, double frequency, double q,
                            double gainDecibels) {
    // Resets every runtime field, history and glide included, without designing: mDesigned and
    // mCurrent stay the identity until a setter calls recalculate.
    mType = type;
    mSampleRate = sampleRate;
    mFrequency = frequency;
    mQ = q;
    mGain = gainDecibels;
    mDesigned = kIdentity;
    mCurrent = kIdentity;
    mLastInput = 0.0;
    mHistory = History{};
    mLastOutput = 0.0;
    mIncrements = ZYQFilterFactors{};
    mGlideRemaining = 0;
    mGlideLength = glideLengthFor(sampleRate);
    mEnabled = 0;
    mImmediate = true;
}

// Drops history and any glide in progress but keeps the factors reached so far, so the next
// recalculate glides from there; mLastInput and mLastOutput stay.
void ZYQFilterSection::clear() {
    mHistory = History{};
    mIncrements = ZYQFilterFactors{};
    mGlideRemaining = 0;
}

void ZYQFilterSection::clearHistory() {
    mHistory = History{};
    mLastInput = 0.0;
    mLastOutput = 0.0;
}

void ZYQFilterSection::setSampleRate(double sampleRate) {
    // Rates outside the product's range fall back to 44100 Hz rather than being clamped.
    if (sampleRate < ZYQsonics::kLowestSampleRate || sampleRate > ZYQsonics::kHighestSampleRate) {
        sampleRate = kFallbackSampleRate;
    }
    mSampleRate = sampleRate;
    mGlideLength = glideLengthFor(sampleRate);
    recalculate();
}

void ZYQFilterSection::setType(int32_t type) {
    mType = type;
    recalculate();
}

void ZYQFilterSection::setFrequency(double hertz) {
    // Frequency is kept within 0.001 Hz and 0.499 of the rate, e.g. at most 23952 Hz at 48000 Hz.
    const double highest = 0.499 * mSampleRate;
    if (hertz < 0.001) {
        hertz = 0.001;
    }
    if (hertz > highest) {
        hertz = highest;
    }
    mFrequency = hertz;
    recalculate();
}

void ZYQFilterSection::setQ(double q) {
    mQ = clampValue(q, 0.0001, 1000.0);
    recalculate();
}

void ZYQFilterSection::setGain(double decibels) {
    mGain = clampValue(decibels, -1000.0, 1000.0);
    recalculate();
}

void ZYQFilterSection::setEnabled(int32_t enabled) {
    // An unchanged flag returns early, so it never restarts a glide already running.
    if (enabled == mEnabled) {
        return;
    }
    mEnabled = enabled;
    recalculate();
}

void ZYQFilterSection::setImmediate(bool immediate) {
    // Any glide in progress ends at once, whichever way the flag is set.
    mImmediate = immediate;
    finishGlide();
}

void ZYQFilterSection::recalculate() {
    // The order matters: targets come from the new design, and the glide steps come from the gap
    // between those targets and the current factors.
    design();
    factorise();
    startGlide();
    // With a zero glide length startGlide divided by zero steps; finishing here replaces those
    // increments with zeros.
    if (mImmediate || mGlideLength == 0) {
        finishGlide();
    }
}

void ZYQFilterSection::design() {
    mDesigned = kIdentity;
    // A disabled or out-of-range type designs the identity, so disabling glides the section to a
    // pass-through before isIdle lets it skip processing.
    if (mEnabled == 0 || mType <= kFilterNone || mType > kFilterAllPass) {
        return;
    }
    if (mType == kFilterOnePoleCoefficient || mType == kFilterOnePoleFeedback) {
        // E.g. at a frequency of rate/10, k = 0.005^0.1, about 0.589; only a0, and a1 for the
        // feedback type, are set here.
        const double k = std::pow(0.005, mFrequency / mSampleRate);
        mDesigned.a0 = k;
        if (mType == kFilterOnePoleFeedback) {
            mDesigned.a1 = (k + 1.0) * 0.5;
        }
        return;
    }

    const double omega = kTwoPi * mFrequency / mSampleRate;
    const double s = std::sin(omega);
    const double c = std::cos(omega);
    double A = 1.0;
    if (mType == kFilterLowShelf || mType == kFilterPeak || mType == kFilterHighShelf) {
        // Shelf and peak amplitude: +6 dB gives A = 10^0.15, about 1.413.
        A = std::pow(10.0, mGain / 40.0);
    }
    double qe = mQ;
    if (mType != kFilterAllPass) {
        const double nyquistShare = mType == kFilterLowPass ? 0.50001 : 0.5001;
        // Narrows the effective Q as frequency nears Nyquist. E.g. a peak at a quarter of the rate
        // has ratio 0.25/0.5001, about 0.4999, which raised to 2.8 is about 0.144, so qe is about
        // 0.856 Q.
        qe = mQ * (1.0 - std::pow(mFrequency / (nyquistShare * mSampleRate), qCorrectionExponent(mType)));
    }
    const double alpha = s / (2.0 * qe);
    const double S = std::sqrt(A) * s / qe;

    double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
    switch (mType) {
    case kFilterHighPass:
        a0 = 1.0 + alpha;
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = (1.0 + c) / 2.0;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        break;
    case kFilterLowShelf:
        a0 = (A + 1.0) + (A - 1.0) * c + S;
        b0 = A * ((A + 1.0) - (A - 1.0) * c + S);
        b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
        b2 = A * ((A + 1.0) - (A - 1.0) * c - S);
        a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
        a2 = (A + 1.0) + (A - 1.0) * c - S;
        break;
    case kFilterPeak:
        a0 = 1.0 + alpha / A;
        b0 = 1.0 + alpha * A;
        b1 = -2.0 * c;
        b2 = 1.0 - alpha * A;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha / A;
        break;
    case kFilterBandPass:
        a0 = 1.0 + alpha;
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        break;
    case kFilterNotch:
        a0 = 1.0 + alpha;
        b0 = 1.0;
        b1 = -2.0 * c;
        b2 = 1.0;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        break;
    case kFilterHighShelf:
        a0 = (A + 1.0) - (A - 1.0) * c + S;
        b0 = A * ((A + 1.0) + (A - 1.0) * c + S);
        b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
        b2 = A * ((A + 1.0) + (A - 1.0) * c - S);
        a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
        a2 = (A + 1.0) - (A - 1.0) * c - S;
        break;
    case kFilterLowPass:
        a0 = 1.0 + alpha;
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = (1.0 - c) / 2.0;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        break;
    case kFilterAllPass:
        a0 = 1.0 + alpha;
        b0 = 1.0 - alpha;
        b1 = -2.0 * c;
        b2 = 1.0 + alpha;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha;
        break;
    default:
        break;
    }
    // Everything is divided by a0 so the recursion can assume a0 = 1; mDesigned.a0 keeps the raw
    // value, which the recursion never reads.
    mDesigned.a0 = a0;
    mDesigned.b0 = b0 / a0;
    mDesigned.b1 = b1 / a0;
    mDesigned.b2 = b2 / a0;
    mDesigned.a1 = a1 / a0;
    mDesigned.a2 = a2 / a0;
}

// Zeros are the roots of b0 z^2 + b1 z + b2, poles those of z^2 + a1 z + a2.
void ZYQFilterSection::factorise() {
    const ZYQBiquadCoefficients& d = mDesigned;
    ZYQFilterFactors& t = mTargets;

    const double zerosDiscriminant = d.b1 * d.b1 - 4.0 * d.b0 * d.b2;
    if (zerosDiscriminant >= 0.0) {
        const double root = std::sqrt(zerosDiscriminant);
        t.zero1Real = (-d.b1 - root) / (2.0 * d.b0);
        t.zero2Real = (-d.b1 + root) / (2.0 * d.b0);
        t.zero1Imag = 0.0;
        t.zero2Imag = 0.0;
    } else {
        const double root = std::sqrt(-zerosDiscriminant);
        t.zero1Real = -d.b1 / (2.0 * d.b0);
        t.zero2Real = -d.b1 / (2.0 * d.b0);
        t.zero1Imag = -root / (2.0 * d.b0);
        t.zero2Imag = root / (2.0 * d.b0);
    }

    const double polesDiscriminant = d.a1 * d.a1 - 4.0 * d.a2;
    if (polesDiscriminant >= 0.0) {
        const double root = std::sqrt(polesDiscriminant);
        t.pole1Real = (-d.a1 - root) * 0.5;
        t.pole2Real = (root - d.a1) * 0.5;
        t.pole1Imag = 0.0;
        t.pole2Imag = 0.0;
    } else {
        const double root = std::sqrt(-polesDiscriminant);
        t.pole1Real = d.a1 * -0.5;
        t.pole2Real = d.a1 * -0.5;
        t.pole1Imag = root * -0.5;
        t.pole2Imag = root * 0.5;
    }
    // The gain is b0 itself because rebuild multiplies the zero polynomial, whose leading term is
    // 1, by it.
    t.gain = d.b0;
}

void ZYQFilterSection::startGlide() {
    const double steps = static_cast<double>(mGlideLength);
    // Walks the nine factor fields as consecutive doubles starting at zero1Real.
    const double* target = &mTargets.zero1Real;
    const double* current = &mFactors.zero1Real;
    double* increment = &mIncrements.zero1Real;
    for (int i = 0; i < 9; ++i) {
        // Steps are linear in the factors, not in the coefficients, so every intermediate filter
        // is rebuilt from interpolated zeros, poles and gain.
        double step = (target[i] - current[i]) / steps;
        // A denormal step such as 1e-310 becomes exactly 0 here.
        step += kFlush;
        step -= kFlush;
        increment[i] = step;
    }
    mGlideRemaining = mGlideLength;
}

void ZYQFilterSection::finishGlide() {
    // mCurrent is left alone; process takes mDesigned at its next sample.
    mFactors = mTargets;
    mIncrements = ZYQFilterFactors{};
    mGlideRemaining = 0;
}

void ZYQFilterSection::advanceGlide() {
    --mGlideRemaining;
    stepFactors(mFactors, mIncrements);
    mCurrent = rebuild(mFactors);
}

bool ZYQFilterSection::isIdle() const {
    // A disabled section still counts as busy until its glide to the identity has run out.
    return mEnabled == 0 && mGlideRemaining == 0;
}

void ZYQFilterSection::process(double* buffer, int32_t count) {
    // kFilterNone leaves both buffer and history untouched; an idle section instead drops its
    // history, so a later enable starts from silence.
    if (mType == kFilterNone) {
        return;
    }
    if (isIdle()) {
        mHistory = History{};
        return;
    }
    if (count <= 0) {
        return;
    }
    History h = mHistory;
    for (int32_t i = 0; i < count; ++i) {
        if (mGlideRemaining > 0) {
            advanceGlide();
        } else {
            // When the glide runs out the designed coefficients take over directly, so rounding
            // left in the factors never reaches the output.
            mCurrent = mDesigned;
        }
        const ZYQBiquadCoefficients& c = mCurrent;
        const double x = buffer[i];
        // processPair repeats this addition order, so a stereo run gives the same bits as two mono
        // runs.
        double y = ((c.b1 * h.x1 + c.b0 * x) + c.b2 * h.x2) - c.a1 * h.y1 - c.a2 * h.y2;
        y += kFlush;
        y -= kFlush;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        buffer[i] = y;
    }
    mHistory = h;
    mLastInput = h.x1;
    mLastOutput = h.y1;
}

bool ZYQFilterSection::isSteadyPairWith(const ZYQFilterSection& right) const {
    return mType != kFilterNone && !isIdle() && mGlideRemaining == 0 && sameShape(right);
}

bool ZYQFilterSection::sameShape(const ZYQFilterSection& other) const {
    // Designed coefficients are compared by bits; while gliding, the factors and increments must
    // match too, since they set every sample's coefficients.
    if (mType != other.mType || mEnabled != other.mEnabled ||
        mGlideRemaining != other.mGlideRemaining ||
        !sameBits(&mDesigned, &other.mDesigned, sizeof(mDesigned))) {
        return false;
    }
    return mGlideRemaining == 0 ||
           (sameBits(&mFactors, &other.mFactors, sizeof(mFactors)) &&
            sameBits(&mIncrements, &other.mIncrements, sizeof(mIncrements)));
}

// Fallback for two sections whose settings differ: each channel on its own.
void ZYQFilterSection::processPairSplit(ZYQFilterSection& left, ZYQFilterSection& right,
                                        ZYQStereo* buffer, int32_t count) {
    constexpr int32_t kChunk = 64;
    double leftSamples[kChunk];
    double rightSamples[kChunk];
    // Stack chunks of 64 samples bound the scratch space for any count.
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t n = count - start < kChunk ? count - start : kChunk;
        for (int32_t i = 0; i < n; ++i) {
            leftSamples[i] = leftOf(buffer[start + i]);
            rightSamples[i] = rightOf(buffer[start + i]);
        }
        left.process(leftSamples, n);
        right.process(rightSamples, n);
        for (int32_t i = 0; i < n; ++i) {
            buffer[start + i] = stereo(leftSamples[i], rightSamples[i]);
        }
    }
    // With no samples the loop never runs, so each section is still called once to apply its
    // kFilterNone or idle handling.
    if (count <= 0) {
        left.process(nullptr, 0);
        right.process(nullptr, 0);
    }
}

void ZYQFilterSection::processPair(ZYQFilterSection& left, ZYQFilterSection& right,
                                   ZYQStereo* buffer, int32_t count) {
    if (!left.sameShape(right)) {
        processPairSplit(left, right, buffer, count);
        return;
    }
    if (left.mType == kFilterNone) {
        return;
    }
    // A matching shape means right is idle too, so both histories are dropped.
    if (left.isIdle()) {
        left.mHistory = History{};
        right.mHistory = History{};
        return;
    }
    if (count <= 0) {
        return;
    }

    const ZYQStereo flush = stereo(kFlush);
    ZYQStereo x1 = stereo(left.mHistory.x1, right.mHistory.x1);
    ZYQStereo x2 = stereo(left.mHistory.x2, right.mHistory.x2);
    ZYQStereo y1 = stereo(left.mHistory.y1, right.mHistory.y1);
    ZYQStereo y2 = stereo(left.mHistory.y2, right.mHistory.y2);

    int32_t i = 0;
    // The glide advances on left only; right copies left's glide state after the loops, which
    // keeps the two sections matching for the next call.
    for (; i < count && left.mGlideRemaining > 0; ++i) {
        left.advanceGlide();
        const ZYQBiquadCoefficients& c = left.mCurrent;
        const ZYQStereo x = buffer[i];
        ZYQStereo y = ((stereo(c.b1) * x1 + stereo(c.b0) * x) + stereo(c.b2) * x2) -
                      stereo(c.a1) * y1 - stereo(c.a2) * y2;
        y = (y + flush) - flush;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        buffer[i] = y;
    }
    // Once the glide is over the coefficients are fixed, so they are broadcast once outside the
    // loop.
    if (i < count) {
        left.mCurrent = left.mDesigned;
        const ZYQStereo b0 = stereo(left.mDesigned.b0);
        const ZYQStereo b1 = stereo(left.mDesigned.b1);
        const ZYQStereo b2 = stereo(left.mDesigned.b2);
        const ZYQStereo a1 = stereo(left.mDesigned.a1);
        const ZYQStereo a2 = stereo(left.mDesigned.a2);
        for (; i < count; ++i) {
            const ZYQStereo x = buffer[i];
            ZYQStereo y = ((b1 * x1 + b0 * x) + b2 * x2) - a1 * y1 - a2 * y2;
            y = (y + flush) - flush;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            buffer[i] = y;
        }
    }

    // Right's designed coefficients, and its increments where a glide ran, already equal left's by
    // sameShape, so only the fields stepped above need copying.
    right.mCurrent = left.mCurrent;
    right.mFactors = left.mFactors;
    right.mGlideRemaining = left.mGlideRemaining;
    left.mHistory = History{leftOf(x1), leftOf(x2), leftOf(y1), leftOf(y2)};
    right.mHistory = History{rightOf(x1), rightOf(x2), rightOf(y1), rightOf(y2)};
    left.mLastInput = left.mHistory.x1;
    left.mLastOutput = left.mHistory.y1;
    right.mLastInput = right.mHistory.x1;
    right.mLastOutput = right.mHistory.y1;
}
