// Effect DSP: runs the filter stages of both channels over a buffer in signal order. Consecutive
// steady stages advance together, each one sample behind the stage before it, so that their
// recursions overlap instead of waiting on one another; the result is the same, bit for bit, as
// running each stage over the whole buffer in turn.
#pragma once

#include "effect/dsp/FilterSection.h"
#include "effect/dsp/LevelRamp.h"
#include "effect/dsp/Stereo.h"

#include <cstdint>

class ZYQSectionCascade {
public:
    static constexpr int32_t kMaxStages = 8;

    // One steady stage of both channels: its coefficients and the two channels' history.
    struct StageState {
        ZYQStereo b0, b1, b2, a1, a2;
        ZYQStereo x1, x2, y1, y2;
    };

    // stages[k][0] and stages[k][1] are the left and right sections of stage k. When given, the
    // level ramp advances one step per sample alongside the filters (count steps in all).
    static void run(ZYQFilterSection* const (*stages)[2], int32_t stageCount, ZYQStereo* buffer,
                    int32_t count, ZYQLevelRamp* ramp = nullptr);

private:
    static void loadStage(const ZYQFilterSection& left, const ZYQFilterSection& right, StageState& s);
    static void storeStage(const StageState& s, ZYQFilterSection& left, ZYQFilterSection& right);
};
