/*
 * Implements a fake audio processor and edit controller that append each lifecycle call to a
 * shared call log, prefixed with "processor." or "controller.", so tests can compare the order of
 * calls a host makes. State is canned: getState writes the public state bytes and returns a
 * settable result, while setState and setComponentState keep what they read for inspection. The
 * processor's process records the last point of each incoming parameter queue in applied and emits
 * two fixed output values. The controller registers a fixed parameter list and logs every id
 * passed to setParamNormalized, while readAll and writeAll move whole byte vectors through an
 * IBStream.
 */
#include "tests/host/FakePlugin.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics::Host::Testing {

// Reads the stream in 256-byte chunks and stops at the first read that is not kResultOk or yields
// zero bytes; a null stream gives an empty vector. A 600-byte stream takes reads of 256, 256 and
// 88 bytes, then loops once more until a read gives nothing.
std::vector<uint8_t> readAll(IBStream* stream)
{
    std::vector<uint8_t> bytes;
    uint8_t chunk[256];
    int32 got = 0;
    while (stream && stream->read(chunk, sizeof chunk, &got) == kResultOk && got > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

// Writes all bytes in one call and ignores both the written count and the result; with empty bytes
// the stream is not touched.
void writeAll(IBStream* stream, const std::vector<uint8_t>& bytes)
{
    int32 written = 0;
    if (!bytes.empty())
        stream->write(const_cast<uint8_t*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
}

FakeProcessor::FakeProcessor(CallLog* log) : log(log)
{
}

// Without a log, calls go unrecorded.
void FakeProcessor::note(const std::string& call)
{
    if (log)
        log->push_back("processor." + call);
}

tresult PLUGIN_API FakeProcessor::initialize(FUnknown* context)
{
    note("initialize");
    return Component::initialize(context);
}

tresult PLUGIN_API FakeProcessor::terminate()
{
    note("terminate");
    return Component::terminate();
}

// Not logged, so the expected call sequences leave out state reads; the bytes are written even
// when stateResult reports failure.
tresult PLUGIN_API FakeProcessor::getState(IBStream* stream)
{
    writeAll(stream, state);
    return stateResult;
}

// Replaces restored with the stream's whole content and counts each call, so a test can see how
// often state was restored.
tresult PLUGIN_API FakeProcessor::setState(IBStream* stream)
{
    note("setState");
    restored = readAll(stream);
    ++restoreCount;
    return stateResult;
}

tresult PLUGIN_API FakeProcessor::setActive(TBool active)
{
    note(active ? "setActive(1)" : "setActive(0)");
    return kResultOk;
}

tresult PLUGIN_API FakeProcessor::connect(IConnectionPoint* other)
{
    note("connect");
    return Component::connect(other);
}

tresult PLUGIN_API FakeProcessor::setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32)
{
    note("setBusArrangements");
    return kResultOk;
}

// Reports stereo for every bus, whatever the direction or index.
tresult PLUGIN_API FakeProcessor::getBusArrangement(BusDirection, int32, SpeakerArrangement& arrangement)
{
    arrangement = SpeakerArr::kStereo;
    return kResultOk;
}

// Only 32-bit sample processing is accepted.
tresult PLUGIN_API FakeProcessor::canProcessSampleSize(int32 size)
{
    return size == kSample32 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API FakeProcessor::setupProcessing(ProcessSetup&)
{
    note("setupProcessing");
    return kResultOk;
}

tresult PLUGIN_API FakeProcessor::setProcessing(TBool state)
{
    note(state ? "setProcessing(1)" : "setProcessing(0)");
    return kResultOk;
}

tresult PLUGIN_API FakeProcessor::process(ProcessData& data)
{
    // Keeps only the last point of each input queue: a queue with points at offsets 0 and 8 adds
    // one entry, holding the value at offset 8.
    if (IParameterChanges* changes = data.inputParameterChanges) {
        for (int32 i = 0; i < changes->getParameterCount(); ++i) {
            IParamValueQueue* queue = changes->getParameterData(i);
            int32 offset = 0;
            ParamValue value = 0.0;
            if (queue && queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk)
                applied.emplace_back(queue->getParameterId(), value);
        }
    }
    // Always reports parameter 41 at 0.25 and 94 at 0.5 at sample offset 0; both are read-only in
    // the controller's list, so tests can watch output values reach the controller.
    if (IParameterChanges* outputs = data.outputParameterChanges) {
        const std::pair<ParamID, double> values[] = {{41, 0.25}, {94, 0.5}};
        for (const auto& entry : values) {
            int32 index = 0;
            if (IParamValueQueue* queue = outputs->addParameterData(entry.first, index))
                queue->addPoint(0, entry.second, index);
        }
    }
    return kResultOk;
}

// Adds IAudioProcessor to the interfaces the component base answers for.
tresult PLUGIN_API FakeProcessor::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IAudioProcessor::iid, IAudioProcessor)
    return Component::queryInterface(iid, obj);
}

// Registers 47 parameters in this order, all titled "p" with no units, step count 0 and default 0:
// ids 0 to 39 automatable, 41 to 43 read-only, 50 automatable bypass, 94 read-only, then hidden 91
// and 92. Gaps such as 40 and 44 to 49 stay unregistered.
FakeController::FakeController(CallLog* log) : log(log)
{
    auto add = [this](ParamID id, int32 flags) {
        parameters.addParameter(STR16("p"), nullptr, 0, 0.0, flags, id);
    };
    for (ParamID id = 0; id < 40; ++id)
        add(id, ParameterInfo::kCanAutomate);
    for (ParamID id : {41u, 42u, 43u})
        add(id, ParameterInfo::kIsReadOnly);
    add(50, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    add(94, ParameterInfo::kIsReadOnly);
    add(91, ParameterInfo::kIsHidden);
    add(92, ParameterInfo::kIsHidden);
}

void FakeController::note(const std::string& call)
{
    if (log)
        log->push_back("controller." + call);
}

tresult PLUGIN_API FakeController::initialize(FUnknown* context)
{
    note("initialize");
    return EditController::initialize(context);
}

tresult PLUGIN_API FakeController::terminate()
{
    note("terminate");
    return EditController::terminate();
}

tresult PLUGIN_API FakeController::connect(IConnectionPoint* other)
{
    note("connect");
    return EditController::connect(other);
}

// Keeps the processor state the host forwards and counts the forwards; always succeeds.
tresult PLUGIN_API FakeController::setComponentState(IBStream* stream)
{
    note("setComponentState");
    componentState = readAll(stream);
    ++componentStateCount;
    return kResultOk;
}

// Keeps the bytes but returns setStateResult, so tests can make a controller restore fail.
tresult PLUGIN_API FakeController::setState(IBStream* stream)
{
    note("setState");
    restored = readAll(stream);
    return setStateResult;
}

tresult PLUGIN_API FakeController::getState(IBStream* stream)
{
    writeAll(stream, state);
    return stateResult;
}

// Records the id before the base stores the value, so ids the base rejects are listed too.
tresult PLUGIN_API FakeController::setParamNormalized(ParamID id, ParamValue value)
{
    touched.push_back(id);
    return EditController::setParamNormalized(id, value);
}

tresult PLUGIN_API FakeController::setComponentHandler(IComponentHandler* handler)
{
    // A null handler is logged under its own name, which is how the teardown sequence shows the
    // handler being cleared.
    note(handler ? "setComponentHandler" : "setComponentHandler(null)");
    return EditController::setComponentHandler(handler);
}

}  // namespace ZYQsonics::Host::Testing
