/*
 * Adapts the GUI's run-loop interface to the host's Linux run loop by wrapping each GUI handler in
 * a small reference-counted object that the host calls. Each wrapper is kept in a vector together
 * with its GUI target. Unregistering finds a wrapper by that target, clears the target,
 * unregisters it from the host and drops the vector's reference. The host's run loop is held with
 * a reference from construction until unregisterAll, which the destructor also runs.
 */
#include "vst3/HostRunLoop.h"

#include "vst3/CountedHandler.h"

#include <algorithm>
#include <atomic>

namespace Steinberg::Vst {

class HostRunLoop::EventHandler : public ZYQsonics::CountedHandler<Linux::IEventHandler> {
public:
    explicit EventHandler(VSTGUI::X11::IEventHandler* target) : target(target) {}
    // Does nothing once the target is cleared, so a call still delivered after unregistering
    // reaches no GUI handler.
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override {
        if (target)
            target->onEvent();
    }
    VSTGUI::X11::IEventHandler* target;
};

class HostRunLoop::TimerHandler : public ZYQsonics::CountedHandler<Linux::ITimerHandler> {
public:
    explicit TimerHandler(VSTGUI::X11::ITimerHandler* target) : target(target) {}
    void PLUGIN_API onTimer() override {
        if (target)
            target->onTimer();
    }
    VSTGUI::X11::ITimerHandler* target;
};

HostRunLoop::HostRunLoop(Linux::IRunLoop* host) : host(host) {
    if (host)
        host->addRef();
}

HostRunLoop::~HostRunLoop() { unregisterAll(); }

bool HostRunLoop::registerEventHandler(int fd, VSTGUI::X11::IEventHandler* handler) {
    if (!host || !handler)
        return false;
    // The wrapper starts with one reference, which the vector owns on success; on refusal,
    // releasing it brings the count to zero and deletes it.
    auto* wrapper = new EventHandler(handler);
    if (host->registerEventHandler(wrapper, fd) != kResultTrue) {
        wrapper->release();
        return false;
    }
    eventHandlers.push_back(wrapper);
    return true;
}

bool HostRunLoop::unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) {
    auto it = std::find_if(eventHandlers.begin(), eventHandlers.end(),
                           [&](EventHandler* h) { return h->target == handler; });
    if (it == eventHandlers.end())
        return false;
    EventHandler* wrapper = *it;
    eventHandlers.erase(it);
    // Cleared before unregistering and releasing so that, should the wrapper outlive this call, it
    // forwards nothing.
    wrapper->target = nullptr;
    if (host)
        host->unregisterEventHandler(wrapper);
    wrapper->release();
    return true;
}

bool HostRunLoop::registerTimer(uint64_t intervalMilliseconds, VSTGUI::X11::ITimerHandler* handler) {
    if (!host || !handler)
        return false;
    auto* wrapper = new TimerHandler(handler);
    if (host->registerTimer(wrapper, intervalMilliseconds) != kResultTrue) {
        wrapper->release();
        return false;
    }
    timers.push_back(wrapper);
    return true;
}

bool HostRunLoop::unregisterTimer(VSTGUI::X11::ITimerHandler* handler) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](TimerHandler* h) { return h->target == handler; });
    if (it == timers.end())
        return false;
    TimerHandler* wrapper = *it;
    timers.erase(it);
    wrapper->target = nullptr;
    if (host)
        host->unregisterTimer(wrapper);
    wrapper->release();
    return true;
}

void HostRunLoop::unregisterAll() {
    // Each pass erases exactly one entry (the first one with the back entry's target), so the loop
    // ends even when a target is registered twice.
    while (!eventHandlers.empty())
        unregisterEventHandler(eventHandlers.back()->target);
    while (!timers.empty())
        unregisterTimer(timers.back()->target);
    // With host null, both register methods refuse from now on.
    if (host) {
        host->release();
        host = nullptr;
    }
}

}  // namespace Steinberg::Vst
