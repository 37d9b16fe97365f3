/*
 * Drives one plug-in through its life: create builds the processor session, then the controller,
 * connects them, copies the processor state into the controller and installs the component
 * handler, and the destructor undoes these in reverse. Parameter edits made on the main thread
 * cross to the render thread through the lock-free transfer and are drained into the session's
 * queues at the start of each block. Output values travel the other way through per-slot atomics
 * written after each block and read by deliverOutputValues.
 */
#include "host/PluginInstance.h"

#include "host/StateStream.h"

using namespace Steinberg;

namespace ZYQsonics::Host {

PluginInstance::PluginInstance(IPluginFactory* factory, FUnknown* hostContext, GestureGuard::Clock clock)
    : factory(factory),
      hostContext(hostContext),
      session(factory, hostContext),
      gestures(std::move(clock)),
      handler(transfer, gestures),
      state(kLumentaComponent, transfer)
{
}

PluginInstance::~PluginInstance()
{
    // Processing stops and the connection points are dropped before the controller is terminated,
    // so blocks and messages end first.
    stop();
    disconnect();
    state.attach(component(), nullptr);
    if (editController) {
        editController->setComponentHandler(nullptr);
        if (controllerInitialised)
            editController->terminate();
        editController = nullptr;
    }
    // The session terminates and releases the processor after the controller is gone.
}

bool PluginInstance::create(std::string& error)
{
    if (!session.create(error))
        return false;
    if (!createController(error))
        return false;
    if (editController) {
        connect();
        StateStream processorState;
        component()->getState(&processorState);
        // Rewound so the controller reads the state from the first byte the processor wrote.
        processorState.seek(0, IBStream::kIBSeekSet, nullptr);
        editController->setComponentState(&processorState);
        editController->setComponentHandler(&handler);
    }
    state.attach(component(), editController);
    return true;
}

bool PluginInstance::createController(std::string& error)
{
    TUID controllerId;
    // A processor that names no controller class is not an error: create goes on with a
    // processor-only instance and editController stays null.
    if (component()->getControllerClassId(controllerId) != kResultOk)
        return true;
    void* object = nullptr;
    if (factory->createInstance(controllerId, Vst::IEditController::iid, &object) != kResultOk || !object) {
        error = "the factory could not create the edit controller the processor names";
        return false;
    }
    // owned adopts the reference createInstance returned, so it is not counted twice.
    editController = owned(static_cast<Vst::IEditController*>(object));
    // On failure controllerInitialised stays false, so the destructor releases the controller
    // without calling terminate.
    if (editController->initialize(hostContext) != kResultOk) {
        error = "the edit controller did not initialise";
        return false;
    }
    controllerInitialised = true;
    return true;
}

// The controller side is connected first, so a fresh controller's first message reaches a
// processor that is already listening once its own side is connected.
void PluginInstance::connect()
{
    controllerConnection = FUnknownPtr<Vst::IConnectionPoint>(editController);
    processorConnection = FUnknownPtr<Vst::IConnectionPoint>(component());
    // Connection points are optional: if either side lacks one, both pointers are cleared and
    // disconnect does nothing.
    if (!controllerConnection || !processorConnection) {
        controllerConnection = nullptr;
        processorConnection = nullptr;
        return;
    }
    controllerConnection->connect(processorConnection);
    processorConnection->connect(controllerConnection);
}

void PluginInstance::disconnect()
{
    if (!controllerConnection || !processorConnection)
        return;
    controllerConnection->disconnect(processorConnection);
    processorConnection->disconnect(controllerConnection);
    controllerConnection = nullptr;
    processorConnection = nullptr;
}

bool PluginInstance::start(const SessionSetup& setup, std::string& error)
{
    return session.start(setup, error);
}

void PluginInstance::stop()
{
    session.stop();
}

void PluginInstance::setParameter(Vst::ParamID id, double value)
{
    // The processor gets the value even when the gesture guard keeps it from the controller; a
    // full transfer drops it.
    transfer.push(id, value);
    if (editController && gestures.allows(id))
        editController->setParamNormalized(id, value);
}

bool PluginInstance::isWritableParameter(Vst::ParamID id) const
{
    if (!editController)
        return false;
    const int32 count = editController->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        Vst::ParameterInfo info{};
        // Linear search over the controller's parameter list; an id it does not list counts as not
        // writable.
        if (editController->getParameterInfo(i, info) == kResultOk && info.id == id)
            return (info.flags & Vst::ParameterInfo::kIsReadOnly) == 0;
    }
    return false;
}

bool PluginInstance::process(void** in, void** out, int frames)
{
    Vst::ParamID id = 0;
    Vst::ParamValue value = 0.0;
    int32 offset = 0;
    while (transfer.pop(id, value, offset))
        session.queueParameter(id, value);
    bool processed = session.process(in, out, frames);
    // Stored after every block, including one process reports as failed.
    storeOutputValues();
    return processed;
}

void PluginInstance::storeOutputValues()
{
    for (size_t i = 0; i < kOutputIds.size(); ++i) {
        double value = 0.0;
        if (session.outputValue(kOutputIds[i], value)) {
            // The value is written before the flag is released, so a reader that acquires a set
            // flag sees a reported value rather than the initial zero.
            outputValues[i].store(value, std::memory_order_relaxed);
            outputReported[i].store(true, std::memory_order_release);
        }
    }
}

bool PluginInstance::outputValue(Vst::ParamID id, double& value) const
{
    for (size_t i = 0; i < kOutputIds.size(); ++i) {
        // An id outside kOutputIds, or one not yet reported, gives false and leaves value
        // unchanged.
        if (kOutputIds[i] == id && outputReported[i].load(std::memory_order_acquire)) {
            value = outputValues[i].load(std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

void PluginInstance::deliverOutputValues()
{
    if (!editController)
        return;
    for (Vst::ParamID id : kOutputIds) {
        double value = 0.0;
        if (outputValue(id, value))
            editController->setParamNormalized(id, value);
    }
}

}  // namespace ZYQsonics::Host
