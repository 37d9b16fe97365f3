// Effect core: delays the channels the equaliser does not process (3 and up) by the plug-in's
// latency, so that every output channel is written and stays aligned with the processed ones.
#pragma once

#include "effect/tables/BaseAudioProcessor.h"

#include <cstdint>
#include <vector>

class ChannelDelay {
public:
    // Main thread: sizes one delay line per extra channel; clears them.
    void prepare(int32_t latencySamples);
    void clear();

    // Audio thread: channels firstChannel .. channelCount-1 of in are delayed into out; a null
    // input channel counts as silence, a null output channel is skipped.
    void process(float** in, float** out, int32_t firstChannel, int32_t channelCount, int32_t numSamples);
    void process(double** in, double** out, int32_t firstChannel, int32_t channelCount, int32_t numSamples);

private:
    template <typename Sample>
    void run(Sample** in, Sample** out, int32_t firstChannel, int32_t channelCount, int32_t numSamples);

    template <typename Sample>
    void delayLine(double* line, const Sample* in, Sample* out, int32_t numSamples);

    int32_t length = 0;
    int32_t position = 0;
    std::vector<double> lines;  // kMaxChannels lines of `length` samples each
};
