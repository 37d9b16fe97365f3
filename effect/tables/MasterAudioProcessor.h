// Effect tables: what the product DSP may ask of the processor component.
#pragma once

#include <cstdint>

struct ZYQTransportInfo {
    double projectTimeSamples;
    double sampleRate;
    double systemTime;
    double projectTimeMusic;
    double tempo;
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffsetSubframes;
    uint32_t framesPerSecond;
    int32_t samplesToNextClock;
    uint32_t state;
};

namespace Steinberg::Vst {
struct ProcessContext;
}

class ZYQMasterAudioProcessor {
public:
    virtual ~ZYQMasterAudioProcessor() = default;
    // Snapshot of the host's process context of the current block, or null when it brought none.
    virtual ZYQTransportInfo* getProcessContext() = 0;
    virtual bool sendToController(const void* data, int32_t size) = 0;
    virtual void notifyLatencyChanged() = 0;
    virtual void setProcessContext(Steinberg::Vst::ProcessContext* context) = 0;
};
