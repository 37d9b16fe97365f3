// Host: the editor's run loop: a poll loop over registered file descriptors and timers, offered
// to plug-in views as Steinberg::Linux::IRunLoop.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace ZYQsonics::Host {

class RunLoop : public Steinberg::Linux::IRunLoop {
public:
    RunLoop() = default;
    virtual ~RunLoop();

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++refCount; }
    Steinberg::uint32 PLUGIN_API release() override;

    // Waits at most maxWait for a readable descriptor or a due timer and runs what is ready.
    void runOnce(std::chrono::milliseconds maxWait);
    // Runs until done answers true or the time is over; true when done answered true.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    size_t getEventHandlerCount() const { return handlers.size(); }
    size_t getTimerCount() const { return timers.size(); }
    // How many timer callbacks ran so far.
    uint64_t getTimerFirings() const { return firings; }

private:
    using Clock = std::chrono::steady_clock;
    struct Handler {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    void fireDueTimers();

    std::vector<Handler> handlers;
    std::vector<Timer> timers;
    std::atomic<Steinberg::uint32> refCount{1};
    uint64_t firings = 0;
};

}  // namespace ZYQsonics::Host
