// A product DSP that records what the processor component hands it.
#pragma once

#include "effect/tables/BaseAudioProcessor.h"

#include <xmmintrin.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

struct FakeAudioProcessor : ZYQBaseAudioProcessor {
    // Room reserved up front so that recording does not allocate inside process().
    FakeAudioProcessor()
    {
        inputs.reserve(kMaxChannels);
        outputs_.reserve(kMaxChannels);
        parameters.reserve(1024);
        latest.fill(-1.0);
    }

    enum class Call { None, Process32, Process64, Bypass32, Bypass64 };

    void process32(float** in, float** out, int32_t n) override { record(Call::Process32, in, out, n); }
    void process64(double** in, double** out, int32_t n) override { record(Call::Process64, in, out, n); }
    void bypass32(float** in, float** out, int32_t n) override { record(Call::Bypass32, in, out, n); }
    void bypass64(double** in, double** out, int32_t n) override { record(Call::Bypass64, in, out, n); }

    int32_t getLatencySamples() override { return latency; }
    int32_t getTailSamples() override { return tail; }
    bool setSampleRate(double hertz) override
    {
        sampleRate = hertz;
        return hertz >= 20000.0 && hertz <= 400000.0;
    }
    // A DSP's reset starts its filters again from the current settings, so it reads them.
    void reset() override
    {
        ++resets;
        settingsAtReset = latest;
    }
    bool canProcess32() override { return true; }
    bool canProcess64() override { return true; }
    void setParameter(int32_t id, double value) override
    {
        if (id >= 0 && id < static_cast<int32_t>(latest.size()))
            latest[static_cast<size_t>(id)] = value;
        if (keepsHistory)
            parameters.emplace_back(id, value);
    }
    bool getOutputParameter(int32_t id, double* value) override
    {
        if (id < 41 || id > 43)
            return false;
        *value = outputs[id - 41];
        return true;
    }
    bool receiveControllerData(const void*, int32_t size) override
    {
        receivedBytes = size;
        return true;
    }

    template <typename Sample>
    void record(Call call, Sample** in, Sample** out, int32_t n)
    {
        // What the host's other threads do while the block runs, before the tables are read.
        if (duringBlock)
            duringBlock();
        lastCall = call;
        ++audioCalls;
        samples = n;
        inputs.assign(in, in + kMaxChannels);
        outputs_.assign(out, out + kMaxChannels);
        csrInside = _mm_getcsr();
        // Pass the first two channels through so that callers can see where samples went.
        for (int ch = 0; ch < 2; ++ch) {
            if (in[ch] && out[ch])
                for (int32_t i = 0; i < n; ++i)
                    out[ch][i] = in[ch][i];
        }
    }

    std::function<void()> duringBlock;
    Call lastCall = Call::None;
    int audioCalls = 0;
    int32_t samples = 0;
    std::vector<void*> inputs;
    std::vector<void*> outputs_;
    unsigned csrInside = 0;
    int32_t latency = 5;
    int32_t tail = 1024;
    double sampleRate = 0.0;
    int resets = 0;
    double outputs[3] = {0.25, 0.5, 0.75};
    int32_t receivedBytes = -1;
    std::vector<std::pair<int32_t, double>> parameters;
    // The last value of each id; a test of many blocks keeps only these, not every call.
    std::array<double, 128> latest;
    std::array<double, 128> settingsAtReset;
    bool keepsHistory = true;
};

// The processor's most recently made DSP.
extern FakeAudioProcessor* gLastFakeAudioProcessor;
