#include "effect/dsp/SectionCascade.h"

#include <initializer_list>

using StageState = ZYQSectionCascade::StageState;

namespace {

inline ZYQStereo tick(StageState& s, ZYQStereo x) {
    const ZYQStereo flush = stereo(1e-30);
    ZYQStereo y = ((s.b1 * s.x1 + s.b0 * x) + s.b2 * s.x2) - s.a1 * s.y1 - s.a2 * s.y2;
    y = (y + flush) - flush;
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

// At step t stage k filters sample t - k; its input is what stage k - 1 gave one step earlier.
template <int K>
void runSkewed(StageState* states, ZYQStereo* buffer, int32_t count) {
    StageState s[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        s[k] = states[k];
    }
    ZYQStereo carry[K] = {};
    const int32_t steps = count + K - 1;

    auto partialStep = [&](int32_t t) {
#pragma GCC unroll 8
        for (int k = K - 1; k >= 0; --k) {
            const int32_t i = t - k;
            if (i >= 0 && i < count) {
                carry[k] = tick(s[k], k == 0 ? buffer[i] : carry[k - 1]);
                if (k == K - 1) {
                    buffer[i] = carry[k];
                }
            }
        }
    };

    int32_t t = 0;
    for (; t < K - 1 && t < steps; ++t) {
        partialStep(t);
    }
    for (; t < count; ++t) {
#pragma GCC unroll 8
        for (int k = K - 1; k >= 0; --k) {
            carry[k] = tick(s[k], k == 0 ? buffer[t] : carry[k - 1]);
        }
        buffer[t - (K - 1)] = carry[K - 1];
    }
    for (; t < steps; ++t) {
        partialStep(t);
    }

#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        states[k] = s[k];
    }
}

// Sample after sample through all K stages. Once two samples have passed, the input history of
// stage k is the output history of stage k - 1, so only the output histories stay in registers.
template <int K>
void runSampleMajor(StageState* states, ZYQStereo* buffer, int32_t count, ZYQLevelRamp* ramp) {
    ZYQLevelRamp level = ramp ? *ramp : ZYQLevelRamp{};  // a local copy stays in registers
    const bool withLevel = ramp != nullptr;
    const int32_t peeled = count < 2 ? count : 2;
    for (int32_t i = 0; i < peeled; ++i) {
        if (withLevel) {
            level.step();
        }
        ZYQStereo x = buffer[i];
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            x = tick(states[k], x);
        }
        buffer[i] = x;
    }
    if (count <= 2) {
        if (withLevel) {
            *ramp = level;
        }
        return;
    }
    ZYQStereo y1[K], y2[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        y1[k] = states[k].y1;
        y2[k] = states[k].y2;
    }
    ZYQStereo x1 = states[0].x1;
    ZYQStereo x2 = states[0].x2;
    const ZYQStereo flush = stereo(1e-30);
    for (int32_t i = 2; i < count; ++i) {
        if (withLevel) {
            level.step();
        }
        ZYQStereo in = buffer[i];
        ZYQStereo in1 = x1;
        ZYQStereo in2 = x2;
        x2 = x1;
        x1 = in;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            const StageState& s = states[k];
            const ZYQStereo old1 = y1[k];
            const ZYQStereo old2 = y2[k];
            ZYQStereo y = ((s.b1 * in1 + s.b0 * in) + s.b2 * in2) - s.a1 * old1 - s.a2 * old2;
            y = (y + flush) - flush;
            y2[k] = old1;
            y1[k] = y;
            in1 = old1;
            in2 = old2;
            in = y;
        }
        buffer[i] = in;
    }
    if (withLevel) {
        *ramp = level;
    }
    states[0].x1 = x1;
    states[0].x2 = x2;
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        states[k].y1 = y1[k];
        states[k].y2 = y2[k];
        if (k > 0) {
            states[k].x1 = y1[k - 1];
            states[k].x2 = y2[k - 1];
        }
    }
}

void runSteady(int32_t stageCount, StageState* states, ZYQStereo* buffer, int32_t count,
               ZYQLevelRamp* ramp) {
    switch (stageCount) {
    case 1: runSampleMajor<1>(states, buffer, count, ramp); break;
    case 2: runSampleMajor<2>(states, buffer, count, ramp); break;
    case 3: runSampleMajor<3>(states, buffer, count, ramp); break;
    case 4: runSampleMajor<4>(states, buffer, count, ramp); break;
    case 5: runSampleMajor<5>(states, buffer, count, ramp); break;
    case 6: runSampleMajor<6>(states, buffer, count, ramp); break;
    case 7: runSampleMajor<7>(states, buffer, count, ramp); break;
    case 8: runSampleMajor<8>(states, buffer, count, ramp); break;
    default: break;
    }
}

}  // namespace

void ZYQSectionCascade::run(ZYQFilterSection* const (*stages)[2], int32_t stageCount,
                            ZYQStereo* buffer, int32_t count, ZYQLevelRamp* ramp) {
    if (count <= 0) {
        return;
    }
    // Stages that leave the buffer alone (idle, or of no type) commute with all the others.
    ZYQFilterSection* const* active[kMaxStages];
    int32_t activeCount = 0;
    for (int32_t k = 0; k < stageCount && k < kMaxStages; ++k) {
        ZYQFilterSection& left = *stages[k][0];
        ZYQFilterSection& right = *stages[k][1];
        if (left.sameShape(right) && (left.mType == kFilterNone || left.isIdle())) {
            ZYQFilterSection::processPair(left, right, buffer, count);
        } else {
            active[activeCount++] = stages[k];
        }
    }

    int32_t k = 0;
    while (k < activeCount) {
        // A gliding stage runs on its own; consecutive steady ones run together.
        if (!active[k][0]->isSteadyPairWith(*active[k][1])) {
            ZYQFilterSection::processPair(*active[k][0], *active[k][1], buffer, count);
            ++k;
            continue;
        }
        int32_t run = 0;
        StageState states[kMaxStages];
        while (k + run < activeCount && active[k + run][0]->isSteadyPairWith(*active[k + run][1])) {
            loadStage(*active[k + run][0], *active[k + run][1], states[run]);
            ++run;
        }
        runSteady(run, states, buffer, count, ramp);
        ramp = nullptr;  // its steps are done
        for (int32_t r = 0; r < run; ++r) {
            storeStage(states[r], *active[k + r][0], *active[k + r][1]);
        }
        k += run;
    }
    if (ramp) {
        for (int32_t i = 0; i < count; ++i) {
            ramp->step();
        }
    }
}

void ZYQSectionCascade::loadStage(const ZYQFilterSection& left, const ZYQFilterSection& right,
                                  StageState& s) {
    const ZYQBiquadCoefficients& c = left.mDesigned;
    s.b0 = stereo(c.b0);
    s.b1 = stereo(c.b1);
    s.b2 = stereo(c.b2);
    s.a1 = stereo(c.a1);
    s.a2 = stereo(c.a2);
    s.x1 = stereo(left.mHistory.x1, right.mHistory.x1);
    s.x2 = stereo(left.mHistory.x2, right.mHistory.x2);
    s.y1 = stereo(left.mHistory.y1, right.mHistory.y1);
    s.y2 = stereo(left.mHistory.y2, right.mHistory.y2);
}

void ZYQSectionCascade::storeStage(const StageState& s, ZYQFilterSection& left,
                                   ZYQFilterSection& right) {
    left.mHistory = {leftOf(s.x1), leftOf(s.x2), leftOf(s.y1), leftOf(s.y2)};
    right.mHistory = {rightOf(s.x1), rightOf(s.x2), rightOf(s.y1), rightOf(s.y2)};
    for (ZYQFilterSection* section : {&left, &right}) {
        section->mCurrent = section->mDesigned;
        section->mLastInput = section->mHistory.x1;
        section->mLastOutput = section->mHistory.y1;
    }
}
