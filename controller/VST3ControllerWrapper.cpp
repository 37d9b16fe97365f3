/*
 * Bridges the SDK edit controller to the product. It registers host parameters from the product
 * tables plus four standard ones. It creates the parameters controller and preset manager on
 * initialize and deletes them on terminate. Every value change, whether from the host or the
 * product, passes through setParamNormalized. That method updates the host parameter object, the
 * product controller, the preset manager and the editors. Controller state travels as raw bytes
 * through the product controller. Processor data arrives as "ProcToCntr" binaries and leaves as
 * "CntToProc". The recursive controllerLock guards the owned objects and the editor list. The
 * atomic terminated flag is checked both before and after taking it.
 */
#include "controller/VST3ControllerWrapper.h"

#include "controller/AsciiToHost.h"
#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "controller/StandardParameter.h"
#include "controller/VST3ParameterWrapper.h"
#include "presets/Preferences.h"
#include "presets/PresetManager.h"

#include "base/source/fstreamer.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <chrono>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

namespace {

// setParamNormalized accepts only ids from 0 to 170.
constexpr int32_t kHighestSettableId = 170;
constexpr size_t kEchoQueueRoom = 172;
// getState retries every 100 µs for up to 100 ms, which is at most about 1000 attempts, before it
// gives up.
constexpr auto kStateLockWait = std::chrono::milliseconds(100);
constexpr auto kStateLockRetry = std::chrono::microseconds(100);
// A controller state is a few kilobytes; a stream that claims more than this is not one, and is
// refused before anything is allocated for it.
constexpr int64 kLargestControllerState = 1 << 20;

// Set by the GUI; until it is set, createView returns null.
std::atomic<EditorViewFactory> editorViewFactory{nullptr};

// Flags are tested in order, so plain wins. A parameter flagged both plain and automatable gets 0:
// it is visible but cannot be automated. One with none of the three flags is hidden.
int32 hostFlagsFor(ZYQParameterFlags flags)
{
    if (flags & kParamPlain)
        return 0;
    if (flags & kParamReadOnlyOutput)
        return ParameterInfo::kIsReadOnly;
    if (flags & kParamAutomatable)
        return ParameterInfo::kCanAutomate;
    return ParameterInfo::kIsHidden;
}

}  // namespace

void setEditorViewFactory(EditorViewFactory factory)
{
    editorViewFactory.store(factory);
}

ZYQVST3ControllerWrapper::ZYQVST3ControllerWrapper() = default;

ZYQVST3ControllerWrapper::~ZYQVST3ControllerWrapper()
{
    // A controller released without terminate still frees what it owns.
    delete parametersController;
    // After terminate both pointers are null, so these deletes only act for a controller released
    // without terminate.
    delete presetManager;
}

FUnknown* ZYQVST3ControllerWrapper::createInstance(void*)
{
    // The cast selects the IEditController base, whose FUnknown the factory hands to the host.
    return static_cast<IEditController*>(new ZYQVST3ControllerWrapper());
}

bool ZYQVST3ControllerWrapper::isHostParameter(int32_t id)
{
    // Also picks which ids from kParamCount to 49 registerParameters adds.
    return (getParameterFlags(id) & (kParamAutomatable | kParamReadOnlyOutput | kParamPlain)) != 0;
}

// ---- life cycle ----

tresult PLUGIN_API ZYQVST3ControllerWrapper::initialize(FUnknown* context)
{
    // A held host context means initialize was already called without terminate; a second call is
    // refused.
    if (hostContext)
        return kResultFalse;
    // All cross-thread state is reset first, so a controller initialised again after terminate
    // starts with no editors, no queued echoes and no GUI thread.
    terminated = false;
    initialised = false;
    {
        std::lock_guard<std::mutex> lock(echoLock);
        echoQueue.clear();
        echoQueue.reserve(kEchoQueueRoom);
    }
    echoQueued = false;
    attachedEditors = 0;
    guiThread = std::thread::id();
    settingParameter = false;
    if (EditControllerEx1::initialize(context) != kResultOk)
        return kResultFalse;

    registerParameters();
    heartbeat = 0.0;
    previousHeartbeat = 0.0;
    idleCount = 0;
    // The factory may return null; every later use checks for that.
    parametersController = createParametersController(this);
    presetManager = createPresetManager(this);
    freshInstance = true;
    // Raised only after the owned objects exist; until then setParamNormalized refuses every id.
    // The product's initialize runs after it, so that initialize can already set values.
    initialised = true;
    if (parametersController)
        parametersController->initialize();
    return kResultOk;
}

void ZYQVST3ControllerWrapper::registerProductParameter(int32_t id, double defaultValue)
{
    // Table texts are written into 32-byte buffers, which are zeroed so a text the table leaves
    // empty stays empty.
    char title[32] = {};
    char shortTitle[32] = {};
    char units[32] = {};
    getParameterName(id, title);
    getParameterShortName(id, shortTitle);
    getParameterUnits(id, units);
    parameters.addParameter(new ZYQVST3ParameterWrapper(id, title, shortTitle, units,
                                                        hostFlagsFor(getParameterFlags(id)), defaultValue,
                                                        getParameterStepCount(id)));
}

void ZYQVST3ControllerWrapper::registerParameters()
{
    double defaults[kParamCount];
    // Product ids default to factory preset 0's values rather than the table defaults. The extra
    // host ids up to 49 use their table defaults.
    getFactoryPreset(0, defaults, nullptr, nullptr);
    for (int32_t id = 0; id < kParamCount; ++id)
        registerProductParameter(id, defaults[id]);
    for (int32_t id = kParamCount; id < 50; ++id) {
        if (isHostParameter(id))
            registerProductParameter(id, getParameterDefault(id));
    }
    // Bypass is a two-state, automatable parameter marked as the bypass. Processing is a
    // continuous, read-only heartbeat. PresetIN and PresetOUT are hidden two-state markers around
    // bulk changes.
    parameters.addParameter(new StandardParameter(STR16("Bypass"), kBypassParamId, 1, 0.0,
                                                  ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass));
    parameters.addParameter(
        new StandardParameter(STR16("Processing"), kProcessingParamId, 0, 0.0, ParameterInfo::kIsReadOnly));
    parameters.addParameter(new StandardParameter(STR16("PresetIN"), kPresetInParamId, 1, 0.0, ParameterInfo::kIsHidden));
    parameters.addParameter(
        new StandardParameter(STR16("PresetOUT"), kPresetOutParamId, 1, 0.0, ParameterInfo::kIsHidden));
}

tresult PLUGIN_API ZYQVST3ControllerWrapper::terminate()
{
    // A repeated terminate only runs the base terminate again.
    if (terminated.exchange(true))
        return EditControllerEx1::terminate();
    {
        std::lock_guard<std::mutex> lock(echoLock);
        echoQueue.clear();
    }
    echoQueued = false;

    // The editor list, the product controller and the preset manager are taken out under the lock
    // and handled outside it. Editors hear controllerGone before the objects are deleted, and
    // their references are released last, after the base terminate.
    std::vector<ZYQEditorLink*> gone;
    ZYQBaseParametersController* oldController = nullptr;
    ZYQPresetManager* oldPresets = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(controllerLock);
        gone.swap(editors);  // the list's references move to the copy
        attachedEditors = 0;
        guiThread = std::thread::id();
        oldController = parametersController;
        oldPresets = presetManager;
        parametersController = nullptr;
        presetManager = nullptr;
    }
    for (ZYQEditorLink* editor : gone)
        editor->controllerGone();
    delete oldController;
    delete oldPresets;
    EditControllerEx1::terminate();
    for (ZYQEditorLink* editor : gone)
        editor->linkRelease();
    return kResultOk;
}

// The preset manager's new-instance default loads only on the first successful connection of an
// instance whose state was never restored. freshInstance is cleared so a later connection does not
// load it again.
tresult PLUGIN_API ZYQVST3ControllerWrapper::connect(IConnectionPoint* other)
{
    if (terminated)
        return kResultFalse;
    tresult result = EditControllerEx1::connect(other);
    if (result != kResultOk)
        return result;
    if (!freshInstance || !presetManager)
        return kResultOk;
    freshInstance = false;
    presetManager->loadNewInstanceDefault();
    sendInitBlock();
    return kResultOk;
}

void ZYQVST3ControllerWrapper::sendInitBlock()
{
    // "_cinit_", a zero, 9, the entry count, then (int32 id, float32 value) entries, little-endian.
    uint8_t block[346] = {};
    // The 8 bytes copy the seven letters and their terminating zero. The header is 10 bytes,
    // followed by 42 entries of 8 bytes each: 10 + 336 = 346.
    std::memcpy(block, "_cinit_", 8);
    block[8] = 9;
    block[9] = 42;
    auto put = [&block](int entry, int32_t id, float value) {
        // Each byte is written least significant first, whatever the machine's byte order. For
        // example, id 3 gives 03 00 00 00, and 1.0f (bits 0x3F800000) gives 00 00 80 3F.
        uint8_t* at = block + 10 + 8 * entry;
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i) {
            at[i] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
            at[4 + i] = static_cast<uint8_t>(bits >> (8 * i));
        }
    };
    // Entry 0 is PresetIN = 1 and entry 41 is PresetOUT = 0. The values fill entries 1 to
    // kParamCount in between, taken from the host parameter objects after the new-instance default
    // was loaded.
    put(0, kPresetInParamId, 1.0f);
    for (int32_t id = 0; id < kParamCount; ++id)
        put(id + 1, id, static_cast<float>(getParamNormalized(static_cast<ParamID>(id))));
    put(41, kPresetOutParamId, 0.0f);
    sendToProcessor(block, sizeof(block));
}

// ---- states ----

tresult PLUGIN_API ZYQVST3ControllerWrapper::setComponentState(IBStream* stream)
{
    // The processor's state is read as kParamCount little-endian doubles followed by the bypass,
    // between the PresetIN and PresetOUT markers.
    setParamNormalized(kPresetInParamId, 1.0);
    if (stream) {
        IBStreamer streamer(stream, kLittleEndian);
        for (int32_t id = 0; id < kParamCount; ++id) {
            double value = -1.0;
            if (!streamer.readDouble(value))
                value = -1.0;
            // An unreadable value stays -1, and a NaN fails both comparisons, so either leaves its
            // parameter as it was. Any accepted value marks the instance as no longer fresh.
            if (value >= 0.0 && value <= 1.0) {
                setParamNormalized(static_cast<ParamID>(id), value);
                freshInstance = false;
            }
        }
        double bypassValue = -1.0;
        if (streamer.readDouble(bypassValue) && bypassValue >= 0.0 && bypassValue <= 1.0)
            setParamNormalized(kBypassParamId, bypassValue);
    }
    setParamNormalized(kPresetOutParamId, 1.0);
    return kResultOk;
}

tresult PLUGIN_API ZYQVST3ControllerWrapper::setState(IBStream* stream)
{
    if (terminated)
        return kResultFalse;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    if (terminated || !stream)
        return kResultFalse;
    int64 start = 0, end = 0;
    // Seeking to 0 from the set position measures from the stream's beginning, so start is the
    // first byte, not the current position. A length over 1,048,576 bytes is refused.
    if (stream->seek(0, IBStream::kIBSeekSet, &start) != kResultOk ||
        stream->seek(0, IBStream::kIBSeekEnd, &end) != kResultOk || end < start ||
        end - start > kLargestControllerState)
        return kResultFalse;
    if (end == start)
        return kResultOk;  // reading nothing succeeds, and there is nothing to apply
    std::vector<uint8_t> bytes(static_cast<size_t>(end - start));
    int32 read = 0;
    stream->seek(start, IBStream::kIBSeekSet, nullptr);
    // A short read counts as failure, and nothing reaches the product.
    if (stream->read(bytes.data(), static_cast<int32>(bytes.size()), &read) != kResultOk ||
        read != static_cast<int32>(bytes.size()))
        return kResultFalse;
    // If the product refuses the bytes, freshInstance stays as it was.
    if (!parametersController || !parametersController->setState(bytes.data(), read))
        return kResultFalse;
    // A restored project is no fresh instance: a later first connection keeps it.
    freshInstance = false;
    return kResultOk;
}

tresult PLUGIN_API ZYQVST3ControllerWrapper::getState(IBStream* stream)
{
    if (terminated)
        return kResultFalse;
    // Wait for the lock at most 100 ms rather than block the host behind a long operation.
    std::unique_lock<std::recursive_mutex> lock(controllerLock, std::defer_lock);
    const auto deadline = std::chrono::steady_clock::now() + kStateLockWait;
    while (!lock.try_lock()) {
        if (terminated || std::chrono::steady_clock::now() >= deadline)
            return kResultFalse;
        std::this_thread::sleep_for(kStateLockRetry);
    }
    if (terminated)
        return kResultFalse;
    uint8_t* data = nullptr;
    int32_t size = parametersController ? parametersController->getState(&data) : 0;
    if (!stream)
        return kResultFalse;
    // An empty product state writes nothing and still succeeds.
    if (size <= 0 || !data)
        return kResultOk;
    int32 written = 0;
    if (stream->write(data, size, &written) != kResultOk || written != size)
        return kResultFalse;
    return kResultOk;
}

// ---- messages ----

tresult PLUGIN_API ZYQVST3ControllerWrapper::notify(IMessage* message)
{
    if (!message)
        return kInvalidArgument;
    if (terminated)
        return kResultFalse;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    if (terminated)
        return kResultFalse;
    const char* id = message->getMessageID();
    // The latency restart happens alone. This message is not "ProcToCntr", so it then goes on to
    // the base notify below.
    if (id && std::strcmp(id, "LatencyChanged") == 0 && componentHandler)
        componentHandler->restartComponent(kLatencyChanged | kIoChanged);
    const void* data = nullptr;
    uint32 size = 0;
    if (!id || std::strcmp(id, "ProcToCntr") != 0 || !message->getAttributes() ||
        message->getAttributes()->getBinary("MyProcData", data, size) != kResultOk)
        return EditControllerEx1::notify(message);
    // The processor's bytes go to the product controller; the result is false when there is no
    // controller or it refuses them.
    if (parametersController && parametersController->receiveProcessorData(data, static_cast<int32_t>(size)))
        return kResultOk;
    return kResultFalse;
}

bool ZYQVST3ControllerWrapper::sendToProcessor(const void* data, int32_t size)
{
    // owned() adopts the reference allocateMessage returns, so the pointer frees the message when
    // it goes out of scope.
    IPtr<IMessage> message = owned(allocateMessage());
    if (!message)
        return false;
    message->setMessageID("CntToProc");
    message->getAttributes()->setBinary("MyCntData", data, static_cast<uint32>(size));
    sendMessage(message);
    // True means a message was built and handed to sendMessage.
    return true;
}

// ---- parameter changes ----

bool ZYQVST3ControllerWrapper::routesThroughHostEdit(int32_t id)
{
    // These are the ids whose changes the host must record. The read-only Processing id is not
    // among them, so it never touches its parameter object here.
    return (getParameterFlags(id) & (kParamAutomatable | kParamPlain)) != 0 || id == kBypassParamId ||
           id == kPresetInParamId || id == kPresetOutParamId;
}

tresult PLUGIN_API ZYQVST3ControllerWrapper::setParamNormalized(ParamID tag, ParamValue value)
{
    if (terminated)
        return kResultFalse;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    // Ids arrive unsigned: anything above 170 (0xFFFFFFFF included) is refused.
    if (terminated || !std::isfinite(value) || tag > static_cast<ParamID>(kHighestSettableId) || !initialised)
        return kResultFalse;
    const int32_t id = static_cast<int32_t>(tag);
    tresult result = kResultOk;
    // Only routed ids update the SDK parameter object. A routed id without an object still reaches
    // the product, but returns kResultFalse.
    if (routesThroughHostEdit(id)) {
        Parameter* parameter = getParameterObject(tag);
        if (parameter)
            parameter->setNormalized(value);
        else
            result = kResultFalse;
    }
    if (id == kProcessingParamId) {
        // The heartbeat is stored for the idle watchdog and goes no further: not to the product,
        // the presets or the editors.
        heartbeat = value;
        return result;
    }
    if (parametersController)
        parametersController->setParamNormalized(id, value);
    if (presetManager) {
        presetManager->setParameter(static_cast<uint32_t>(id), value);
        // The bypass goes to the preset manager twice: once as a plain parameter and once through
        // setBypass.
        if (id == kBypassParamId)
            presetManager->setBypass(value);
    }
    // Every accepted id is echoed, including ids that are not host parameters.
    updateEditors(id, value);
    return result;
}

void ZYQVST3ControllerWrapper::setParameter(int32_t id, double value)
{
    if (terminated) {
        // Clearing the flag here lets a change cut short by terminate not block later calls.
        settingParameter = false;
        return;
    }
    // A nested change is dropped, not queued.
    if (settingParameter.exchange(true))
        return;  // a change made from inside a running one
    if (!routesThroughHostEdit(id)) {
        setParamNormalized(static_cast<ParamID>(id), value);
    } else {
        // If an editor's open drag already holds the host edit for id, only performEdit is sent.
        // Otherwise the change is bracketed in its own begin/end pair, so the host records it as
        // one step.
        const bool held = editorHoldsGesture(id);
        if (!held)
            EditControllerEx1::beginEdit(static_cast<ParamID>(id));
        setParamNormalized(static_cast<ParamID>(id), value);
        EditControllerEx1::performEdit(static_cast<ParamID>(id), value);
        if (!held)
            EditControllerEx1::endEdit(static_cast<ParamID>(id));
    }
    settingParameter = false;
}

void ZYQVST3ControllerWrapper::beginEdit(int32_t id)
{
    // Passes straight through, with no gesture bookkeeping, for the product side.
    EditControllerEx1::beginEdit(static_cast<ParamID>(id));
}

void ZYQVST3ControllerWrapper::endEdit(int32_t id)
{
    EditControllerEx1::endEdit(static_cast<ParamID>(id));
}

tresult PLUGIN_API ZYQVST3ControllerWrapper::getParamStringByValue(ParamID tag, ParamValue value, String128 text)
{
    Parameter* parameter = getParameterObject(tag);
    // Product texts are used for ids below 50 only when the lock is free at once. If it is busy,
    // terminated, or there is no controller, the SDK's text is used instead, so the host is never
    // blocked here.
    if (tag < 50 && parameter && !terminated) {
        std::unique_lock<std::recursive_mutex> lock(controllerLock, std::try_to_lock);
        if (lock.owns_lock() && parametersController) {
            char display[64] = {};
            parametersController->getParamStringByValue(static_cast<int32_t>(tag), display, value);
            // The 64-byte display text holds at most 63 characters, well within the 128 of
            // String128.
            widenText(display, text, 128);
            return kResultOk;
        }
    }
    if (!parameter)
        return kResultFalse;
    parameter->toString(value, text);
    return kResultOk;
}

// ---- preferences ----

void ZYQVST3ControllerWrapper::setPreference(int32_t index, double value)
{
    value = std::min(1.0, std::max(0.0, value));
    // An explicit 0 is stored as -1. getPreference maps -1 back to 0, while a stored 0 or any
    // value outside 0..1 leaves the caller's value untouched. For example, set(0) stores -1 and
    // get returns 0.
    setUserDefaultsNumber(index, value == 0.0 ? -1.0 : value);
}

void ZYQVST3ControllerWrapper::getPreference(int32_t index, double* value)
{
    double stored = 0.0;
    getUserDefaultsNumber(index, &stored);
    if (stored == -1.0)
        *value = 0.0;
    else if (stored > 0.0 && stored <= 1.0)
        *value = stored;
}

// ---- owned objects ----

ZYQPresetManager* ZYQVST3ControllerWrapper::getPresetManager()
{
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    // Null before initialize and after terminate.
    return presetManager;
}

ZYQBaseParametersController* ZYQVST3ControllerWrapper::getParametersController()
{
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    return parametersController;
}

ZYQBaseEditor* ZYQVST3ControllerWrapper::getProductEditor()
{
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    // Only the first attached editor's product editor is returned; null when no editor is attached
    // or after terminate.
    if (terminated || editors.empty())
        return nullptr;
    return editors.front()->productEditor();
}

IPlugView* PLUGIN_API ZYQVST3ControllerWrapper::createView(FIDString name)
{
    if (terminated)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    EditorViewFactory factory = editorViewFactory.load();
    // Only the view name "editor" gets a view, and only once the GUI has registered its factory.
    // The factory is called under controllerLock.
    if (!name || std::strcmp(name, "editor") != 0 || !factory)
        return nullptr;
    return factory(this);
}

}  // namespace ZYQsonics
