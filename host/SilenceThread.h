// Host: an audio thread that runs silence through a started instance in real time, as a host
// with its transport stopped does, so that the processor keeps reporting its output values.
#pragma once

#include "host/PluginInstance.h"

#include <atomic>
#include <thread>
#include <vector>

namespace ZYQsonics::Host {

class SilenceThread {
public:
    // The instance must be started with 32-bit samples, the channel counts and at least
    // blockFrames frames per block; it outlives this object.
    SilenceThread(PluginInstance& instance, const SessionSetup& setup, int blockFrames);
    ~SilenceThread();
    SilenceThread(const SilenceThread&) = delete;
    SilenceThread& operator=(const SilenceThread&) = delete;

    void start();
    // Returns once the thread has finished its block and ended.
    void stop();

private:
    void run();

    PluginInstance& instance;
    double sampleRate;
    int blockFrames;
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    std::vector<void*> inputPointers;
    std::vector<void*> outputPointers;
    std::atomic<bool> running{false};
    std::thread thread;
};

}  // namespace ZYQsonics::Host
