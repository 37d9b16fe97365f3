/*
 * Adapts the product's DSP object to a VST 3 audio processor. It sets up the buses and the sample
 * size, feeds host parameter changes and main-thread bulk changes into the DSP, runs each block
 * through process or bypass, and saves and restores state. States and controller init blocks are
 * queued in a handover under queueLock, and the audio side drains it at the start of each block
 * and in setupProcessing, setActive and setProcessing. parameterMirror holds what getState writes,
 * and dspValues holds what the DSP was last given; -1 in either means no value yet.
 */
#include "effect/VST3EffectWrapper.h"

#include "effect/tables/ClassIds.h"
#include "effect/FlushDenormals.h"
#include "effect/tables/ProductTables.h"

#include "base/source/fstreamer.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

namespace {

// An init block starts with this 7-byte tag and has a 10-byte header whose byte 9 is the entry
// count. Each 8-byte entry that follows holds a little-endian int32 id and a float value. A count
// of 3 therefore needs at least 10 + 24 = 34 bytes.
constexpr char kInitBlockTag[] = "_cinit_";
constexpr uint32_t kInitBlockTagLength = 7;
constexpr uint32_t kInitBlockHeaderSize = 10;
constexpr uint32_t kInitBlockEntrySize = 8;
// The heartbeat rises by this step once per block with output changes and wraps to 0 once it
// passes 1.0, which takes about a thousand blocks per cycle.
constexpr double kHeartbeatStep = 0.001;

double clampUnit(double value)
{
    return std::min(1.0, std::max(0.0, value));
}

int32_t bypassFromValue(double value)
{
    // Rounds to the nearest of 0 and 1 after clamping: 0.49 gives 0, 0.5 gives 1, and 7.0 gives 1.
    return static_cast<int32_t>(clampUnit(value) + 0.5);
}

int32_t readLittleEndianInt32(const uint8_t* bytes)
{
    // The bytes are assembled in little-endian order whatever the machine's byte order, and memcpy
    // reinterprets the unsigned bits as signed.
    uint32_t v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    int32_t result;
    std::memcpy(&result, &v, sizeof(result));
    return result;
}

float readLittleEndianFloat(const uint8_t* bytes)
{
    // Reuses the same four bytes as a float bit pattern. The result can be NaN or infinite, which
    // receiveInitBlock skips.
    int32_t bits = readLittleEndianInt32(bytes);
    float result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

// Picks the 32-bit or 64-bit pointer array of a bus, so the templates below work at either sample
// width.
template <typename Sample>
Sample** busChannels(const AudioBusBuffers& bus);
template <>
float** busChannels<float>(const AudioBusBuffers& bus)
{
    return bus.channelBuffers32;
}
template <>
double** busChannels<double>(const AudioBusBuffers& bus)
{
    return bus.channelBuffers64;
}

void runProductDsp(ZYQBaseAudioProcessor& dsp, float** in, float** out, int32_t samples, bool bypassed)
{
    if (bypassed)
        dsp.bypass32(in, out, samples);
    else
        dsp.process32(in, out, samples);
}

void runProductDsp(ZYQBaseAudioProcessor& dsp, double** in, double** out, int32_t samples, bool bypassed)
{
    if (bypassed)
        dsp.bypass64(in, out, samples);
    else
        dsp.process64(in, out, samples);
}

// Sets one bit per channel, so 2 channels give 3. From 64 channels on, all bits are set, because a
// shift by 64 is undefined.
uint64 silentChannelFlags(int32 channels)
{
    if (channels <= 0)
        return 0;
    return channels >= 64 ? ~uint64(0) : (uint64(1) << channels) - 1;
}

int32_t speakerCount(SpeakerArrangement arrangement)
{
    // Each set bit of an arrangement is one speaker, so stereo counts 2.
    return static_cast<int32_t>(__builtin_popcountll(arrangement));
}

}  // namespace

ZYQVST3EffectWrapper::ZYQVST3EffectWrapper()
{
    setControllerClass(kControllerClassId);
    // Both arrays start at -1, meaning no value yet; getState writes that -1 until a value
    // arrives.
    for (auto& value : parameterMirror)
        value.store(-1.0, std::memory_order_relaxed);
    for (auto& value : dspValues)
        value.store(-1.0, std::memory_order_relaxed);
    dsp = createAudioProcessor();
    master = new ZYQVST3MasterAudioEffect(this);
    if (dsp) {
        dsp->master = master;
        extraChannels.prepare(dsp->getLatencySamples());
    }
    // Cleared last, so process runs only once the DSP, the master and the delay lines exist.
    notReady = false;
}

ZYQVST3EffectWrapper::~ZYQVST3EffectWrapper()
{
    // Set before anything is deleted, so a block arriving now returns before touching the DSP.
    notReady = true;
    delete dsp;
    delete master;
}

FUnknown* ZYQVST3EffectWrapper::createInstance(void*)
{
    return static_cast<IAudioProcessor*>(new ZYQVST3EffectWrapper());
}

tresult PLUGIN_API ZYQVST3EffectWrapper::initialize(FUnknown* context)
{
    tresult result = AudioEffectBase::initialize(context);
    // The process context is cleared even when the base initialisation fails.
    master->setProcessContext(nullptr);
    if (result != kResultOk)
        return kResultFalse;
    addAudioInput(STR16("AudioInput"), SpeakerArr::kStereo);
    addAudioOutput(STR16("AudioOutput"), SpeakerArr::kStereo);
    // A host may process with the default buses without ever setting an arrangement.
    inputChannels = speakerCount(getAudioInput(0)->getArrangement());
    outputChannels = speakerCount(getAudioOutput(0)->getArrangement());
    clearChannelTables();
    return kResultOk;
}

void ZYQVST3EffectWrapper::clearChannelTables()
{
    // These per-width tables are refilled by fillChannelTables in every block; clearing them drops
    // pointers to buffers of an earlier layout.
    std::fill(std::begin(inputs32), std::end(inputs32), nullptr);
    std::fill(std::begin(outputs32), std::end(outputs32), nullptr);
    std::fill(std::begin(inputs64), std::end(inputs64), nullptr);
    std::fill(std::begin(outputs64), std::end(outputs64), nullptr);
}

void ZYQVST3EffectWrapper::prepareExtraChannels()
{
    extraChannels.prepare(dsp ? dsp->getLatencySamples() : 0);
}

// ---- bus arrangements and processing set-up ----

tresult PLUGIN_API ZYQVST3EffectWrapper::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                            SpeakerArrangement* outputs, int32 numOuts)
{
    // Everything is checked before anything changes, so a refusal leaves the current layout.
    // While processing, the audio thread reads the channel tables this would clear.
    if (processingOn.load(std::memory_order_acquire) || numIns != 1 || numOuts != 1 || !inputs || !outputs)
        return kResultFalse;
    // Each arrangement's speaker count must be 1 to kMaxChannels.
    int32_t ins = speakerCount(inputs[0]);
    int32_t outs = speakerCount(outputs[0]);
    if (ins < 1 || outs < 1 || ins > kMaxChannels || outs > kMaxChannels)
        return kResultFalse;
    // Only equal layouts or mono in with stereo out are accepted: mono to stereo passes, stereo to
    // mono is refused.
    bool sameLayout = inputs[0] == outputs[0];
    bool monoToStereo = ins == 1 && outs == 2;
    if (!sameLayout && !monoToStereo)
        return kResultFalse;
    AudioBus* inputBus = getAudioInput(0);
    AudioBus* outputBus = getAudioOutput(0);
    if (!inputBus || !outputBus)
        return kResultFalse;

    inputBus->setArrangement(inputs[0]);
    outputBus->setArrangement(outputs[0]);
    inputChannels = ins;
    outputChannels = outs;
    clearChannelTables();
    return kResultOk;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    tresult result = AudioEffectBase::activateBus(type, dir, index, state);
    // The input bus is recorded only after the base class accepted the change; hasInput reads this
    // flag on the audio thread.
    if (result == kResultTrue && type == kAudio && dir == kInput && index == 0)
        inputBusOn.store(state != 0, std::memory_order_relaxed);
    return result;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::canProcessSampleSize(int32 symbolicSampleSize)
{
    if (!dsp)
        return kResultFalse;
    if (symbolicSampleSize == kSample32)
        return dsp->canProcess32() ? kResultOk : kResultFalse;
    if (symbolicSampleSize == kSample64)
        return dsp->canProcess64() ? kResultOk : kResultFalse;
    return kResultFalse;
}

uint32 PLUGIN_API ZYQVST3EffectWrapper::getLatencySamples()
{
    // A negative latency from the DSP is reported as 0.
    return dsp ? static_cast<uint32>(std::max(0, dsp->getLatencySamples())) : 0;
}

uint32 PLUGIN_API ZYQVST3EffectWrapper::getTailSamples()
{
    if (!dsp)
        return 0;
    int32_t tail = dsp->getTailSamples();
    // A negative tail from the DSP is reported as an infinite tail.
    return tail < 0 ? kInfiniteTail : static_cast<uint32>(tail);
}

tresult PLUGIN_API ZYQVST3EffectWrapper::setupProcessing(ProcessSetup& setup)
{
    master->setProcessContext(nullptr);
    bool rateAccepted = true;
    if (dsp) {
        // Queued bulk changes reach the DSP before the rate change and the reset, so they are not
        // lost or applied to stale state.
        applyQueuedChanges();
        rateAccepted = dsp->setSampleRate(setup.sampleRate);
        dsp->reset();
    }
    clearChannelTables();
    prepareExtraChannels();
    processSetup.processMode = setup.processMode;
    processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
    processSetup.sampleRate = setup.sampleRate;
    // A refused rate does not stop the rest of the set-up. An unsupported sample size leaves the
    // previous one, so process then ignores blocks of the new size.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
        return kResultFalse;
    processSetup.symbolicSampleSize = setup.symbolicSampleSize;
    return rateAccepted ? kResultOk : kResultFalse;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::setActive(TBool state)
{
    master->setProcessContext(nullptr);
    // Processing is marked off whether the call activates or deactivates; the DSP is drained and
    // reset only on activation.
    processingOn.store(false, std::memory_order_release);
    if (state && dsp) {
        applyQueuedChanges();
        dsp->reset();
    }
    clearChannelTables();
    // The delay lines are zeroed so no audio from before the state change comes out.
    extraChannels.clear();
    return kResultOk;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::setProcessing(TBool state)
{
    // A host may call this from its audio thread: it takes queued changes as process() does.
    master->setProcessContext(nullptr);
    processingOn.store(state != 0, std::memory_order_release);
    // The handover is drained whether processing starts or stops.
    applyQueuedChanges();
    if (state && dsp)
        dsp->reset();
    return kResultOk;
}

// ---- the audio block ----

tresult PLUGIN_API ZYQVST3EffectWrapper::process(ProcessData& data)
{
    if (notReady)
        return kResultOk;
    // Flush-to-zero stays on for the whole block, parameter application included, and the previous
    // setting returns when the function ends.
    FlushDenormals flush;
    // Queued bulk changes go first, so this block's host automation overrides a state handed over
    // earlier.
    applyQueuedChanges();
    if (data.inputParameterChanges)
        applyParameterChanges(data.inputParameterChanges);
    // The buffers of a block marked with another sample size than the set-up one have a width
    // nobody knows: they are neither read nor written.
    if (data.symbolicSampleSize != processSetup.symbolicSampleSize || data.numOutputs < 1 || !data.outputs)
        return kResultOk;
    const bool wide = data.symbolicSampleSize == kSample64;
    if (wide ? hasInput<double>(data) : hasInput<float>(data))
        processAudio(data);
    else
        silenceOutputs(data);
    return kResultOk;
}

// A block plays its input only when the host activated the bus and handed every channel the
// layout reads; otherwise it counts as a block without input.
template <typename Sample>
bool ZYQVST3EffectWrapper::hasInput(const ProcessData& data) const
{
    if (!inputBusOn.load(std::memory_order_relaxed) || data.numInputs < 1 || !data.inputs)
        return false;
    const AudioBusBuffers& bus = data.inputs[0];
    Sample** channels = busChannels<Sample>(bus);
    // When the host hands fewer channels than the layout, only the channels it hands are checked.
    const int32_t used = std::min<int32_t>(inputChannels, bus.numChannels);
    if (!channels || used < 1)
        return false;
    return std::all_of(channels, channels + used, [](Sample* channel) { return channel != nullptr; });
}

void ZYQVST3EffectWrapper::silenceOutputs(ProcessData& data)
{
    if (data.numSamples <= 0)
        return;
    const bool wide = data.symbolicSampleSize == kSample64;
    // For example, 512 samples of double give 4096 bytes per channel.
    const size_t bytes = static_cast<size_t>(data.numSamples) * (wide ? sizeof(double) : sizeof(float));
    for (int32 bus = 0; bus < data.numOutputs; ++bus) {
        AudioBusBuffers& buffers = data.outputs[bus];
        void** channels = wide ? reinterpret_cast<void**>(buffers.channelBuffers64)
                               : reinterpret_cast<void**>(buffers.channelBuffers32);
        if (!channels)
            continue;
        for (int32 ch = 0; ch < buffers.numChannels; ++ch) {
            if (channels[ch])
                std::memset(channels[ch], 0, bytes);
        }
        // All of the bus's channels are flagged silent, including null ones that were skipped.
        buffers.silenceFlags = silentChannelFlags(buffers.numChannels);
    }
}

void ZYQVST3EffectWrapper::applyQueuedChanges()
{
    if (!dsp)
        return;
    handover.drain([this](const ParameterHandover::Change& change) { dsp->setParameter(change.id, change.value); });
}

// Only the last point of each queue is applied, for the whole block. A queue with 0.2 at offset 0
// and 0.7 at offset 128 gives the DSP 0.7.
void ZYQVST3EffectWrapper::applyParameterChanges(IParameterChanges* changes)
{
    int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
            continue;
        int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultOk || !std::isfinite(value))
            continue;
        ParamID id = queue->getParameterId();
        // The bypass id is stored here and also passed to the DSP. Ids below kParamCount are
        // clamped and mirrored, and other ids go to the DSP unclamped.
        if (id == kBypassParamId)
            bypass.store(bypassFromValue(value), std::memory_order_relaxed);
        if (id < static_cast<ParamID>(kParamCount)) {
            value = clampUnit(value);
            parameterMirror[id].store(value, std::memory_order_relaxed);
            dspValues[id].store(value, std::memory_order_relaxed);
        }
        if (dsp)
            dsp->setParameter(static_cast<int32_t>(id), value);
    }
}

// The input channels were checked by hasInput. A missing output channel stays null in the table,
// so the others are still written.
template <typename Sample>
bool ZYQVST3EffectWrapper::fillChannelTables(ProcessData& data, Sample** in, Sample** out)
{
    const AudioBusBuffers& inputBus = data.inputs[0];
    const AudioBusBuffers& outputBus = data.outputs[0];
    Sample** inputBuffers = busChannels<Sample>(inputBus);
    Sample** outputBuffers = busChannels<Sample>(outputBus);
    const int32_t ins = std::min<int32_t>(inputChannels, inputBus.numChannels);
    const int32_t outs = std::min<int32_t>(outputChannels, outputBus.numChannels);
    if (!outputBuffers || outs < 1)
        return false;
    // Both tables are reset first, so slots beyond this block's channels are null rather than
    // pointers kept from an earlier block.
    std::fill(in, in + kMaxChannels, nullptr);
    std::fill(out, out + kMaxChannels, nullptr);
    std::copy(inputBuffers, inputBuffers + ins, in);
    std::copy(outputBuffers, outputBuffers + outs, out);
    // With mono in and stereo out, the second input slot points at the mono input, so the DSP
    // reads the same signal for both channels.
    if (inputChannels == 1 && outputChannels == 2)
        in[1] = in[0];
    return true;
}

// Channels the host hands beyond the layout carry nothing of the plug-in: silence.
template <typename Sample>
void ZYQVST3EffectWrapper::silenceChannelsBeyondLayout(ProcessData& data)
{
    const AudioBusBuffers& outputBus = data.outputs[0];
    Sample** outputBuffers = busChannels<Sample>(outputBus);
    // Starts at the layout's channel count and runs to the count the host handed.
    for (int32_t ch = outputChannels; ch < outputBus.numChannels; ++ch) {
        if (outputBuffers[ch])
            std::fill(outputBuffers[ch], outputBuffers[ch] + data.numSamples, Sample(0));
    }
}

void ZYQVST3EffectWrapper::processAudio(ProcessData& data)
{
    master->setProcessContext(data.processContext);
    // The main output carries audio, so its silence flags are cleared before any early return.
    data.outputs[0].silenceFlags = 0;
    if (!dsp || data.numSamples <= 0)
        return;

    const bool bypassed = bypass.load(std::memory_order_relaxed) != 0;
    const bool processed = data.symbolicSampleSize == kSample64
                               ? runDsp(data, inputs64, outputs64, bypassed)
                               : runDsp(data, inputs32, outputs32, bypassed);
    if (!processed)
        return;
    if (data.outputParameterChanges)
        writeOutputValues(data.outputParameterChanges);
}

template <typename Sample>
bool ZYQVST3EffectWrapper::runDsp(ProcessData& data, Sample** in, Sample** out, bool bypassed)
{
    if (!fillChannelTables(data, in, out))
        return false;
    // The DSP writes channels 0 and 1, and the delay then carries channels 2 up to the layout's
    // count. An extra output channel with no matching input gets delayed silence.
    runProductDsp(*dsp, in, out, data.numSamples, bypassed);
    extraChannels.process(in, out, 2, outputChannels, data.numSamples);
    silenceChannelsBeyondLayout<Sample>(data);
    return true;
}

static void addOutputPoint(IParameterChanges* outputs, int32_t id, double value)
{
    int32 index = 0;
    IParamValueQueue* queue = outputs->addParameterData(static_cast<ParamID>(id), index);
    // Each value is added at sample offset 0 of the block.
    if (queue)
        queue->addPoint(0, value, index);
}

void ZYQVST3EffectWrapper::writeOutputValues(IParameterChanges* outputs)
{
    // Only ids below 50 whose flags mark them read-only outputs are reported. A non-finite or
    // negative value becomes 0, and values above 1 become 1.
    for (int32_t id = 0; id < 50; ++id) {
        if ((getParameterFlags(id) & kParamReadOnlyOutput) == 0)
            continue;
        double value = 0.0;
        if (!dsp->getOutputParameter(id, &value))
            continue;
        if (!std::isfinite(value) || value < 0.0)
            value = 0.0;
        addOutputPoint(outputs, id, std::min(value, 1.0));
    }
    heartbeat += kHeartbeatStep;
    if (heartbeat > 1.0)
        heartbeat = 0.0;
    // The heartbeat is sent on kProcessingParamId after every block that reports output values.
    addOutputPoint(outputs, kProcessingParamId, heartbeat);
}

// ---- state and messages ----

tresult PLUGIN_API ZYQVST3EffectWrapper::getState(IBStream* stream)
{
    if (!stream)
        return kResultFalse;
    // Writes kParamCount little-endian doubles, then bypass as a double. A parameter that never
    // had a value is written as -1.
    IBStreamer streamer(stream, kLittleEndian);
    for (const auto& value : parameterMirror) {
        if (!streamer.writeDouble(value.load(std::memory_order_relaxed)))
            return kResultFalse;
    }
    if (!streamer.writeDouble(static_cast<double>(bypass.load(std::memory_order_relaxed))))
        return kResultFalse;
    return kResultOk;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::setState(IBStream* stream)
{
    if (!stream)
        return kResultFalse;
    IBStreamer streamer(stream, kLittleEndian);
    double values[kParamCount];
    bool complete = true;
    // Once a read fails, complete stays false and the remaining reads are skipped.
    for (double& value : values)
        complete = complete && streamer.readDouble(value);
    double bypassValue = 0.0;
    // A state with all parameters but no bypass value is still accepted, with bypass off.
    if (complete && !streamer.readDouble(bypassValue))
        bypassValue = 0.0;

    if (!complete || !std::isfinite(bypassValue)) {
        // A short or malformed state changes nothing but still closes the bulk change it opened.
        // That empty bulk change never takes the place of a change still waiting for the DSP.
        const ParameterHandover::Change bracket[] = {{kPresetInParamId, 1.0}, {kPresetOutParamId, 1.0}};
        // The preset-in and preset-out pair is queued only when nothing else waits, so it never
        // replaces a real state.
        handover.pushIfNoneWaits(bracket, 2);
        return kResultFalse;
    }
    // The processor state and the DSP's queued values change together, whichever thread gives states.
    std::lock_guard<std::mutex> lock(queueLock);
    if (!queueState(values, bypassValue))
        return kResultFalse;
    // The mirror takes the values as read, out-of-range ones included, so a -1 saved earlier is
    // saved again as -1.
    for (int32_t i = 0; i < kParamCount; ++i)
        parameterMirror[i].store(values[i], std::memory_order_relaxed);
    bypass.store(bypassFromValue(bypassValue), std::memory_order_relaxed);
    return kResultOk;
}

// Queues preset-in, then the parameters, then bypass, then preset-out. A value outside 0..1 is
// replaced by the DSP's last value: -1 with a held 0.3 sends 0.3, and -1 with nothing held leaves
// the parameter out. The array has room for the largest count, kParamCount + 3.
bool ZYQVST3EffectWrapper::queueState(const double (&values)[kParamCount], double bypassValue)
{
    ParameterHandover::Change changes[kParamCount + 3];
    uint32_t count = 0;
    changes[count++] = {kPresetInParamId, 1.0};
    for (int32_t i = 0; i < kParamCount; ++i) {
        const bool given = values[i] >= 0.0 && values[i] <= 1.0;
        const double value = given ? values[i] : dspValues[i].load(std::memory_order_relaxed);
        if (value >= 0.0)
            changes[count++] = {i, value};
    }
    changes[count++] = {kBypassParamId, clampUnit(bypassValue)};
    changes[count++] = {kPresetOutParamId, 1.0};
    // If the group does not fit the handover, nothing is queued and dspValues keeps its previous
    // values.
    if (!handover.push(changes, count))
        return false;
    // dspValues records what was queued, so later states and init blocks fall back on these
    // values.
    for (uint32_t i = 0; i < count; ++i) {
        if (changes[i].id >= 0 && changes[i].id < kParamCount)
            dspValues[changes[i].id].store(changes[i].value, std::memory_order_relaxed);
    }
    return true;
}

tresult ZYQVST3EffectWrapper::receiveInitBlock(const uint8_t* data, uint32_t size)
{
    if (size < kInitBlockHeaderSize)
        return kResultFalse;
    // A count of 0 is refused, as is a size too short for the entries the count announces.
    uint32_t count = data[9];
    if (count == 0 || size < kInitBlockHeaderSize + kInitBlockEntrySize * count)
        return kResultFalse;
    // Without a DSP, a well-formed block is accepted and dropped.
    if (!dsp)
        return kResultOk;

    // The count is a single byte, so at most 255 entries arrive and this array holds them all.
    ParameterHandover::Change entries[256];
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kInitBlockHeaderSize + kInitBlockEntrySize * i;
        int32_t id = readLittleEndianInt32(entry);
        double value = readLittleEndianFloat(entry + 4);
        if (!std::isfinite(value))
            continue;
        // Only product parameter ids are clamped to 0..1; other ids keep the value as sent.
        if (id >= 0 && id < kParamCount)
            value = clampUnit(value);
        entries[used++] = {id, value};
    }
    return queueInitBlock(entries, used) ? kResultOk : kResultFalse;
}

bool ZYQVST3EffectWrapper::queueInitBlock(const ParameterHandover::Change* entries, uint32_t count)
{
    // The block reaches the processor when the host connects the two halves, which a host may do
    // after restoring a project: a value the processor already has (from a state or automation)
    // stays, and the controller's value fills only what is still missing.
    std::lock_guard<std::mutex> lock(queueLock);
    ParameterHandover::Change changes[ParameterHandover::kCapacity];
    bool named[kParamCount] = {};
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // A value the processor already holds replaces the controller's. For example, held 0.7
        // with a controller value of 0.4 sends 0.7.
        ParameterHandover::Change change = entries[i];
        if (change.id >= 0 && change.id < kParamCount) {
            const double held = dspValues[change.id].load(std::memory_order_relaxed);
            if (held >= 0.0)
                change.value = held;
            named[change.id] = true;
        }
        changes[used++] = change;
    }
    // Complete, so that it may take the place of a state still waiting for the DSP.
    for (int32_t id = 0; id < kParamCount && used < ParameterHandover::kCapacity; ++id) {
        const double held = dspValues[id].load(std::memory_order_relaxed);
        if (!named[id] && held >= 0.0)
            changes[used++] = {id, held};
    }
    // The group is at most kCapacity changes, because the fill loop stops there; a refused push
    // leaves both arrays unchanged.
    if (!handover.push(changes, used))
        return false;
    // The processor state follows the controller's values, so a fresh instance saved before
    // anyone touches it restores from its processor state alone.
    for (uint32_t i = 0; i < used; ++i) {
        const int32_t id = changes[i].id;
        // Only ids still without a value take the controller's value. An id at -1 with 0.4 from
        // the controller gets 0.4 in both arrays, while a held 0.7 stays 0.7.
        if (id >= 0 && id < kParamCount && dspValues[id].load(std::memory_order_relaxed) < 0.0) {
            dspValues[id].store(changes[i].value, std::memory_order_relaxed);
            parameterMirror[id].store(changes[i].value, std::memory_order_relaxed);
        }
    }
    return true;
}

tresult PLUGIN_API ZYQVST3EffectWrapper::notify(IMessage* message)
{
    if (!message)
        return kInvalidArgument;
    // Only a controller message with the expected ID and a binary attribute is handled here.
    // Messages with the init-block tag are parsed as init blocks, and other data goes to the DSP.
    // Every other message goes to the base class.
    if (std::strcmp(message->getMessageID(), "CntToProc") == 0) {
        const void* data = nullptr;
        uint32 size = 0;
        IAttributeList* attributes = message->getAttributes();
        if (attributes && attributes->getBinary("MyCntData", data, size) == kResultOk) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            if (bytes && size >= kInitBlockTagLength && std::memcmp(bytes, kInitBlockTag, kInitBlockTagLength) == 0)
                return receiveInitBlock(bytes, size);
            // Free data: this product's DSP only acknowledges it and keeps no state from it.
            if (dsp && dsp->receiveControllerData(data, static_cast<int32_t>(size)))
                return kResultOk;
            return kResultFalse;
        }
    }
    return AudioEffectBase::notify(message);
}

// Sends the bytes as a binary attribute of a new message. False is returned only when no message
// could be allocated, and sendMessage's result is not checked.
bool ZYQVST3EffectWrapper::sendData(const char* messageId, const void* data, int32_t size)
{
    IPtr<IMessage> message = owned(allocateMessage());
    if (!message)
        return false;
    message->setMessageID(messageId);
    message->getAttributes()->setBinary("MyProcData", data, static_cast<uint32>(size));
    sendMessage(message);
    return true;
}

}  // namespace ZYQsonics
