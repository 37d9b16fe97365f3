// Host: one plug-in instance as the Audio Unit wrapper runs it: processor and controller made
// through the factory and set up in the wrapper's order, edits moved to the processor's queues,
// host automation passed to the controller behind the gesture guard, the processor's output
// values handed to the controller on the 20 ms timer, and the class-info state.
#pragma once

#include "host/ClassInfoState.h"
#include "host/ComponentHandler.h"
#include "host/GestureGuard.h"
#include "host/ParameterTransfer.h"
#include "host/ProcessorSession.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <array>
#include <atomic>
#include <string>

namespace ZYQsonics::Host {

class PluginInstance {
public:
    PluginInstance(Steinberg::IPluginFactory* factory, Steinberg::FUnknown* hostContext,
                   GestureGuard::Clock clock = GestureGuard::steadySeconds);
    ~PluginInstance();

    // Processor and controller made, initialised and connected; the processor state handed to
    // the controller; the component handler set. A factory without a controller class gives a
    // processor-only instance.
    bool create(std::string& error);
    // Bus arrangement, processing set-up, activation and processing start.
    bool start(const SessionSetup& setup, std::string& error);
    void stop();

    // Host automation (main thread): queued for the processor and, unless the plug-in's own
    // gesture on the parameter is recent, passed to the controller.
    void setParameter(Steinberg::Vst::ParamID id, double value);
    // Whether the controller lists id as a parameter the host may set (not read only).
    bool isWritableParameter(Steinberg::Vst::ParamID id) const;
    // One block on the render thread; pending parameter values go into its queues.
    bool process(void** in, void** out, int frames);
    // The 20 ms timer's work (main thread): the processor's latest output values to the controller.
    void deliverOutputValues();

    ClassInfoState& classInfo() { return state; }
    Steinberg::Vst::IComponent* component() const { return session.component(); }
    Steinberg::Vst::IEditController* controller() const { return editController.get(); }
    const ComponentHandler& componentHandler() const { return handler; }
    ComponentHandler& componentHandler() { return handler; }
    Steinberg::uint32 latencySamples() const { return session.latencySamples(); }
    // Latest value the processor reported for an output id (41 to 43, 94).
    bool outputValue(Steinberg::Vst::ParamID id, double& value) const;
    int blockCount() const { return session.blockCount(); }

private:
    bool createController(std::string& error);
    void connect();
    void disconnect();
    void storeOutputValues();

    static constexpr std::array<Steinberg::Vst::ParamID, 4> kOutputIds{41, 42, 43, 94};

    Steinberg::IPluginFactory* factory;
    Steinberg::FUnknown* hostContext;
    ProcessorSession session;
    ParameterTransfer transfer;
    GestureGuard gestures;
    ComponentHandler handler;
    ClassInfoState state;
    Steinberg::IPtr<Steinberg::Vst::IEditController> editController;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> processorConnection;
    bool controllerInitialised = false;
    std::array<std::atomic<double>, 4> outputValues{};
    std::array<std::atomic<bool>, 4> outputReported{};
};

}  // namespace ZYQsonics::Host
