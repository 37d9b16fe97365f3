// Host: the 20 ms timer that hands the processor's output values to the controller. An offline
// render has no wall clock worth following, so the timer counts processed audio instead; live
// processing (the editor) runs it on the window's run loop.
#pragma once

#include "host/PluginInstance.h"

#include "pluginterfaces/gui/iplugview.h"

namespace ZYQsonics::Host {

class OutputValueTimer {
public:
    static constexpr double kIntervalSeconds = 0.02;
    static constexpr Steinberg::Linux::TimerInterval kIntervalMilliseconds = 20;

    explicit OutputValueTimer(double sampleRate) : intervalFrames(sampleRate * kIntervalSeconds) {}

    // Adds processed frames; the number of timer ticks now due.
    int advance(int frames);

private:
    double intervalFrames;
    double pending = 0.0;
};

// The timer's work on a run loop: every tick hands the latest output values to the controller.
class OutputValuePump : public Steinberg::Linux::ITimerHandler {
public:
    explicit OutputValuePump(PluginInstance& instance) : instance(instance) {}
    void PLUGIN_API onTimer() override { instance.deliverOutputValues(); }
    // Owned by its user: no reference counting.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    PluginInstance& instance;
};

}  // namespace ZYQsonics::Host
