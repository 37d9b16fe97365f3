/*
 * Drives the processor component through the calls a host makes, with a recording fake DSP behind
 * it, and checks what reaches the DSP, the host's buffers and the saved state.
 * createAudioProcessor, defined here, makes each fake and records it in the global the fixture
 * reads. A state is 41 little-endian doubles, ids 0 to 39 then the bypass, 328 bytes in all.
 * Changes given from the main thread are queued and reach the DSP with the next block or when
 * processing switches off.
 */
#include "effect/FlushDenormals.h"
#include "tests/effect/ProcessorFixture.h"
#include "tests/support/CountingAllocator.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace ProcessorTesting;

FakeAudioProcessor* gLastFakeAudioProcessor = nullptr;

ZYQBaseAudioProcessor* createAudioProcessor()
{
    gLastFakeAudioProcessor = new FakeAudioProcessor();
    return gLastFakeAudioProcessor;
}

namespace {

// Builds a controller data block: the 8-byte tag with its terminating zero, the byte 9, the entry
// count, then 8-byte entries of a 32-bit id and a float. A full block of 42 entries is 10 + 8 * 42
// = 346 bytes: id 91 at 1.0, ids 0 to 39 at 0.25, then id 92 at 0.0. The header is written into at
// least 10 bytes before the vector is cut to size.
std::vector<uint8_t> initBlock(uint8_t count, size_t size)
{
    std::vector<uint8_t> bytes(std::max<size_t>(size, 10), 0);
    std::memcpy(bytes.data(), "_cinit_", 8);
    bytes[8] = 9;
    bytes[9] = count;
    bytes.resize(size);
    auto put = [&](size_t entry, int32_t id, float value) {
        size_t at = 10 + 8 * entry;
        // An entry that would not fit whole is left out, which is how the short sizes are built.
        if (at + 8 > size)
            return;
        std::memcpy(&bytes[at], &id, 4);
        std::memcpy(&bytes[at + 4], &value, 4);
    };
    put(0, 91, 1.0f);
    for (int i = 0; i < 40; ++i)
        put(static_cast<size_t>(i + 1), i, 0.25f);
    put(41, 92, 0.0f);
    return bytes;
}

}  // namespace

// Each case starts from stereo, so a refusal shows as 2 and 2. (1 << 24) - 1 sets 24 speaker bits
// and is accepted; 25 bits are refused.
TEST_F(ProcessorTest, BusArrangements)
{
    struct Case {
        const char* name;
        SpeakerArrangement in, out;
        tresult result;
        int32_t inChannels, outChannels;
    } cases[] = {
        {"stereo", kStereo, kStereo, kResultOk, 2, 2},
        {"mono", kMono, kMono, kResultOk, 1, 1},
        {"mono to stereo", kMono, kStereo, kResultOk, 1, 2},
        {"5.1", k51, k51, kResultOk, 6, 6},
        {"24 channels", (1ull << 24) - 1, (1ull << 24) - 1, kResultOk, 24, 24},
        {"25 channels", (1ull << 25) - 1, (1ull << 25) - 1, kResultFalse, 2, 2},
        {"stereo to mono", kStereo, kMono, kResultFalse, 2, 2},
        {"no channels", 0, 0, kResultFalse, 2, 2},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(arrange(kStereo, kStereo), kResultOk);
        EXPECT_EQ(arrange(c.in, c.out), c.result) << c.name;
        EXPECT_EQ(processor->inputChannelCount(), c.inChannels) << c.name;
        EXPECT_EQ(processor->outputChannelCount(), c.outChannels) << c.name;
    }
    SpeakerArrangement two[2] = {kStereo, kStereo};
    EXPECT_EQ(processor->setBusArrangements(two, 2, two, 1), kResultFalse);
    EXPECT_EQ(processor->setBusArrangements(two, 0, two, 1), kResultFalse);
}

TEST_F(ProcessorTest, StateRoundTripKeepsUnsetAndOutOfRangeValues)
{
    // Ids 3 and 7 get -1 and 1.5, and the bypass slot 40 gets 1.0.
    std::vector<double> values(41, 0.5);
    values[3] = -1.0;
    values[7] = 1.5;
    values[40] = 1.0;
    ASSERT_EQ(restore(values), kResultOk);
    deliverQueuedChanges();

    // Values outside 0 to 1 are kept for the state but never reach the DSP.
    ASSERT_FALSE(dsp->parameters.empty());
    EXPECT_EQ(dsp->parameters.front(), std::make_pair(91, 1.0));
    EXPECT_EQ(dsp->parameters.back(), std::make_pair(92, 1.0));
    for (const auto& p : dsp->parameters) {
        EXPECT_NE(p.first, 3);
        EXPECT_NE(p.first, 7);
    }
    // Id 50, the bypass, comes just before 92 and takes slot 40's 1.0, which bypassState also
    // reads.
    EXPECT_EQ(dsp->parameters[dsp->parameters.size() - 2], std::make_pair(50, 1.0));
    EXPECT_EQ(processor->bypassState(), 1);

    std::vector<uint8_t> bytes = savedState();
    // 41 doubles of 8 bytes make 328, and each reads back as given, -1 and 1.5 included.
    ASSERT_EQ(bytes.size(), 328u);
    MemoryStream stream(bytes.data(), static_cast<TSize>(bytes.size()));
    IBStreamer streamer(&stream, kLittleEndian);
    for (double expected : values) {
        double read = 0;
        ASSERT_TRUE(streamer.readDouble(read));
        EXPECT_EQ(read, expected);
    }
}

TEST_F(ProcessorTest, FreshStateIsAllUnset)
{
    std::vector<uint8_t> bytes = savedState();
    ASSERT_EQ(bytes.size(), 328u);
    double first = 0, bypassValue = 1;
    std::memcpy(&first, bytes.data(), 8);
    // The bypass double starts at 40 * 8 = 320; id 0 reads -1, which these tests treat as unset.
    std::memcpy(&bypassValue, bytes.data() + 320, 8);
    EXPECT_EQ(first, -1.0);
    EXPECT_EQ(bypassValue, 0.0);
}

TEST_F(ProcessorTest, StateWithoutBypassCountsAsZero)
{
    // Bypass is first set to 1 so that its return to 0 from a 40-value state is visible.
    ASSERT_EQ(restore(std::vector<double>(41, 1.0)), kResultOk);
    ASSERT_EQ(processor->bypassState(), 1);
    dsp->parameters.clear();
    ASSERT_EQ(restore(std::vector<double>(40, 0.5)), kResultOk);
    deliverQueuedChanges();
    EXPECT_EQ(processor->bypassState(), 0);
    EXPECT_EQ(dsp->parameters[dsp->parameters.size() - 2], std::make_pair(50, 0.0));
}

TEST_F(ProcessorTest, MalformedStatesChangeNothing)
{
    ASSERT_EQ(restore(std::vector<double>(41, 0.25)), kResultOk);
    deliverQueuedChanges();
    const std::vector<uint8_t> before = savedState();
    std::vector<double> nanBypass(41, 0.75);
    nanBypass[40] = std::nan("");
    // Empty, 39 values, and a NaN bypass: each is refused and leaves the saved bytes as they were.
    const std::vector<double> cases[] = {{}, std::vector<double>(39, 0.75), nanBypass};
    for (const auto& values : cases) {
        dsp->parameters.clear();
        EXPECT_EQ(restore(values), kResultFalse) << values.size() << " values";
        EXPECT_EQ(savedState(), before) << values.size() << " values";
        deliverQueuedChanges();
        // The bulk change that opened is closed again, and nothing else reaches the DSP.
        ASSERT_EQ(dsp->parameters.size(), 2u);
        EXPECT_EQ(dsp->parameters[0].first, 91);
        EXPECT_EQ(dsp->parameters[1].first, 92);
    }
    EXPECT_EQ(processor->setState(nullptr), kResultFalse);
    EXPECT_EQ(processor->getState(nullptr), kResultFalse);
}

TEST_F(ProcessorTest, InitBlock)
{
    // 346 bytes hold all 42 entries. 345 cuts the last entry, so the block is refused and none of
    // it reaches the DSP. A zero count and a block that ends before the count byte are refused
    // too.
    struct Case {
        const char* name;
        uint8_t count;
        size_t size;
        tresult result;
        size_t entries;
    } cases[] = {
        {"full block", 42, 346, kResultOk, 42},
        {"one byte short", 42, 345, kResultFalse, 0},
        {"no entries", 0, 346, kResultFalse, 0},
        {"header cut before the count", 1, 9, kResultFalse, 0},
    };
    for (const Case& c : cases) {
        dsp->parameters.clear();
        EXPECT_EQ(sendControllerData(initBlock(c.count, c.size)), c.result) << c.name;
        deliverQueuedChanges();
        EXPECT_EQ(dsp->parameters.size(), c.entries) << c.name;
    }
    // The block also fills the processor state (ids 0 to 39), never the bypass.
    std::vector<uint8_t> state = savedState();
    double value = 0;
    // Id 39's double sits at 8 * 39 = 312 and holds the block's 0.25.
    std::memcpy(&value, state.data() + 8 * 39, 8);
    EXPECT_EQ(value, 0.25);
    std::memcpy(&value, state.data() + 320, 8);
    EXPECT_EQ(value, 0.0);
}

TEST_F(ProcessorTest, FreeControllerDataGoesToTheDsp)
{
    // Bytes without the block's tag go whole to receiveControllerData, which the fake records as
    // size 3.
    EXPECT_EQ(sendControllerData({1, 2, 3}), kResultOk);
    EXPECT_EQ(dsp->receivedBytes, 3);
}

// Id 6's two points leave only 0.8. Id 7's only point is NaN, so it sends nothing and its mirror
// stays -1. Id 8's 7.0 arrives as 1.0.
TEST_F(ProcessorTest, OnlyTheLastFinitePointOfAQueueApplies)
{
    arrange(kStereo, kStereo);
    startProcessing();
    AudioBlock<float> block(2, 2, 64);
    block.addPoint(6, 0, 0.2);
    block.addPoint(6, 100, 0.8);
    block.addPoint(7, 0, std::nan(""));
    block.addPoint(8, 0, 7.0);  // clamped before it reaches the DSP
    processor->process(block.data);
    std::vector<std::pair<int32_t, double>> expected = {{6, 0.8}, {8, 1.0}};
    EXPECT_EQ(dsp->parameters, expected);
    EXPECT_EQ(processor->mirroredValue(6), 0.8);
    EXPECT_EQ(processor->mirroredValue(7), -1.0);
}

// Bypass turns on at 0.5: 0.49 processes, 0.5 and 1.0 bypass, and 0.0 processes again.
TEST_F(ProcessorTest, BypassChoosesTheBypassPath)
{
    arrange(kStereo, kStereo);
    startProcessing();
    struct Case {
        double value;
        FakeAudioProcessor::Call call;
    } cases[] = {{0.49, FakeAudioProcessor::Call::Process32}, {0.5, FakeAudioProcessor::Call::Bypass32},
                 {1.0, FakeAudioProcessor::Call::Bypass32}, {0.0, FakeAudioProcessor::Call::Process32}};
    for (const Case& c : cases) {
        AudioBlock<float> block(2, 2, 16);
        block.addPoint(50, 0, c.value);
        processor->process(block.data);
        EXPECT_EQ(dsp->lastCall, c.call) << c.value;
    }
}

TEST_F(ProcessorTest, ChannelTables)
{
    arrange(kMono, kStereo);
    startProcessing();
    AudioBlock<float> monoToStereo(1, 2, 32);
    // With a mono input, both DSP input pointers refer to the host's single buffer.
    processor->process(monoToStereo.data);
    EXPECT_EQ(dsp->inputs[0], monoToStereo.in[0].data());
    EXPECT_EQ(dsp->inputs[1], monoToStereo.in[0].data());
    EXPECT_EQ(dsp->outputs_[1], monoToStereo.out[1].data());

    // A host that hands fewer channels than the layout never gives the DSP a missing pointer.
    stopProcessing();
    arrange(kStereo, kStereo);
    startProcessing();
    AudioBlock<float> short1(1, 1, 32);
    processor->process(short1.data);
    EXPECT_EQ(dsp->inputs[1], nullptr);
    EXPECT_EQ(dsp->outputs_[1], nullptr);
}

// No output bus, zero frames, and a null input table each skip the DSP. The first still applies
// its bypass point, and the heartbeat stays 0 through all three.
TEST_F(ProcessorTest, BlocksThatCarryNoAudioMakeNoAudioCall)
{
    arrange(kStereo, kStereo);
    startProcessing();
    AudioBlock<float> noOutput(2, 2, 32);
    noOutput.data.numOutputs = 0;
    noOutput.addPoint(50, 0, 1.0);
    processor->process(noOutput.data);
    EXPECT_EQ(processor->bypassState(), 1);

    AudioBlock<float> empty(2, 2, 0);
    processor->process(empty.data);
    AudioBlock<float> missingBuffers(2, 2, 32);
    missingBuffers.inBus.channelBuffers32 = nullptr;
    processor->process(missingBuffers.data);

    EXPECT_EQ(dsp->audioCalls, 0);
    EXPECT_EQ(processor->heartbeatValue(), 0.0);
}

TEST_F(ProcessorTest, OutputValuesAreClampedAndTheHeartbeatWraps)
{
    arrange(kStereo, kStereo);
    startProcessing();
    dsp->outputs[0] = 2.0;
    dsp->outputs[1] = -3.0;
    dsp->outputs[2] = std::nan("");
    AudioBlock<float> block(2, 2, 8);
    processor->process(block.data);
    // 2.0 clamps to 1, -3 to 0 and NaN to 0; id 94, the heartbeat, reads 0.001 after one block.
    EXPECT_EQ(block.output(41), 1.0);
    EXPECT_EQ(block.output(42), 0.0);
    EXPECT_EQ(block.output(43), 0.0);
    EXPECT_NEAR(block.output(94), 0.001, 1e-12);

    // The heartbeat climbs by 0.001 per block and falls to 0 on the block that passes 1.
    double previous = block.output(94);
    int wraps = 0;
    // Starting from 0.001, about a thousand more steps pass 1, so 1100 blocks wrap exactly once.
    for (int i = 0; i < 1100; ++i) {
        // Cleared each block so output() reads this block's value, not an older point.
        block.outChanges.clear();
        processor->process(block.data);
        double beat = block.output(94);
        ASSERT_LE(beat, 1.0);
        if (beat < previous) {
            ++wraps;
            EXPECT_EQ(beat, 0.0);
            EXPECT_GT(previous + 0.001, 1.0);
        }
        previous = beat;
    }
    EXPECT_EQ(wraps, 1);
}

TEST_F(ProcessorTest, FlushToZeroOnlyInsideProcess)
{
    arrange(kStereo, kStereo);
    startProcessing(48000.0, kSample64);
    const unsigned before = _mm_getcsr();
    // Flush bits are cleared first. Set bits inside the DSP and clear bits after process then show
    // that process sets them and restores the caller's register.
    _mm_setcsr(before & ~FlushDenormals::kFlushBits);
    AudioBlock<double> block(2, 2, 8);
    block.data.symbolicSampleSize = kSample64;
    processor->process(block.data);
    EXPECT_EQ(dsp->csrInside & FlushDenormals::kFlushBits, FlushDenormals::kFlushBits);
    EXPECT_EQ(_mm_getcsr() & FlushDenormals::kFlushBits, 0u);
    EXPECT_EQ(dsp->lastCall, FakeAudioProcessor::Call::Process64);
    _mm_setcsr(before);
}

TEST_F(ProcessorTest, ChangesFromTheMainThreadWaitForTheNextBlockWhileProcessing)
{
    arrange(kStereo, kStereo);
    startProcessing();
    ASSERT_EQ(restore(std::vector<double>(41, 0.5)), kResultOk);
    // While processing, a restore updates only the mirror; the DSP hears nothing until the next
    // block.
    EXPECT_TRUE(dsp->parameters.empty());
    EXPECT_EQ(processor->mirroredValue(0), 0.5);

    AudioBlock<float> block(2, 2, 8);
    processor->process(block.data);
    // 43 calls: 91, the 40 ids, the bypass, then 92.
    ASSERT_EQ(dsp->parameters.size(), 43u);
    EXPECT_EQ(dsp->parameters.front().first, 91);
    EXPECT_EQ(dsp->parameters.back().first, 92);

    // Whatever is still queued when processing stops reaches the DSP then.
    dsp->parameters.clear();
    // A full init block queued while processing arrives when processing switches off.
    sendControllerData(initBlock(42, 346));
    processor->setProcessing(false);
    EXPECT_EQ(dsp->parameters.size(), 42u);
}

TEST_F(ProcessorTest, ExtraChannelsPassDelayedByTheLatency)
{
    arrange(k51, k51);
    startProcessing();
    const int latency = dsp->latency;
    AudioBlock<float> block(6, 6, 16);
    for (int i = 0; i < 16; ++i)
        block.in[4][static_cast<size_t>(i)] = static_cast<float>(i + 1);
    processor->process(block.data);
    for (int i = 0; i < 16; ++i) {
        // Channel 4 passes delayed by the DSP's latency of 5: frames 0 to 4 are 0, and frame 5
        // holds input frame 0's value 1.
        float expected = i < latency ? 0.0f : static_cast<float>(i + 1 - latency);
        EXPECT_EQ(block.out[4][static_cast<size_t>(i)], expected) << i;
    }
}

TEST_F(ProcessorTest, SetupProcessingReportsARefusedRate)
{
    // 500 kHz is above the fake's 400 kHz limit, and size code 7 is neither 32- nor 64-bit. Then
    // 96 kHz at 64 bits is accepted and reaches the DSP.
    ProcessSetup setup{kRealtime, kSample32, 512, 500000.0};
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    setup.sampleRate = 96000.0;
    setup.symbolicSampleSize = 7;
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    setup.symbolicSampleSize = kSample64;
    EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
    EXPECT_EQ(dsp->sampleRate, 96000.0);
}

TEST_F(ProcessorTest, LatencyAndTail)
{
    EXPECT_EQ(processor->getLatencySamples(), 5u);
    EXPECT_EQ(processor->getTailSamples(), 1024u);
    dsp->tail = -1;
    // A tail of -1 from the DSP is reported as kInfiniteTail.
    EXPECT_EQ(processor->getTailSamples(), kInfiniteTail);
}

TEST_F(ProcessorTest, SecondInitialiseIsRefused)
{
    EXPECT_EQ(processor->initialize(&host), kResultFalse);
    EXPECT_EQ(processor->getBusCount(kAudio, kInput), 1);
}

TEST_F(ProcessorTest, ProcessAllocatesNothing)
{
    arrange(k51, k51);
    startProcessing();
    AudioBlock<float> block(6, 6, 256);
    // The queued restore and the points for ids 6 and 50 are all delivered inside the counted
    // blocks, so their delivery must allocate nothing.
    ASSERT_EQ(restore(std::vector<double>(41, 0.5)), kResultOk);
    block.addPoint(6, 0, 0.3);
    block.addPoint(50, 0, 1.0);
    CountingAllocator counter;
    processor->process(block.data);
    processor->process(block.data);
    EXPECT_EQ(counter.allocations(), 0);
}
