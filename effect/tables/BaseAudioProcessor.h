// Effect tables: the product DSP as the processor component drives it.
#pragma once

#include "effect/tables/MasterAudioProcessor.h"

#include <cstdint>

constexpr int32_t kMaxChannels = 24;

class ZYQBaseAudioProcessor {
public:
    virtual ~ZYQBaseAudioProcessor() = default;

    // Channel tables have kMaxChannels entries; a null second pointer means one channel.
    virtual void process32(float** in, float** out, int32_t numSamples) = 0;
    virtual void process64(double** in, double** out, int32_t numSamples) = 0;
    virtual void bypass32(float** in, float** out, int32_t numSamples) = 0;
    virtual void bypass64(double** in, double** out, int32_t numSamples) = 0;

    virtual int32_t getLatencySamples() = 0;
    // Negative means an infinite tail.
    virtual int32_t getTailSamples() = 0;
    virtual bool setSampleRate(double hertz) = 0;
    virtual void reset() = 0;
    virtual bool canProcess32() = 0;
    virtual bool canProcess64() = 0;

    // Receives every id that arrives, including messages and ids the product ignores.
    virtual void setParameter(int32_t id, double value) = 0;
    virtual bool getOutputParameter(int32_t id, double* value) = 0;
    virtual bool receiveControllerData(const void* data, int32_t size) = 0;
    // The interface's last slot: nothing calls it, and this product's DSP does nothing in it.
    virtual void reserved() {}

    ZYQMasterAudioProcessor* master = nullptr;  // not owned
};

// Product plug-in point: a new product DSP, owned by the caller.
ZYQBaseAudioProcessor* createAudioProcessor();
