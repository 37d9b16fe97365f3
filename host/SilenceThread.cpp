/*
 * Runs zero-filled float buffers through a started instance on a thread of its own, one block per
 * block duration. The buffers and the pointer arrays are made once in the constructor and never
 * written to afterwards. start() launches the thread once, stop() clears the running flag and
 * joins, and the destructor calls stop.
 */
#include "host/SilenceThread.h"

#include <chrono>

namespace ZYQsonics::Host {

// The vectors are value-initialised, so every input frame is silence.
SilenceThread::SilenceThread(PluginInstance& instance, const SessionSetup& setup, int blockFrames)
    : instance(instance),
      sampleRate(setup.sampleRate),
      blockFrames(blockFrames),
      inputs(static_cast<size_t>(setup.inputChannels), std::vector<float>(static_cast<size_t>(blockFrames))),
      outputs(static_cast<size_t>(setup.outputChannels), std::vector<float>(static_cast<size_t>(blockFrames)))
{
    for (auto& channel : inputs)
        inputPointers.push_back(channel.data());
    for (auto& channel : outputs)
        outputPointers.push_back(channel.data());
}

SilenceThread::~SilenceThread()
{
    stop();
}

void SilenceThread::start()
{
    // exchange turns a second start into a no-op while the thread runs.
    if (running.exchange(true))
        return;
    thread = std::thread([this] { run(); });
}

void SilenceThread::stop()
{
    // The loop checks the flag between blocks, so join waits for the current block to finish.
    running = false;
    if (thread.joinable())
        thread.join();
}

// One block per block duration; after a stall (a debugger, a loaded machine) the clock starts
// again from now instead of catching up in a burst.
void SilenceThread::run()
{
    using Clock = std::chrono::steady_clock;
    // E.g. 512 frames at 48000 Hz gives a period of about 10.67 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(blockFrames / sampleRate));
    auto due = Clock::now();
    while (running) {
        instance.process(inputPointers.data(), outputPointers.data(), blockFrames);
        due += period;
        const auto now = Clock::now();
        // More than eight periods behind, the schedule restarts from now.
        if (due + 8 * period < now)
            due = now;
        // sleep_until returns at once when due has already passed.
        std::this_thread::sleep_until(due);
    }
}

}  // namespace ZYQsonics::Host
