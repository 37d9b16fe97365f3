#include "effect/dsp/SectionCascade.h"

#include "effect/dsp/DspIsa.h"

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

// What the steady steps of K stages keep in registers: each stage's last three outputs and the
// first stage's last two inputs (every later stage's inputs are the outputs of the one before).
template <int K>
struct Pipeline {
    ZYQStereo y1[K], y2[K], y3[K];
    ZYQStereo x1, x2;
};

// Whether the steps also advance the output level, and with or without its flush.
enum class LevelSteps { kNone, kPlain, kTiny };

template <LevelSteps L>
__attribute__((always_inline)) inline void advance(ZYQLevelRamp& ramp, double& gain) {
    if constexpr (L == LevelSteps::kPlain) {
        gain = ramp.next<false>(gain);
    } else if constexpr (L == LevelSteps::kTiny) {
        gain = ramp.next<true>(gain);
    }
}

// One sample through stage k of the pipeline, given its input and the two inputs before it.
template <int K>
__attribute__((always_inline)) inline ZYQStereo pipelineTick(const StageState& c, Pipeline<K>& r, int k,
                                                             ZYQStereo in, ZYQStereo in1, ZYQStereo in2) {
    const ZYQStereo flush = stereo(1e-30);
    ZYQStereo y = ((c.b1 * in1 + c.b0 * in) + c.b2 * in2) - c.a1 * r.y1[k] - c.a2 * r.y2[k];
    y = (y + flush) - flush;
    r.y3[k] = r.y2[k];
    r.y2[k] = r.y1[k];
    r.y1[k] = y;
    return y;
}

// Steady steps with one stage of both channels to a vector: at step t stage k filters sample
// t - k, taking what stage k - 1 gave one step earlier. Runs steps t to count - 1.
template <int K, LevelSteps L>
__attribute__((always_inline)) inline void pairSteps(const StageState* s, Pipeline<K>& r,
                                                     ZYQStereo* buffer, int32_t t, int32_t count,
                                                     ZYQLevelRamp& level) {
    ZYQLevelRamp ramp = level;  // local copies stay in registers
    double gain = ramp.gain;
    for (; t < count; ++t) {
#pragma GCC unroll 8
        for (int k = K - 1; k >= 0; --k) {
            const ZYQStereo in = k == 0 ? buffer[t] : r.y1[k - 1];
            const ZYQStereo in1 = k == 0 ? r.x1 : r.y2[k - 1];
            const ZYQStereo in2 = k == 0 ? r.x2 : r.y3[k - 1];
            pipelineTick(s[k], r, k, in, in1, in2);
            if (k == 0) {
                r.x2 = r.x1;
                r.x1 = in;
            }
        }
        buffer[t - (K - 1)] = r.y1[K - 1];
        advance<L>(ramp, gain);
    }
    ramp.gain = gain;
    level = ramp;
}

// The helpers below return four-double vectors; they are always inlined into functions built for
// AVX, so the calling convention GCC warns about never applies. Their vector arguments go by
// reference, which keeps GCC's note on passing such vectors by value out of the build.
#pragma GCC diagnostic ignored "-Wpsabi"

// Four doubles: two stages of both channels.
typedef double Quad __attribute__((vector_size(32)));

__attribute__((always_inline)) inline Quad join(ZYQStereo low, ZYQStereo high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

__attribute__((always_inline)) inline ZYQStereo low(const Quad& q) {
    return __builtin_shufflevector(q, q, 0, 1);
}

__attribute__((always_inline)) inline ZYQStereo high(const Quad& q) {
    return __builtin_shufflevector(q, q, 2, 3);
}

// The same steps with two stages to a vector, for K >= 2: vector p holds stage p and stage
// p + H, so that the input of every vector but the first is the output of the vector before it,
// and only the first one's upper half (stage H, fed by stage H - 1) is put together from two.
// When K is odd the last upper half is an unused stage with zero coefficients. Each lane does
// the same operations in the same order as the steps above.
//
// The upper half runs kLag steps behind (stage k >= H filters sample t - k - kLag at step t): the
// first vector then waits on a result of the last one from kLag + 1 steps back rather than one,
// so the chain that runs through all vectors and back spans kLag steps more than it has vectors.
// Needs at least kLag steps.
template <int K, LevelSteps L>
__attribute__((always_inline)) inline void quadSteps(const StageState* s, Pipeline<K>& r,
                                                     ZYQStereo* buffer, int32_t t, int32_t count,
                                                     ZYQLevelRamp& level) {
    constexpr int H = (K + 1) / 2;
    constexpr int32_t kLag = 2;
    const ZYQStereo zero = stereo(0.0);
    ZYQLevelRamp ramp = level;  // local copies stay in registers
    double gain = ramp.gain;

    // Stage H's two last inputs, before the lower half moves on; then the lower half takes
    // kLag steps on its own.
    const ZYQStereo upperX1 = r.y2[H - 1];
    const ZYQStereo upperX2 = r.y3[H - 1];
    for (int32_t end = t + kLag; t < end; ++t) {
#pragma GCC unroll 8
        for (int k = H - 1; k >= 0; --k) {
            const ZYQStereo in = k == 0 ? buffer[t] : r.y1[k - 1];
            pipelineTick(s[k], r, k, in, k == 0 ? r.x1 : r.y2[k - 1], k == 0 ? r.x2 : r.y3[k - 1]);
            if (k == 0) {
                r.x2 = r.x1;
                r.x1 = in;
            }
        }
        advance<L>(ramp, gain);
    }

    Quad b0[H], b1[H], b2[H], a1[H], a2[H], y1[H], y2[H], y3[H];
#pragma GCC unroll 8
    for (int p = 0; p < H; ++p) {
        const bool paired = p + H < K;
        const StageState& upper = s[paired ? p + H : p];
        b0[p] = join(s[p].b0, paired ? upper.b0 : zero);
        b1[p] = join(s[p].b1, paired ? upper.b1 : zero);
        b2[p] = join(s[p].b2, paired ? upper.b2 : zero);
        a1[p] = join(s[p].a1, paired ? upper.a1 : zero);
        a2[p] = join(s[p].a2, paired ? upper.a2 : zero);
        y1[p] = join(r.y1[p], paired ? r.y1[p + H] : zero);
        y2[p] = join(r.y2[p], paired ? r.y2[p + H] : zero);
        y3[p] = join(r.y3[p], paired ? r.y3[p + H] : zero);
    }

    // Only each vector's newest output is needed at once (its own recursion); the older ones
    // wait in a small ring in memory, which leaves the registers to the newest outputs and the
    // level. outputs[t & 3][p] is vector p's output of step t, inputs[t & 3] the first vector's
    // input of step t.
    constexpr int32_t kRing = 4;
    Quad outputs[kRing][H];
    Quad inputs[kRing];
#pragma GCC unroll 8
    for (int p = 0; p < H; ++p) {
        outputs[(t - 1) & (kRing - 1)][p] = y1[p];
        outputs[(t - 2) & (kRing - 1)][p] = y2[p];
        outputs[(t - 3) & (kRing - 1)][p] = y3[p];
    }
    inputs[(t - 1) & (kRing - 1)] = join(r.x1, upperX1);
    inputs[(t - 2) & (kRing - 1)] = join(r.x2, upperX2);
    const Quad flush = {1e-30, 1e-30, 1e-30, 1e-30};
    for (; t < count; ++t) {
        const Quad* older = outputs[(t - 2) & (kRing - 1)];
        const Quad* oldest = outputs[(t - 3) & (kRing - 1)];
        const Quad in0 = join(buffer[t], low(kLag == 1 ? older[H - 1] : oldest[H - 1]));
        inputs[t & (kRing - 1)] = in0;
#pragma GCC unroll 8
        for (int p = H - 1; p >= 0; --p) {
            const Quad in = p == 0 ? in0 : y1[p - 1];
            const Quad i1 = p == 0 ? inputs[(t - 1) & (kRing - 1)] : older[p - 1];
            const Quad i2 = p == 0 ? inputs[(t - 2) & (kRing - 1)] : oldest[p - 1];
            Quad y = ((b1[p] * i1 + b0[p] * in) + b2[p] * i2) - a1[p] * y1[p] - a2[p] * older[p];
            y = (y + flush) - flush;
            outputs[t & (kRing - 1)][p] = y;
            y1[p] = y;
        }
        buffer[t - (K - 1) - kLag] = high(y1[K - 1 - H]);
        advance<L>(ramp, gain);
    }

#pragma GCC unroll 8
    for (int p = 0; p < H; ++p) {
        y2[p] = outputs[(t - 2) & (kRing - 1)][p];
        y3[p] = outputs[(t - 3) & (kRing - 1)][p];
        r.y1[p] = low(y1[p]);
        r.y2[p] = low(y2[p]);
        r.y3[p] = low(y3[p]);
        if (p + H < K) {
            r.y1[p + H] = high(y1[p]);
            r.y2[p + H] = high(y2[p]);
            r.y3[p + H] = high(y3[p]);
        }
    }
    const Quad in1 = inputs[(t - 1) & (kRing - 1)];
    const Quad in2 = inputs[(t - 2) & (kRing - 1)];
    r.x1 = low(in1);
    r.x2 = low(in2);

    // The upper half catches up with its last kLag steps; stage H takes the lower half's
    // outputs it has not had yet, oldest first.
    ZYQStereo upperIn1 = high(in1);
    ZYQStereo upperIn2 = high(in2);
    for (int32_t step = 0; step < kLag; ++step) {
        const ZYQStereo fromLower = kLag - step == 2 ? r.y3[H - 1] : r.y2[H - 1];
#pragma GCC unroll 8
        for (int k = K - 1; k >= H; --k) {
            const ZYQStereo in = k == H ? fromLower : r.y1[k - 1];
            pipelineTick(s[k], r, k, in, k == H ? upperIn1 : r.y2[k - 1], k == H ? upperIn2 : r.y3[k - 1]);
        }
        upperIn2 = upperIn1;
        upperIn1 = fromLower;
        buffer[count - kLag + step - (K - 1)] = r.y1[K - 1];
    }
    ramp.gain = gain;
    level = ramp;
}

template <int K, bool Quads, LevelSteps L>
__attribute__((always_inline)) inline void steadySteps(const StageState* s, Pipeline<K>& r,
                                                       ZYQStereo* buffer, int32_t t, int32_t count,
                                                       ZYQLevelRamp& level) {
    if constexpr (Quads && K >= 2) {
        if (count - t >= 2) {
            quadSteps<K, L>(s, r, buffer, t, count, level);
            return;
        }
    }
    pairSteps<K, L>(s, r, buffer, t, count, level);
}

// The stages advance together in steps: at step t stage k filters sample t - k, taking what
// stage k - 1 gave one step earlier. Within a step the stages do not depend on one another, so
// their recursions overlap. Once a stage has filtered two samples of the run, its input history
// is the output history of the stage before it (kept three deep), which is all the steady steps
// hold in registers.
template <int K, bool Quads>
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
        Pipeline<K> r;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            r.y1[k] = s[k].y1;
            r.y2[k] = s[k].y2;
            r.y3[k] = y3[k];
        }
        r.x1 = s[0].x1;
        r.x2 = s[0].x2;
        if (!withLevel) {
            steadySteps<K, Quads, LevelSteps::kNone>(s, r, buffer, t, count, level);
        } else if (level.tiny) {
            steadySteps<K, Quads, LevelSteps::kTiny>(s, r, buffer, t, count, level);
        } else {
            steadySteps<K, Quads, LevelSteps::kPlain>(s, r, buffer, t, count, level);
        }
        t = count;
        s[0].x1 = r.x1;
        s[0].x2 = r.x2;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            s[k].y1 = r.y1[k];
            s[k].y2 = r.y2[k];
            y3[k] = r.y3[k];
            if (k > 0) {
                s[k].x1 = r.y2[k - 1];
                s[k].x2 = r.y3[k - 1];
            }
        }
    }
    for (; t < steps; ++t) {
        partialStep(t);
    }

    if (ramp) {
        *ramp = level;
    }
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        states[k] = s[k];
    }
}

// The same code for each vector unit: the baseline runs anywhere; with AVX2 two stages share a
// vector; AVX-512 adds the registers to keep every stage's coefficients and history in them.
template <int K>
void skewedRunSse2(StageState* states, ZYQStereo* buffer, int32_t count, ZYQLevelRamp* ramp) {
    skewedRun<K, false>(states, buffer, count, ramp);
}

template <int K>
__attribute__((target("avx2"))) void skewedRunAvx2(StageState* states, ZYQStereo* buffer,
                                                   int32_t count, ZYQLevelRamp* ramp) {
    skewedRun<K, true>(states, buffer, count, ramp);
}

template <int K>
__attribute__((target("avx512f,avx512vl"))) void skewedRunAvx512(StageState* states, ZYQStereo* buffer,
                                                                  int32_t count, ZYQLevelRamp* ramp) {
    skewedRun<K, true>(states, buffer, count, ramp);
}

using RunFunction = void (*)(StageState*, ZYQStereo*, int32_t, ZYQLevelRamp*);

template <int K>
RunFunction runFor() {
    switch (dspIsa()) {
    case ZYQDspIsa::kAvx512: return skewedRunAvx512<K>;
    case ZYQDspIsa::kAvx2: return skewedRunAvx2<K>;
    case ZYQDspIsa::kSse2: break;
    }
    return skewedRunSse2<K>;
}

// One function per stage count, chosen once.
struct RunTable {
    RunFunction byCount[ZYQSectionCascade::kMaxStages + 1];
};

const RunTable gRuns = {{nullptr, runFor<1>(), runFor<2>(), runFor<3>(), runFor<4>(), runFor<5>(),
                         runFor<6>(), runFor<7>(), runFor<8>()}};

void runSteady(int32_t stageCount, StageState* states, ZYQStereo* buffer, int32_t count,
               ZYQLevelRamp* ramp) {
    if (stageCount >= 1 && stageCount <= ZYQSectionCascade::kMaxStages) {
        gRuns.byCount[stageCount](states, buffer, count, ramp);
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
