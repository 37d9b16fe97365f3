#include "vst3/Timer.h"

#include "vst3/CountedHandler.h"
#include "vst3/ModuleInit.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Steinberg {

namespace {

class RunLoopTimer;

// The running timers and the host's run loop they run on.
struct TimerRegistry {
    std::recursive_mutex mutex;
    std::vector<RunLoopTimer*> timers;
    Linux::IRunLoop* runLoop = nullptr;
};

// Never destroyed: the SDK's singletons release their timers during static destruction.
TimerRegistry& registry()
{
    static auto* instance = new TimerRegistry;
    return *instance;
}

class RunLoopTimer : public Timer {
public:
    RunLoopTimer(ITimerCallback* callback, uint32 milliseconds) : callback(callback), milliseconds(milliseconds) {}
    ~RunLoopTimer() override { stop(); }

    void stop() override;
    void attach(Linux::IRunLoop* runLoop);
    void detach(Linux::IRunLoop* runLoop);

private:
    class Handler : public ZYQsonics::CountedHandler<Linux::ITimerHandler> {
    public:
        explicit Handler(RunLoopTimer* owner) : owner(owner) {}
        void PLUGIN_API onTimer() override
        {
            if (owner)
                owner->fire();
        }
        RunLoopTimer* owner;
    };

    // The callback may release this timer; nothing here is touched after it.
    void fire()
    {
        if (!stopped)
            callback->onTimer(this);
    }

    ITimerCallback* callback;
    uint32 milliseconds;
    Handler* handler = nullptr;
    bool stopped = false;
};

void RunLoopTimer::attach(Linux::IRunLoop* runLoop)
{
    if (handler)
        return;
    handler = new Handler(this);
    if (runLoop->registerTimer(handler, milliseconds) != kResultTrue) {
        handler->release();
        handler = nullptr;
    }
}

void RunLoopTimer::detach(Linux::IRunLoop* runLoop)
{
    if (!handler)
        return;
    handler->owner = nullptr;
    runLoop->unregisterTimer(handler);
    handler->release();
    handler = nullptr;
}

void RunLoopTimer::stop()
{
    TimerRegistry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (stopped)
        return;
    stopped = true;
    r.timers.erase(std::remove(r.timers.begin(), r.timers.end(), this), r.timers.end());
    if (!r.runLoop)
        return;
    detach(r.runLoop);
    if (r.timers.empty()) {
        r.runLoop->release();
        r.runLoop = nullptr;
    }
}

// The host may unload the module after it left it: nothing of the host is held past that.
[[maybe_unused]] const bool releasedWhenTheHostLeaves = (ZYQsonics::addModuleFunctions(nullptr, &releaseTimerRunLoop), true);

}  // namespace

Timer* Timer::create(ITimerCallback* callback, uint32 milliseconds)
{
    if (!callback || milliseconds == 0)
        return nullptr;
    auto* timer = new RunLoopTimer(callback, milliseconds);
    TimerRegistry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.timers.push_back(timer);
    if (r.runLoop)
        timer->attach(r.runLoop);
    return timer;
}

void offerTimerRunLoop(Linux::IRunLoop* runLoop)
{
    TimerRegistry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (!runLoop || r.runLoop || r.timers.empty())
        return;
    runLoop->addRef();
    r.runLoop = runLoop;
    for (RunLoopTimer* timer : r.timers)
        timer->attach(runLoop);
}

void releaseTimerRunLoop()
{
    TimerRegistry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (!r.runLoop)
        return;
    for (RunLoopTimer* timer : r.timers)
        timer->detach(r.runLoop);
    r.runLoop->release();
    r.runLoop = nullptr;
}

}  // namespace Steinberg
