#include "vst3/Timer.h"

#include "vst3/CountedHandler.h"
#include "vst3/ModuleInit.h"

namespace Steinberg {

namespace {

class RunLoopTimer;

// The running timers (a list through the timers themselves) and the host's run loop they run
// on. Plain pointers without destructors: the SDK's singletons stop their timers during static
// destruction, in no particular order with this file's objects. Main thread only, as the host
// calls its run loop there.
RunLoopTimer* gFirstTimer = nullptr;
Linux::IRunLoop* gRunLoop = nullptr;

class RunLoopTimer : public Timer {
public:
    RunLoopTimer(ITimerCallback* callback, uint32 milliseconds) : callback(callback), milliseconds(milliseconds)
    {
        next = gFirstTimer;
        gFirstTimer = this;
        if (gRunLoop)
            attach(gRunLoop);
    }
    ~RunLoopTimer() override { stop(); }

    void stop() override;
    void attach(Linux::IRunLoop* runLoop);
    void detach(Linux::IRunLoop* runLoop);

    RunLoopTimer* next = nullptr;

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
    void unlink();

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

void RunLoopTimer::unlink()
{
    for (RunLoopTimer** link = &gFirstTimer; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            return;
        }
    }
}

void RunLoopTimer::stop()
{
    if (stopped)
        return;
    stopped = true;
    unlink();
    if (!gRunLoop)
        return;
    detach(gRunLoop);
    if (!gFirstTimer) {
        gRunLoop->release();
        gRunLoop = nullptr;
    }
}

// The host may unload the module after it left it: nothing of the host is held past that.
[[maybe_unused]] const bool releasedWhenTheHostLeaves =
    (ZYQsonics::addModuleFunctions(nullptr, &releaseTimerRunLoop), true);

}  // namespace

Timer* Timer::create(ITimerCallback* callback, uint32 milliseconds)
{
    if (!callback || milliseconds == 0)
        return nullptr;
    return new RunLoopTimer(callback, milliseconds);
}

void offerTimerRunLoop(Linux::IRunLoop* runLoop)
{
    if (!runLoop || gRunLoop || !gFirstTimer)
        return;
    runLoop->addRef();
    gRunLoop = runLoop;
    for (RunLoopTimer* timer = gFirstTimer; timer; timer = timer->next)
        timer->attach(runLoop);
}

void releaseTimerRunLoop()
{
    if (!gRunLoop)
        return;
    for (RunLoopTimer* timer = gFirstTimer; timer; timer = timer->next)
        timer->detach(gRunLoop);
    gRunLoop->release();
    gRunLoop = nullptr;
}

}  // namespace Steinberg
