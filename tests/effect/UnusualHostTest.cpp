// Hosts that use the processor in ways that are allowed but unusual: processing on the default
// Hosts that use the processor in ways that are allowed but unusual: processing on the default
// buses, many states between two blocks (also states that leave values out), blocks marked with
// another sample size than the set-up one, blocks with an output bus but no usable input, and
// output buffers fewer than the layout.
#include "tests/effect/ProcessorFixture.h"
#include "tests/support/CountingAllocator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

using namespace ProcessorTesting;

namespace {

class UnusualHostTest : public ProcessorTest {
protected:
    // Counts the set bits of bus 0's arrangement, one per speaker, so 5.1 gives 6. The arrangement
    // starts at 0, so a failed getBusArrangement counts 0.
    int32_t speakersOfBus(BusDirection direction)
    {
        SpeakerArrangement arrangement = 0;
        processor->getBusArrangement(direction, 0, arrangement);
        return static_cast<int32_t>(__builtin_popcountll(arrangement));
    }
};

// Prefilling outputs with a marker value lets a test tell written samples from untouched ones.
template <typename Sample>
void fillOutputs(AudioBlock<Sample>& block, Sample value)
{
    for (auto& channel : block.out)
        std::fill(channel.begin(), channel.end(), value);
}

template <typename Sample>
bool outputsAllEqual(const AudioBlock<Sample>& block, Sample value)
{
    for (const auto& channel : block.out)
        for (Sample sample : channel)
            if (sample != value)
                return false;
    return true;
}

}  // namespace

TEST_F(UnusualHostTest, TheDefaultStereoBusesProcessBothChannels)
{
    // With no arrange call, the buses are the default stereo pair.
    EXPECT_EQ(processor->inputChannelCount(), 2);
    EXPECT_EQ(processor->outputChannelCount(), 2);
    startProcessing();
    AudioBlock<float> block(2, 2, 32);
    processor->process(block.data);
    ASSERT_EQ(dsp->audioCalls, 1);
    // The DSP receives the host's own channel pointers, so it works in place on the host buffers.
    EXPECT_EQ(dsp->inputs[1], block.in[1].data());
    EXPECT_EQ(dsp->outputs_[1], block.out[1].data());
    // Input channel c holds c + 1, so a right output of 2 shows the right input reached it.
    EXPECT_EQ(block.out[1][0], 2.0f) << "the right channel went through the DSP";
}

TEST_F(UnusualHostTest, ChannelCountsFollowTheBusesThroughAcceptedAndRefusedArrangements)
{
    // Accepted and refused requests alternate, so each refusal meets a different, previously
    // accepted layout.
    struct Case {
        const char* name;
        SpeakerArrangement in, out;
        tresult result;
    } cases[] = {
        {"refused first", kStereo, kMono, kResultFalse},
        {"mono to stereo", kMono, kStereo, kResultOk},
        {"refused after mono to stereo", (1ull << 25) - 1, (1ull << 25) - 1, kResultFalse},
        {"5.1", k51, k51, kResultOk},
        {"refused after 5.1", kMono, k51, kResultFalse},
        {"mono", kMono, kMono, kResultOk},
        {"refused after mono", 0, 0, kResultFalse},
    };
    // After every call, accepted or refused, the channel counts must match the buses as they now
    // stand. This includes (1 << 25) - 1, which asks for 25 speakers, and 0, which asks for none.
    for (const Case& c : cases) {
        EXPECT_EQ(arrange(c.in, c.out), c.result) << c.name;
        EXPECT_EQ(processor->inputChannelCount(), speakersOfBus(Steinberg::Vst::kInput)) << c.name;
        EXPECT_EQ(processor->outputChannelCount(), speakersOfBus(Steinberg::Vst::kOutput)) << c.name;
    }
}

TEST_F(UnusualHostTest, TheLastOfManyStatesBetweenTwoBlocksPlays)
{
    arrange(kStereo, kStereo);
    startProcessing();
    AudioBlock<float> block(2, 2, 16);
    processor->process(block.data);

    std::vector<double> values;
    // State i sets every value to i / 100 and the last entry to i % 2. The final state, i = 100,
    // gives 1.0 everywhere and 0 in the last entry.
    for (int i = 1; i <= 100; ++i) {
        values.assign(41, i / 100.0);
        values[40] = i % 2;
        ASSERT_EQ(restore(values), kResultOk) << "state " << i;
    }
    // 39 values are too few. The refusal must leave the last accepted state in place.
    EXPECT_EQ(restore(std::vector<double>(39, 0.25)), kResultFalse) << "a short state is refused";
    const std::vector<uint8_t> last = savedState();
    // Cleared so the check below sees only what the next block delivers.
    dsp->parameters.clear();
    {
        // The block that delivers the pending state must not allocate.
        CountingAllocator counter;
        processor->process(block.data);
        EXPECT_EQ(counter.allocations(), 0);
    }

    // Only the last state reaches the DSP, whole and once.
    std::vector<std::pair<int32_t, double>> expected = {{91, 1.0}};
    for (int32_t id = 0; id < 40; ++id)
        expected.emplace_back(id, 1.0);
    expected.emplace_back(50, 0.0);
    expected.emplace_back(92, 1.0);
    EXPECT_EQ(dsp->parameters, expected);
    EXPECT_EQ(dsp->lastCall, FakeAudioProcessor::Call::Process32) << "the last state has bypass 0";
    // Processing leaves the saved state unchanged.
    EXPECT_EQ(savedState(), last);
    // The mirror follows the last state: 100 / 100 = 1.0.
    EXPECT_EQ(processor->mirroredValue(6), 1.0);
}

TEST_F(UnusualHostTest, TwoStatesBetweenTwoBlocksPlayAsTheyWouldBeforeProcessing)
{
    // Parameter 3 goes through two states given between two blocks, after automation set it to
    // 0.25. The state reader leaves out a value outside 0 to 1, so the DSP keeps what it had.
    struct Case {
        const char* name;
        // first and second are parameter 3 in the two states; plays is what the DSP must hold
        // after the next block.
        double first, second;
        double plays;
    } cases[] = {
        {"the second leaves it out (above 1)", 0.75, 1.5, 0.75},
        {"the second leaves it out (unset)", 0.75, -1.0, 0.75},
        {"both leave it out", 1.5, -1.0, 0.25},
        {"the second gives it", 0.75, 0.125, 0.125},
        {"only the first leaves it out", -1.0, 0.125, 0.125},
    };
    arrange(kStereo, kStereo);
    startProcessing();
    // Each case first automates parameter 3 to 0.25, which is the fallback. With 1.5 and then
    // -1.0, both outside 0 to 1, the DSP keeps 0.25. With 0.75 and then 1.5, only the first
    // counts, so 0.75 plays.
    for (const Case& c : cases) {
        AudioBlock<float> automation(2, 2, 16);
        automation.addPoint(3, 0, 0.25);
        processor->process(automation.data);

        // The other values differ between the states (0.5 and 0.625), so id 6 at 0.625 shows the
        // second state was applied.
        std::vector<double> first(41, 0.5), second(41, 0.625);
        first[3] = c.first;
        second[3] = c.second;
        ASSERT_EQ(restore(first), kResultOk) << c.name;
        ASSERT_EQ(restore(second), kResultOk) << c.name;
        AudioBlock<float> next(2, 2, 16);
        processor->process(next.data);
        EXPECT_EQ(dsp->latest[3], c.plays) << c.name;
        EXPECT_EQ(dsp->latest[6], 0.625) << c.name << ": the rest of the second state";
        // The mirror keeps even out-of-range values such as 1.5 and -1.0.
        EXPECT_EQ(processor->mirroredValue(3), c.second) << c.name << ": the processor state keeps what it was given";
    }
}

TEST_F(UnusualHostTest, ABlockMarkedWithAnotherSampleSizeTouchesNoBuffer)
{
    arrange(kStereo, kStereo);
    struct Case {
        const char* name;
        int32 setUp;
        int32 marked;
        bool doubleBuffers;
        bool processed;
    } cases[] = {
        {"32-bit buffers marked 64-bit", kSample32, kSample64, false, false},
        {"64-bit buffers marked 32-bit", kSample64, kSample32, true, false},
        {"marked with an unknown size", kSample32, 7, false, false},
        {"matching 32-bit", kSample32, kSample32, false, true},
        {"matching 64-bit", kSample64, kSample64, true, true},
    };
    for (const Case& c : cases) {
        // Each case restarts processing with its own sample size; the block below may be marked
        // differently.
        startProcessing(48000.0, c.setUp);
        const int callsBefore = dsp->audioCalls;
        const double heartbeatBefore = processor->heartbeatValue();
        // A generic lambda, so the same checks run on float and double blocks. Sample is the
        // element type of the block's outputs.
        auto run = [&](auto& block) {
            using Sample = std::remove_reference_t<decltype(block.out[0][0])>;
            fillOutputs(block, Sample(9));
            // A marker for the flags; a refused block must leave it as it is.
            block.outBus.silenceFlags = 0x5;
            // In the first three cases the marking differs from the set-up size; 7 matches neither
            // size.
            block.data.symbolicSampleSize = c.marked;
            block.addPoint(6, 0, 0.3);
            processor->process(block.data);
            if (!c.processed) {
                EXPECT_TRUE(outputsAllEqual(block, Sample(9))) << c.name;
                EXPECT_EQ(block.outBus.silenceFlags, 0x5u) << c.name;
                EXPECT_TRUE(std::isnan(block.output(kProcessingParamId))) << c.name << ": no output values";
            }
        };
        if (c.doubleBuffers) {
            AudioBlock<double> block(2, 2, 64);
            run(block);
        } else {
            AudioBlock<float> block(2, 2, 64);
            run(block);
        }
        // Only blocks whose marking matches reach the DSP and move the heartbeat.
        EXPECT_EQ(dsp->audioCalls - callsBefore, c.processed ? 1 : 0) << c.name;
        EXPECT_EQ(processor->heartbeatValue() != heartbeatBefore, c.processed) << c.name;
        // In every case the parameter point reaches the DSP and the mirror, even when the audio is
        // refused.
        EXPECT_EQ(dsp->parameters, (std::vector<std::pair<int32_t, double>>{{6, 0.3}})) << c.name;
        EXPECT_EQ(processor->mirroredValue(6), 0.3) << c.name;
    }
}

// Every way a host hands a block no usable input plays as silence, never as whatever the host's
// output buffers held.
TEST_F(UnusualHostTest, ABlockWithoutUsableInputWritesSilence)
{
    // Each way the block's input can be unusable. BusOff is the only one that switches the bus off
    // rather than breaking the block's data.
    enum class Input { NoBus, NullBuses, ZeroChannels, NullChannelTable, NullFirstChannel, NullLastChannel, BusOff };
    struct Case {
        const char* name;
        SpeakerArrangement layout;
        int32 sampleSize;
        int channels;
        Input input;
        uint64 silenceFlags;
    } cases[] = {
        {"stereo, no input bus", kStereo, kSample32, 2, Input::NoBus, 0x3},
        {"stereo 64-bit, no input bus", kStereo, kSample64, 2, Input::NoBus, 0x3},
        {"stereo, input buses missing", kStereo, kSample32, 2, Input::NullBuses, 0x3},
        {"5.1, no input bus", k51, kSample32, 6, Input::NoBus, 0x3F},
        {"stereo, zero input channels", kStereo, kSample32, 2, Input::ZeroChannels, 0x3},
        {"stereo 64-bit, zero input channels", kStereo, kSample64, 2, Input::ZeroChannels, 0x3},
        {"stereo, no channel table", kStereo, kSample32, 2, Input::NullChannelTable, 0x3},
        {"stereo 64-bit, no channel table", kStereo, kSample64, 2, Input::NullChannelTable, 0x3},
        {"mono, no channel table", kMono, kSample32, 1, Input::NullChannelTable, 0x1},
        {"stereo, first channel null", kStereo, kSample32, 2, Input::NullFirstChannel, 0x3},
        {"stereo, second channel null", kStereo, kSample32, 2, Input::NullLastChannel, 0x3},
        {"stereo 64-bit, second channel null", kStereo, kSample64, 2, Input::NullLastChannel, 0x3},
        {"5.1, last channel null", k51, kSample32, 6, Input::NullLastChannel, 0x3F},
        {"stereo, input bus switched off", kStereo, kSample32, 2, Input::BusOff, 0x3},
        {"stereo 64-bit, input bus switched off", kStereo, kSample64, 2, Input::BusOff, 0x3},
    };
    for (const Case& c : cases) {
        // Layout and bus activation are changed while stopped; each case rebuilds both and then
        // starts again.
        stopProcessing();
        arrange(c.layout, c.layout);
        processor->activateBus(kAudio, Steinberg::Vst::kInput, 0, c.input != Input::BusOff);
        startProcessing(48000.0, c.sampleSize);
        const int callsBefore = dsp->audioCalls;
        const double heartbeatBefore = processor->heartbeatValue();
        auto run = [&](auto& block) {
            using Sample = std::remove_reference_t<decltype(block.out[0][0])>;
            fillOutputs(block, Sample(9));
            // Cleared so the expected flags can only come from the processor.
            block.outBus.silenceFlags = 0;
            switch (c.input) {
            case Input::NoBus: block.data.numInputs = 0; break;
            case Input::NullBuses: block.data.inputs = nullptr; break;
            case Input::ZeroChannels: block.inBus.numChannels = 0; break;
            case Input::NullChannelTable: block.setBuffers(block.inBus, nullptr); break;
            case Input::NullFirstChannel: block.inPointers.front() = nullptr; break;
            case Input::NullLastChannel: block.inPointers.back() = nullptr; break;
            case Input::BusOff: break;
            }
            // Bypass and id 6 must still be taken, even though no audio reaches the DSP.
            block.addPoint(kBypassParamId, 0, 1.0);
            block.addPoint(6, 0, 0.3);
            EXPECT_EQ(processor->process(block.data), kResultOk) << c.name;
            EXPECT_TRUE(outputsAllEqual(block, Sample(0))) << c.name;
            // One flag bit per output channel: 0x1 for mono, 0x3 for stereo, 0x3F for the six
            // channels of 5.1.
            EXPECT_EQ(block.outBus.silenceFlags, c.silenceFlags) << c.name;
            EXPECT_TRUE(std::isnan(block.output(kProcessingParamId))) << c.name << ": no output values";
        };
        if (c.sampleSize == kSample64) {
            AudioBlock<double> block(c.channels, c.channels, 64);
            run(block);
        } else {
            AudioBlock<float> block(c.channels, c.channels, 64);
            run(block);
        }
        // Neither the DSP nor the heartbeat moves, yet both points arrive in the order they were
        // added.
        EXPECT_EQ(dsp->audioCalls, callsBefore) << c.name;
        EXPECT_EQ(processor->heartbeatValue(), heartbeatBefore) << c.name;
        EXPECT_EQ(processor->bypassState(), 1) << c.name;
        EXPECT_EQ(processor->mirroredValue(6), 0.3) << c.name;
        EXPECT_EQ(dsp->parameters, (std::vector<std::pair<int32_t, double>>{{50, 1.0}, {6, 0.3}})) << c.name;
    }

    // Switched on again, the input bus plays.
    stopProcessing();
    processor->activateBus(kAudio, Steinberg::Vst::kInput, 0, true);
    startProcessing();
    AudioBlock<float> block(2, 2, 16);
    processor->process(block.data);
    // 2.0 is the right input channel's content, as in the default-bus test.
    EXPECT_EQ(block.out[1][0], 2.0f);
}

// Output buffers that are missing or fewer than the layout: what can be written is written.
TEST_F(UnusualHostTest, MissingOutputChannelsLeaveTheOthersWritten)
{
    constexpr float kUnwritten = 9.0f;
    struct Case {
        const char* name;
        SpeakerArrangement layout;
        int hostIns, hostOuts;
        int nullOutput;                     // -1: none
        bool nullOutputTable;
        std::vector<float> lastSamples;     // of each output channel (input channel c holds c + 1)
        bool dspCalled;
    } cases[] = {
        {"stereo, second output null", kStereo, 2, 2, 1, false, {1, kUnwritten}, true},
        {"stereo, first output null", kStereo, 2, 2, 0, false, {kUnwritten, 2}, true},
        {"5.1, one output", k51, 6, 1, -1, false, {1}, true},
        {"5.1, three outputs", k51, 6, 3, -1, false, {1, 2, 3}, true},
        {"5.1, an extra output null", k51, 6, 6, 4, false, {1, 2, 3, 4, kUnwritten, 6}, true},
        {"5.1, two inputs", k51, 2, 6, -1, false, {1, 2, 0, 0, 0, 0}, true},
        {"stereo, no output table", kStereo, 2, 2, -1, true, {kUnwritten, kUnwritten}, false},
        {"stereo, zero outputs", kStereo, 2, 0, -1, false, {}, false},
    };
    // With 5.1 and two host inputs, outputs 0 and 1 carry inputs 1 and 2, and the four outputs
    // without an input get 0. With no output table or zero outputs, the DSP is not called.
    for (const Case& c : cases) {
        stopProcessing();
        arrange(c.layout, c.layout);
        startProcessing();
        const int callsBefore = dsp->audioCalls;
        AudioBlock<float> block(c.hostIns, c.hostOuts, 64);
        fillOutputs(block, kUnwritten);
        // -1 leaves every output pointer in place.
        if (c.nullOutput >= 0)
            block.outPointers[static_cast<size_t>(c.nullOutput)] = nullptr;
        if (c.nullOutputTable)
            block.setBuffers(block.outBus, nullptr);
        // Every case is accepted, however few outputs the host gives.
        EXPECT_EQ(processor->process(block.data), kResultOk) << c.name;
        EXPECT_EQ(dsp->audioCalls - callsBefore, c.dspCalled ? 1 : 0) << c.name;
        // block.out follows hostOuts, so the zero-output case checks no samples.
        ASSERT_EQ(block.out.size(), c.lastSamples.size()) << c.name;
        for (size_t ch = 0; ch < c.lastSamples.size(); ++ch)
            EXPECT_EQ(block.out[ch].back(), c.lastSamples[ch]) << c.name << ", output channel " << ch;
    }
}
