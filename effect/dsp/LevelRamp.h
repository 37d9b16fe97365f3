// Effect DSP: the output level's one-pole glide toward its target, one step per sample at the
// processing rate. Each piece of input adds the dither value of its last sample to every step,
// which keeps the level off denormal values. The steps are written to a table, so that the
// recurrence can run alongside other work (the filters) and be applied afterwards.
#pragma once

#include <cstdint>

struct ZYQLevelRamp {
    double gain;
    double target;
    // Adding and removing 1e-20 changes a level only when it is tiny; the level only ever moves
    // toward its target, so when both are larger the plain recurrence gives the same numbers.
    bool tiny;
    const double* lastDither;  // one value per piece
    int32_t stepsPerPiece;
    int32_t stepsLeftInPiece;
    double* gains;  // one entry per step

    static ZYQLevelRamp start(double gain, double target, const double* lastDither,
                              int32_t stepsPerPiece, double* gains) {
        constexpr double kSmallestPlainGain = 1e-3;
        const bool tiny = !(gain >= kSmallestPlainGain && target >= kSmallestPlainGain);
        return {gain, target, tiny, lastDither, stepsPerPiece, stepsPerPiece, gains};
    }

    void step() {
        gain = tiny ? next<true>(gain) : next<false>(gain);
    }

    // The step after `from` with the flush decided by the caller (Tiny equal to tiny), recorded
    // in the table. The gain field is left alone, so that a loop can keep the gain in a local of
    // its own and store it once at the end.
    template <bool Tiny>
    double next(double from) {
        double to = ((target - from) * 0.00025 + *lastDither) + from;
        if (Tiny) {
            to += 1e-20;
            to -= 1e-20;
        }
        *gains++ = to;
        if (--stepsLeftInPiece == 0) {
            stepsLeftInPiece = stepsPerPiece;
            ++lastDither;
        }
        return to;
    }
};
