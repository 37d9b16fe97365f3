// Host automation and state changes on the main thread while the audio thread processes: run
// under ThreadSanitizer (the tsan preset) this proves the hand-over between the two is clean.
#include "controller/VST3ControllerWrapper.h"
#include "tests/effect/ProcessorFixture.h"
#include "effect/VST3EffectWrapper.h"
#include "host/ParameterChanges.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Nothing is asserted once both threads run; a data race, deadlock or crash is the failure.
TEST(ConcurrencyTest, MainThreadChangesWhileTheAudioThreadProcesses)
{
    HostApplication host;
    auto* processor = new ZYQsonics::ZYQVST3EffectWrapper();
    auto* controller = new ZYQsonics::ZYQVST3ControllerWrapper();
    ASSERT_EQ(processor->initialize(&host), kResultOk);
    ASSERT_EQ(controller->initialize(&host), kResultOk);
    controller->connect(processor);
    processor->connect(controller);
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    processor->setBusArrangements(&stereo, 1, &stereo, 1);
    // Blocks of at most 64 frames at 48 kHz with 32-bit samples, matching the 64-sample buffers
    // the audio thread hands in.
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    processor->setupProcessing(setup);
    processor->setActive(true);
    processor->setProcessing(true);

    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> left(64), right(64);
        float* channels[2] = {left.data(), right.data()};
        AudioBusBuffers in, out;
        in.numChannels = out.numChannels = 2;
        // Input and output share one pointer table, so each block is processed in place.
        in.channelBuffers32 = out.channelBuffers32 = channels;
        ZYQsonics::Host::ParameterChanges inChanges, outChanges;
        ProcessData data;
        data.numSamples = 64;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &in;
        data.outputs = &out;
        data.inputParameterChanges = &inChanges;
        data.outputParameterChanges = &outChanges;
        for (int block = 0; running; ++block) {
            int32 index = 0;
            inChanges.clear();
            outChanges.clear();
            // One point per block for id 6, cycling through 0.0, 0.1, ... 0.9 every ten blocks;
            // both queues are cleared first so they never grow.
            inChanges.addParameterData(6, index)->addPoint(0, (block % 10) / 10.0, index);
            processor->process(data);
        }
    });

    for (int round = 0; round < 200; ++round) {
        MemoryStream state;
        IBStreamer streamer(&state, kLittleEndian);
        // 41 doubles, the length setState reads, all set to 0, 0.2, 0.4, 0.6 or 0.8 by round.
        for (int i = 0; i < 41; ++i)
            streamer.writeDouble((round % 5) / 5.0);
        // Rewind so setState reads from the start rather than from the end that writing left.
        state.seek(0, IBStream::kIBSeekSet, nullptr);
        processor->setState(&state);
        MemoryStream saved;
        processor->getState(&saved);
        controller->setParamNormalized(static_cast<ParamID>(round % 40), 0.5);
        controller->setParameter(15, (round % 7) / 7.0);
        processor->getLatencySamples();
    }
    // The audio thread is joined before processing is switched off, so no block runs during
    // shutdown.
    running = false;
    audio.join();

    processor->setProcessing(false);
    processor->setActive(false);
    controller->terminate();
    processor->terminate();
    controller->release();
    processor->release();
}

// The host may switch processing off and on from its audio thread while the main thread restores
// states: the two never race, and the last state given is what the next block plays.
TEST(ConcurrencyTest, StatesWhileTheAudioThreadSwitchesProcessing)
{
    constexpr int kRounds = 100;
    // Each value (1 + round * 20 + state) / 4096 is unique, so the final check can name the state
    // the DSP last saw. Round 2, state 5 gives 46 / 4096. The largest, 2000 / 4096, stays inside 0
    // to 1, so every value reaches the DSP.
    constexpr int kStatesPerRound = 20;
    HostApplication host;
    auto* processor = new ZYQsonics::ZYQVST3EffectWrapper();
    FakeAudioProcessor* dsp = gLastFakeAudioProcessor;
    // Thousands of blocks would swell the call history, so only latest, the last value per id, is
    // kept.
    dsp->keepsHistory = false;
    ASSERT_EQ(processor->initialize(&host), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    processor->setupProcessing(setup);
    processor->setActive(true);
    processor->setProcessing(true);

    for (int round = 0; round < kRounds; ++round) {
        std::atomic<bool> lastStateGiven{false};
        std::atomic<int> statesGiven{0};  // relaxed: it orders nothing between the threads
        std::thread audio([&] {
            ProcessorTesting::AudioBlock<float> block(2, 2, 64);
            for (int count = 0;; ++count) {
                // Read before the block: once true, this block runs after every setState of the
                // round, so it must deliver the last state, and the loop ends after it.
                const bool last = lastStateGiven.load(std::memory_order_acquire);
                processor->process(block.data);
                if (count % 3 == 2) {
                    // Processing stays off until the main thread has given another state.
                    const int seen = statesGiven.load(std::memory_order_relaxed);
                    processor->setProcessing(false);
                    // Waits for another state or the end of the round, so states arrive both while
                    // processing is on and while it is off.
                    while (statesGiven.load(std::memory_order_relaxed) == seen &&
                           !lastStateGiven.load(std::memory_order_relaxed))
                        std::this_thread::yield();
                    processor->setProcessing(true);
                }
                if (last)
                    break;
            }
        });
        double value = 0.0;
        for (int state = 0; state < kStatesPerRound; ++state) {
            // Kept outside the loop so the check after join compares against the round's final
            // value.
            value = (1 + round * kStatesPerRound + state) / 4096.0;
            MemoryStream stream;
            IBStreamer streamer(&stream, kLittleEndian);
            for (int i = 0; i < 41; ++i)
                streamer.writeDouble(i == 40 ? 0.0 : value);
            stream.seek(0, IBStream::kIBSeekSet, nullptr);
            processor->setState(&stream);
            statesGiven.fetch_add(1, std::memory_order_relaxed);
        }
        // Pairs with the acquire load in the audio thread.
        lastStateGiven.store(true, std::memory_order_release);
        audio.join();
        // After join, every id 0 to 39 must hold the round's final value.
        for (int32_t id = 0; id < 40; ++id)
            ASSERT_EQ(dsp->latest[static_cast<size_t>(id)], value) << "round " << round << ", id " << id;
    }

    processor->setProcessing(false);
    processor->setActive(false);
    processor->terminate();
    processor->release();
}
