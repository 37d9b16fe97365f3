#include "effect/dsp/SectionCascade.h"

#include <initializer_list>

using StageState = ZYQSectionCascade::StageState;

namespace {

// Filters one sample through stage k with its own input history.
inline ZYQStereo tick(StageState& s, ZYQStereo& y3, ZYQStereo x) {
    const ZYQStereo flush = stereo(1e-30);
    ZYQStereo y = ((s.b1 * s.x1 + s.b0 * x) + s.b2 * s.x2) - s.a1 * s.y1 - s.a2 * s.y2;
    y = (y + flush) - flush;
    s.x2 = s.x1;
    s.x1 = x;
    y3 = s.y2;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

// The stages advance together in steps: at step t stage k filters sample t - k, taking what
// stage k - 1 gave one step earlier. Within a step the stages do not depend on one another, so
// their recursions overlap. Once a stage has filtered two samples of the run, its input history
// is the output history of the stage before it (kept three deep), which is all the main loop
// holds in registers.
template <int K>
__attribute__((always_inline)) inline void skewedRun(StageState* states, ZYQStereo* buffer,
                                                     int32_t count, ZYQLevelRamp* ramp) {
    StageState s[K];
    ZYQStereo y3[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        s[k] = states[k];
        y3[k] = stereo(0.0);
    }
    ZYQLevelRamp level = ramp ? *ramp : ZYQLevelRamp{};  // a local copy stays in registers
    const bool withLevel = ramp != nullptr;
    const int32_t steps = count + K - 1;

    // Ramp-up and ramp-down steps, where only some stages have a sample.
    auto partialStep = [&](int32_t t) {
#pragma GCC unroll 8
        for (int k = K - 1; k >= 0; --k) {
            const int32_t i = t - k;
            if (i >= 0 && i < count) {
                const ZYQStereo y = tick(s[k], y3[k], k == 0 ? buffer[i] : s[k - 1].y1);
                if (k == K - 1) {
                    buffer[i] = y;
                }
            }
        }
        if (withLevel && t < count) {
            level.step();
        }
    };

    int32_t t = 0;
    for (; t < steps && t <= K; ++t) {
        partialStep(t);
    }
    if (t < count) {
        const ZYQStereo flush = stereo(1e-30);
        ZYQStereo y1[K], y2[K];
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            y1[k] = s[k].y1;
            y2[k] = s[k].y2;
        }
        ZYQStereo x1 = s[0].x1;
        ZYQStereo x2 = s[0].x2;
        for (; t < count; ++t) {
#pragma GCC unroll 8
            for (int k = K - 1; k >= 0; --k) {
                const StageState& c = s[k];
                const ZYQStereo in = k == 0 ? buffer[t] : y1[k - 1];
                const ZYQStereo in1 = k == 0 ? x1 : y2[k - 1];
                const ZYQStereo in2 = k == 0 ? x2 : y3[k - 1];
                ZYQStereo y = ((c.b1 * in1 + c.b0 * in) + c.b2 * in2) - c.a1 * y1[k] - c.a2 * y2[k];
                y = (y + flush) - flush;
                y3[k] = y2[k];
                y2[k] = y1[k];
                y1[k] = y;
                if (k == 0) {
                    x2 = x1;
                    x1 = in;
                }
            }
            buffer[t - (K - 1)] = y1[K - 1];
            if (withLevel) {
                level.step();
            }
        }
        s[0].x1 = x1;
        s[0].x2 = x2;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            s[k].y1 = y1[k];
            s[k].y2 = y2[k];
            if (k > 0) {
                s[k].x1 = y2[k - 1];
                s[k].x2 = y3[k - 1];
            }
        }
    }
    for (; t < steps; ++t) {
        partialStep(t);
    }

    if (withLevel) {
        *ramp = level;
    }
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        states[k] = s[k];
    }
}

// The same code twice: with the 32 vector registers of AVX-512 the whole history of seven
// stages stays in registers; the baseline build runs anywhere.
template <int K>
__attribute__((target("avx512f,avx512vl"))) void skewedRunWide(StageState* states, ZYQStereo* buffer,
                                                                int32_t count, ZYQLevelRamp* ramp) {
    skewedRun<K>(states, buffer, count, ramp);
}

template <int K>
void skewedRunBaseline(StageState* states, ZYQStereo* buffer, int32_t count, ZYQLevelRamp* ramp) {
    skewedRun<K>(states, buffer, count, ramp);
}

using RunFunction = void (*)(StageState*, ZYQStereo*, int32_t, ZYQLevelRamp*);

const bool gWideRegisters = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}();

template <int K>
RunFunction runFor() {
    return gWideRegisters ? skewedRunWide<K> : skewedRunBaseline<K>;
}

void runSteady(int32_t stageCount, StageState* states, ZYQStereo* buffer, int32_t count,
               ZYQLevelRamp* ramp) {
    switch (stageCount) {
    case 1: runFor<1>()(states, buffer, count, ramp); break;
    case 2: runFor<2>()(states, buffer, count, ramp); break;
    case 3: runFor<3>()(states, buffer, count, ramp); break;
    case 4: runFor<4>()(states, buffer, count, ramp); break;
    case 5: runFor<5>()(states, buffer, count, ramp); break;
    case 6: runFor<6>()(states, buffer, count, ramp); break;
    case 7: runFor<7>()(states, buffer, count, ramp); break;
    case 8: runFor<8>()(states, buffer, count, ramp); break;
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
